/*
 * Pairs a regular and a bold face into one font and decides what stands in when a file yields no
 * face. Load turns a missing regular face into boxes, while LoadOrDefault borrows each missing
 * face from the default font, so Display can lead through Default to Load. Both shared fonts are
 * made on first request and then kept.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/FontFace.h"

namespace engine {
namespace {

constexpr const char* kDejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kRobotoMedium =
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf";
constexpr const char* kLeagueSpartanBlack =
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";

std::shared_ptr<Font>& DefaultSlot() {
    static std::shared_ptr<Font> font;
    return font;
}

std::shared_ptr<FontFace> ReadFace(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    return FontFace::FromData(std::move(data), path);
}

}  // namespace

Font::Font(std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {
    // The regular face is settled first, so a null bold copies either a real face or the boxes,
    // and Face() can dereference both pointers.
    if (!regular_) regular_ = FontFace::Boxes();
    if (!bold_) bold_ = regular_;
}

bool Font::isFallback() const {
    return regular_->isBoxes();
}

std::shared_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath) {
    std::shared_ptr<FontFace> regular = ReadFace(regularPath);
    if (!regular) {
        Log::Error("UI font '" + regularPath + "' cannot be read; text is drawn as boxes");
        // The bold path is not tried here: with both null, the constructor makes both weights
        // boxes.
        return std::make_shared<Font>(nullptr, nullptr);
    }
    std::shared_ptr<FontFace> bold = ReadFace(boldPath);
    if (!bold)
        Log::Warning("UI font '" + boldPath + "' cannot be read; bold text uses the regular face");
    return std::make_shared<Font>(std::move(regular), std::move(bold));
}

std::shared_ptr<Font> Font::LoadOrDefault(const std::string& regularPath,
                                          const std::string& boldPath) {
    auto face = [](const std::string& path, bool bold) {
        if (std::shared_ptr<FontFace> read = ReadFace(path)) return read;
        Log::Warning("UI font '" + path + "' cannot be read; the default font stands in");
        const std::shared_ptr<Font> fallback = Default();
        return bold ? fallback->bold_ : fallback->regular_;
    };
    return std::make_shared<Font>(face(regularPath, false), face(boldPath, true));
}

std::shared_ptr<Font> Font::Display() {
    // Faces borrowed from the default are fixed at the first call; a later SetDefault does not
    // alter them.
    static std::shared_ptr<Font> font = LoadOrDefault(kRobotoMedium, kLeagueSpartanBlack);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    std::shared_ptr<Font>& font = DefaultSlot();
    // Only an empty slot loads: a font set beforehand spares reading DejaVu, and
    // SetDefault(nullptr) makes the next call load it again.
    if (!font) font = Load(kDejaVuRegular, kDejaVuBold);
    return font;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    DefaultSlot() = std::move(font);
}

}  // namespace engine
