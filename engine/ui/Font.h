#pragma once

#include <memory>
#include <string>

namespace engine {

class FontFace;

// A font family for text: a regular face and a bold one (for <b>). A font that cannot be
// read is reported in the log and drawn as boxes, never as nothing.
class Font {
public:
    // The game's text font: DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core),
    // unless SetDefault chose another.
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);
    // The game's interface family: Roboto Medium for running text (Debian's
    // fonts-roboto-unhinted) and the heavy geometric League Spartan Black for bold: titles,
    // button captions, numbers (fonts-league-spartan). A face that is not installed is
    // logged and replaced by its DejaVu twin, so text never turns to boxes for want of a
    // package.
    static std::shared_ptr<Font> Display();
    // TrueType files; a missing bold face falls back to the regular one.
    static std::shared_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath);
    // TrueType or OpenType files; each face that cannot be read is logged and taken from the
    // default font instead.
    static std::shared_ptr<Font> LoadOrDefault(const std::string& regularPath,
                                               const std::string& boldPath);

    Font(std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold);

    FontFace& Face(bool bold) const { return bold ? *bold_ : *regular_; }
    // True when the regular face is the box stand-in.
    bool isFallback() const;

private:
    std::shared_ptr<FontFace> regular_;
    std::shared_ptr<FontFace> bold_;
};

}  // namespace engine
