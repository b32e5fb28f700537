// The UI atlas: white pictures on one-byte pages, coloured ones on RGBA pages, regions that
// never overlap or touch, pages that fill up before another one starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSprites.h"

namespace engine {
namespace {

using Content = UiAtlas::Content;

// Makes tightly packed pixels of one colour, four bytes each, so 4 pixels give 16 bytes.
std::vector<std::uint8_t> Rgba(int pixels, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               std::uint8_t a) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < pixels; ++i) out.insert(out.end(), {r, g, b, a});
    return out;
}

// Rows lie one after another without gaps. On an RGBA page 100 wide, channel 1 of the pixel at (3,
// 2) is byte (2 * 100 + 3) * 4 + 1 = 813. An R8 page has channel 0 only.
std::uint8_t Byte(const Texture& t, int x, int y, int channel = 0) {
    return t.pixels()[(std::size_t(y) * std::size_t(t.width()) + std::size_t(x)) *
                          std::size_t(t.bytesPerPixel()) +
                      std::size_t(channel)];
}

// True when a and b, each grown by the clear pixel the atlas keeps around a region, overlap.
bool Touch(const UiAtlas::Region& a, const UiAtlas::Region& b) {
    // One clear pixel between two regions is enough. With a at x 1 and 4 wide, b at x 5 touches it
    // because 5 - 1 < 5, but b at x 6 does not because 6 - 1 is not below 5. Regions on different
    // pages never touch.
    return a.page == b.page && a.x - 1 < b.x + b.width && b.x - 1 < a.x + a.width &&
           a.y - 1 < b.y + b.height && b.y - 1 < a.y + a.height;
}

TEST(UiAtlasTest, WhitePicturesKeepOnlyTheirAlphaAndColouredOnesKeepEverything) {
    // Only red, green and blue decide: an alpha of 17 still counts as coverage, while a single 254
    // in green makes the picture coloured.
    EXPECT_TRUE(UiAtlas::IsCoverage(Rgba(4, 255, 255, 255, 17)));
    EXPECT_FALSE(UiAtlas::IsCoverage(Rgba(4, 255, 254, 255, 255)));

    UiAtlas atlas;
    const UiAtlas::Region glyph = atlas.Allocate(2, 1);
    const UiAtlas::Region picture = atlas.Allocate(2, 1, Content::Colour);
    // Stops the test here on failure, since the pages of both regions are dereferenced below.
    ASSERT_TRUE(glyph.valid() && picture.valid());
    EXPECT_NE(glyph.page, picture.page);
    const Texture& coverage = *atlas.Page(glyph.page);
    const Texture& colour = *atlas.Page(picture.page);
    EXPECT_EQ(coverage.format(), TextureFormat::R8);
    EXPECT_EQ(coverage.width(), UiAtlas::kCoveragePageSize);
    EXPECT_EQ(colour.format(), TextureFormat::Rgba8);
    EXPECT_EQ(colour.width(), UiAtlas::kColourPageSize);
    EXPECT_FLOAT_EQ(picture.uv.width, 2.0f / float(UiAtlas::kColourPageSize))
        << "texture coordinates follow the page's own size";

    // Four bytes a pixel go in, but the coverage page keeps just the alpha, so 90 is what is read
    // back.
    atlas.Write(glyph, Rgba(2, 255, 255, 255, 90));
    atlas.Write(picture, Rgba(2, 200, 40, 10, 255));
    const std::uint8_t stroke[2] = {30, 60};
    const UiAtlas::Region other = atlas.Allocate(2, 1);
    atlas.WriteCoverage(other, stroke, 2);
    atlas.Upload();
    // Reads the second pixel of the region, which shows that the whole row was written and not
    // only its start.
    EXPECT_EQ(Byte(coverage, glyph.x + 1, glyph.y), 90);
    EXPECT_EQ(Byte(coverage, other.x + 1, other.y), 60);
    EXPECT_EQ(Byte(colour, picture.x, picture.y, 0), 200);
    EXPECT_EQ(Byte(colour, picture.x, picture.y, 1), 40);
    // One pixel to the left is still on the page, because regions start at 1 or later.
    EXPECT_EQ(Byte(coverage, glyph.x - 1, glyph.y), 0) << "the padding stays clear";
}

TEST(UiAtlasTest, PicturesLargerThanAPageAreRefused) {
    UiAtlas atlas;
    EXPECT_TRUE(atlas.Allocate(UiAtlas::kColourPageSize - 2, 8).valid());
    // A region needs a clear pixel on both sides, so the widest that fits is the page size less 2;
    // one pixel more is refused.
    EXPECT_FALSE(atlas.Allocate(UiAtlas::kColourPageSize - 1, 8, Content::Colour).valid());
    EXPECT_TRUE(atlas.Allocate(UiAtlas::kColourPageSize - 2, 8, Content::Colour).valid());
    EXPECT_FALSE(atlas.Allocate(8, UiAtlas::kCoveragePageSize).valid());
}

// The UI's own mix: glyphs of many sizes among tall panels and their gradient twins.
TEST(UiAtlasTest, MixedSizesPackWithoutOverlapUntilThePageIsFullThenGrowAPage) {
    UiAtlas atlas;
    // A fixed seed with a standard engine gives the same sequence on every platform, and so the
    // same packing on each run.
    std::minstd_rand random(7);
    // The upper bound is left out: range(0, 10) gives 0 to 9, so about one picture in ten is a
    // panel. hi must be greater than lo, or the remainder is taken by zero.
    auto range = [&](int lo, int hi) { return lo + int(random() % unsigned(hi - lo)); };
    std::vector<UiAtlas::Region> regions;
    std::int64_t area = 0;
    // Runs until a picture no longer fits on the first page and opens a second one.
    while (atlas.pageCount() < 2) {
        const bool panel = range(0, 10) == 0;
        const int w = panel ? range(40, 480) : range(3, 60);
        const int h = panel ? w + 60 : range(6, 70);
        const UiAtlas::Region r = atlas.Allocate(w, h);
        ASSERT_TRUE(r.valid());
        // Counts the padding as used, so a 10 by 20 picture takes 12 * 22 = 264 pixels. What went
        // to the second page is left out, as the fill is measured for the first.
        if (r.page == 0) area += std::int64_t(w + 2) * (h + 2);
        regions.push_back(r);
    }
    const int size = UiAtlas::kCoveragePageSize;
    // Comparing each region with the earlier ones covers every pair once.
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const UiAtlas::Region& a = regions[i];
        // The strict comparison keeps a clear pixel at the far edges, just as starting at 1 does
        // at the near ones.
        ASSERT_TRUE(a.x >= 1 && a.y >= 1 && a.x + a.width < size && a.y + a.height < size)
            << "region " << i << " at " << a.x << "," << a.y << " leaves the page";
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_FALSE(Touch(a, regions[j])) << "regions " << j << " and " << i;
    }
    EXPECT_GT(double(area) / (double(size) * size), 0.75)
        << "a page is mostly used before another one starts";
    EXPECT_EQ(atlas.PageContent(1), Content::Coverage);

    // A small picture still finds a gap on the first page.
    EXPECT_EQ(atlas.Allocate(4, 4).page, 0);
}

TEST(UiAtlasTest, TheToolkitsWhitePicturesShareOnePageAndTheCheckerHasColour) {
    std::shared_ptr<const Sprite> white = UiSprites::White();
    std::shared_ptr<const Sprite> panel = UiSprites::RoundedRect(24);
    std::shared_ptr<const Sprite> icon = UiSprites::Icon(UiIcon::Check, 48);
    // Compares pointers, so the sprites must share the very same texture object.
    EXPECT_EQ(white->texture, panel->texture);
    EXPECT_EQ(white->texture, icon->texture);
    EXPECT_EQ(white->texture->format(), TextureFormat::R8);
    EXPECT_EQ(UiSprites::Missing()->texture->format(), TextureFormat::Rgba8);
    // Plain white samples the middle of its four pixels, never the clear padding round them.
    EXPECT_FLOAT_EQ(white->uv.width, 1.0f / float(UiAtlas::kCoveragePageSize));
}

}  // namespace
}  // namespace engine
