// A texture written a rectangle at a time (as the UI atlas grows) reaches the GPU right way
// up and whole, whether the renderer sends the rectangles or the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Batch2D.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderTest;

constexpr int W = RenderTest::kWidth, H = RenderTest::kHeight;

// Pixels are packed tightly, four bytes each and opaque, so Fill(2, 255, 0, 0) gives the 8 bytes
// that a 2 x 1 rectangle of an RGBA picture needs. A count of 0 gives an empty vector.
std::vector<std::uint8_t> Fill(int pixels, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < pixels; ++i) out.insert(out.end(), {r, g, b, 255});
    return out;
}

// Alpha is ignored: both colours are cut down to three components first. The tolerance of 0.02 is
// about 5 steps of 255 in each channel, which leaves room for rounding on the way through the GPU.
bool Near(const Vector4& a, const Color& b) {
    return glm::all(glm::lessThanEqual(glm::abs(Vector3(a) - Vector3(b)), Vector3(0.02f)));
}

TEST(TextureRegionData, WritesInPlaceAndRefusesRectanglesOutsideThePicture) {
    Texture t(4, 3);
    std::vector<std::uint8_t> red = Fill(2, 255, 0, 0);
    t.WriteRegion({1, 2, 2, 1}, red.data(), red.size());
    const std::vector<std::uint8_t>& p = t.pixels();
    // Reads the green byte, since red and the untouched white differ there: 0 against 255. Rows
    // are counted from the top and are 4 pixels wide, so (1, 2) is pixel 9 and its green byte is
    // at 9 * 4 + 1 = 37.
    auto at = [&](int x, int y) { return p[(std::size_t(y) * 4 + std::size_t(x)) * 4 + 1]; };
    EXPECT_EQ(at(1, 2), 0) << "written, bottom row";
    EXPECT_EQ(at(2, 2), 0);
    EXPECT_EQ(at(0, 2), 255) << "left alone";
    EXPECT_EQ(at(1, 1), 255);

    struct Case {
        PixelRect rect;
        std::size_t bytes;
    };
    // The first four cases pass the right number of bytes for their size, so the rectangle itself
    // must be what is refused: columns 3 to 4 of a picture 4 wide, rows 2 to 3 of one 3 high, a
    // negative x, and a width of 0. The last rectangle fits, but brings 4 bytes where 2 pixels
    // need 8.
    for (const Case& c : std::vector<Case>{{{3, 0, 2, 1}, 8},
                                           {{0, 2, 1, 2}, 8},
                                           {{-1, 0, 1, 1}, 4},
                                           {{0, 0, 0, 1}, 0},
                                           {{0, 0, 2, 1}, 4}}) {
        std::vector<std::uint8_t> bytes(c.bytes, 7);
        EXPECT_THROW(t.WriteRegion(c.rect, bytes.data(), bytes.size()), std::invalid_argument)
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
    }
    // The refused writes carried bytes of 7, and the last one covered this very pixel, so a copy
    // made before the check would show here.
    EXPECT_EQ(t.pixels()[0], 255) << "a refused write changes nothing";
}

TEST(TextureRegionData, TellsWhichRectanglesAreNewSinceAVersion) {
    Texture t(8, 8, TextureFormat::R8);
    // A version is a point to ask from: the answer holds the rectangles written after it, oldest
    // first. A new texture's own version is the earliest that can be answered.
    const std::uint64_t whole = t.version();
    std::vector<std::uint8_t> one(1, 9);
    t.WriteRegion({0, 0, 1, 1}, one.data(), 1);
    const std::uint64_t first = t.version();
    t.WriteRegion({5, 6, 1, 1}, one.data(), 1);
    std::vector<PixelRect> rects;
    ASSERT_TRUE(t.ChangedSince(whole, rects));
    EXPECT_EQ(rects, (std::vector<PixelRect>{{0, 0, 1, 1}, {5, 6, 1, 1}}));
    ASSERT_TRUE(t.ChangedSince(first, rects));
    EXPECT_EQ(rects, (std::vector<PixelRect>{{5, 6, 1, 1}}));
    EXPECT_FALSE(t.ChangedSince(whole - 1, rects)) << "older than the whole picture";

    t.SetPixels(std::vector<std::uint8_t>(64, 0));
    EXPECT_FALSE(t.ChangedSince(first, rects)) << "replaced whole since";
    const std::uint64_t replaced = t.version();
    // The remainder keeps x between 0 and 7, inside the picture, however many writes there are.
    for (int i = 0; i < 1000; ++i) t.WriteRegion({i % 8, 0, 1, 1}, one.data(), 1);
    EXPECT_FALSE(t.ChangedSince(replaced, rects)) << "too many to replay: send it whole";
    // One version back is a single write, which can still be answered after the long run that made
    // the older question fail.
    ASSERT_TRUE(t.ChangedSince(t.version() - 1, rects));
    EXPECT_EQ(rects.size(), 1u);
}

class TextureRegionTest : public RenderTest {};

TEST_F(TextureRegionTest, RectanglesWrittenAfterTheFirstDrawReachTheScreenRightWayUp) {
    Render();
    // 2 x 2, all blue; then the top-left pixel turns red and the bottom-right green.
    auto texture = std::make_shared<Texture>(2, 2, TextureFormat::Rgba8, Fill(4, 0, 0, 255));
    // Nearest filtering without mipmaps keeps the four texels pure. With blending between them,
    // the samples below could miss the 0.02 tolerance.
    texture->filter = TextureFilter::Nearest;
    texture->mipmaps = false;
    auto draw = [&] {
        Batch2D& batch = SharedRenderer().batch();
        batch.Begin(W, H);
        batch.Draw({0, 0, 40, 40}, Colors::white, texture);
        batch.End();
        return Screenshot::Capture(W, H);
    };
    // This draw has to come before the writes. Otherwise the rectangles would simply be part of
    // the picture when it is first sent, and no update would be tested.
    PixelImage before = draw();
    EXPECT_TRUE(Near(Pixel(before, 30, 30), Colors::Hex(0x0000ff)));

    std::vector<std::uint8_t> red = Fill(1, 255, 0, 0), green = Fill(1, 0, 255, 0);
    texture->WriteRegion({0, 0, 1, 1}, red.data(), red.size());
    texture->WriteRegion({1, 1, 1, 1}, green.data(), green.size());
    PixelImage after = draw();
    // Screen rows count from the bottom and picture rows from the top. Each texel covers 20 x 20
    // pixels of the quad, so 10 and 30 are the middles, and picture row 0 is found at screen y 30.
    EXPECT_TRUE(Near(Pixel(after, 10, 30), Colors::Hex(0xff0000))) << "top-left";
    EXPECT_TRUE(Near(Pixel(after, 30, 10), Colors::Hex(0x00ff00))) << "bottom-right";
    EXPECT_TRUE(Near(Pixel(after, 30, 30), Colors::Hex(0x0000ff))) << "top-right untouched";
    EXPECT_TRUE(Near(Pixel(after, 10, 10), Colors::Hex(0x0000ff))) << "bottom-left untouched";
}

// Pictures are sent a band of rows at a time; a tall one needs many bands, each of which
// must land in its own place, the right way up, in either format.
TEST_F(TextureRegionTest, TallPicturesArriveWholeBandByBand) {
    constexpr int kWide = 512, kTall = 1200;  // several bands in either format
    constexpr int kStripe = 100;              // rows; bands do not line up with stripes
    // Stripes 0, 3, 6 and 9 of the 12 are lit: row 350 is in stripe 3, which is lit, and row 450
    // in stripe 4, which is dark. The pattern is not symmetric, so a picture sent upside down
    // would light stripes 2, 5, 8 and 11 and fail.
    auto lit = [](float rowFromTop) { return int(rowFromTop) / kStripe % 3 == 0; };
    for (TextureFormat format : {TextureFormat::Rgba8, TextureFormat::R8}) {
        const std::size_t bpp = format == TextureFormat::Rgba8 ? 4 : 1;
        std::vector<std::uint8_t> pixels(std::size_t(kWide) * kTall * bpp);
        for (int y = 0; y < kTall; ++y)
            std::fill_n(pixels.begin() + std::ptrdiff_t(std::size_t(y) * kWide * bpp),
                        std::size_t(kWide) * bpp, lit(float(y)) ? 255 : 0);
        auto texture = std::make_shared<Texture>(kWide, kTall, format, std::move(pixels));
        texture->filter = TextureFilter::Nearest;
        texture->mipmaps = false;
        Render();
        Batch2D& batch = SharedRenderer().batch();
        batch.Begin(W, H);
        batch.Draw({0, 0, float(W), float(H)}, Colors::white, texture);
        batch.End();
        PixelImage shot = Screenshot::Capture(W, H);
        for (int screenY = 0; screenY < H; ++screenY) {
            // Turns the middle of a screen row, counted from the bottom, into a picture row
            // counted from the top. The highest screen row, H - 1, lands half a screen pixel below
            // the picture's top edge.
            const float rowFromTop = (float(H - screenY) - 0.5f) / float(H) * float(kTall);
            const float intoStripe = std::fmod(rowFromTop, float(kStripe));
            if (intoStripe < 10 || intoStripe > kStripe - 10) continue;  // an edge: either
            // One-byte pictures read as white with that alpha, over the black frame.
            const Vector4 p = Pixel(shot, W / 2, screenY);
            EXPECT_NEAR(format == TextureFormat::Rgba8 ? p.r : p.g, lit(rowFromTop) ? 1 : 0, 0.05f)
                << (format == TextureFormat::Rgba8 ? "RGBA" : "R8") << " at screen row " << screenY;
        }
    }
}

}  // namespace
}  // namespace engine
