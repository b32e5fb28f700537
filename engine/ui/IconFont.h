#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Paints single glyphs of an icon font (Google's Material Icons, from Debian's
// fonts-material-design-icons-iconfont) as white pictures to tint, for the icons whose
// drawn shapes would look crude. A font that cannot be read is logged once, and every
// request then answers none so the caller draws its own shape.
class IconFont {
public:
    // The Material Icons font, read on first use and kept.
    static IconFont& Shared();
    // Any TrueType file; an unreadable one gives a font that paints nothing.
    explicit IconFont(const std::string& path);
    ~IconFont();
    IconFont(const IconFont&) = delete;
    IconFont& operator=(const IconFont&) = delete;

    bool isLoaded() const { return impl_ != nullptr; }
    bool Has(std::uint32_t codepoint) const;
    // RGBA pixels of size x size, rows top first: white, with the glyph's coverage as alpha,
    // the font's em square filling the picture. Empty when the font or the glyph is missing.
    std::vector<std::uint8_t> Paint(std::uint32_t codepoint, int size) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
