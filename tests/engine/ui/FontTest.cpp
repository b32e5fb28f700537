/*
 * Checks what text and icons fall back to when a font file loads and when it cannot be read. A
 * text font with an unreadable regular face borrows the default font's, while an icon font has no
 * substitute and returns an empty buffer. Both failures must also leave a message, looked up
 * through the fixture's Logged. The passing cases read DejaVu files from their Linux system paths,
 * so those must be installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/UiStyle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

using FontTest = test::UiTest;

TEST_F(FontTest, AFaceThatCannotBeReadIsLoggedAndTakenFromTheDefaultFont) {
    std::shared_ptr<Font> font = Font::LoadOrDefault("/nonexistent/Display.otf", kDejaVuBold);
    EXPECT_TRUE(Logged("UI font '/nonexistent/Display.otf' cannot be read"));
    EXPECT_FALSE(font->isFallback()) << "never boxes while the default font is there";
    // Compares addresses, not names: the face must be the very object the default font holds, not
    // a second load of the same file.
    EXPECT_EQ(&font->Face(false), &Font::Default()->Face(false));
    EXPECT_EQ(font->Face(true).name(), kDejaVuBold);
}

TEST_F(FontTest, TheDefaultStyleCarriesTheDisplayFamilyAndTheEngineDefaultStaysDejaVu) {
    EXPECT_EQ(UiStyle::Default().font, Font::Display());
    EXPECT_FALSE(Font::Display()->isFallback());
    EXPECT_NE(Font::Default()->Face(false).name().find("DejaVuSans"), std::string::npos);
}

// DejaVu stands in for an icon font here: it has a black star (U+2605) and nothing in the
// private use area where icon fonts keep their glyphs.
TEST_F(FontTest, AnIconFontPaintsAGlyphInsideItsSquareAndNothingForAMissingOne) {
    const IconFont font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(font.isLoaded());
    constexpr int size = 64;
    const std::vector<std::uint8_t> star = font.Paint(0x2605, size);
    ASSERT_EQ(star.size(), std::size_t(size * size * 4));
    // Both start outside the square, so the first covered row replaces them.
    int covered = 0, top = size, bottom = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = &star[std::size_t(y * size + x) * 4];
            // Colour stays full even where alpha is 0; coverage lives in the fourth byte alone.
            EXPECT_EQ(p[0], 255);
            if (p[3] > 128) {
                ++covered;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    // 64 x 64 / 8 is 512 pixels more than half covered.
    EXPECT_GT(covered, size * size / 8) << "a solid star, not a speck";
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, size - 1) << "inside the square, not cut at its edges";
    EXPECT_FALSE(font.Has(0xe838));
    EXPECT_TRUE(font.Paint(0xe838, size).empty());
}

TEST_F(FontTest, AnIconFontThatCannotBeReadPaintsNothingAndSaysSo) {
    const IconFont font("/nonexistent/Icons.ttf");
    EXPECT_FALSE(font.isLoaded());
    EXPECT_TRUE(Logged("icons are drawn as shapes"));
    EXPECT_TRUE(font.Paint(0x2605, 32).empty());
}

}  // namespace
}  // namespace engine
