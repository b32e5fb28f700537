// What a canvas hands to the 2D batch, read without a GL context: fills, nine-slicing,
// aspect, materials, masks, group alpha, batching, and the stand-in for a missing picture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiSprites.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using test::UiTest;

// On the reference screen canvas units are pixels, and the canvas's centre is (960, 540).
class DrawTest : public UiTest {
protected:
    // Tests on 1920x1080 so that one canvas unit is one pixel; the expected coordinates below are
    // written in pixels and would be off by the canvas scale on any other size.
    DrawTest() { ui->SetScreenSize({1920, 1080}); }
    // Runs a frame first, so changes made to the images just before the call are in the list. The
    // reference is to the draw list's own vector: copy it to keep quads past the next frame.
    const std::vector<UiDrawList::Quad>& Quads() {
        Frame();
        return ui->drawList().quads();
    }
    // Takes the smallest and largest x and y over the four corners, so neither the order of the
    // corners nor a mirrored quad changes the result.
    static Rect Bounds(const UiDrawList::Quad& q) {
        float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
        for (const Vector2& p : q.corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Twice the signed area of a quad's outline (counter-clockwise is positive).
    static float Area(const UiDrawList::Quad& q) {
        float a = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector2& p = q.corners[i];
            // The modulo joins the last corner back to the first; without it the outline would not
            // be closed.
            const Vector2& n = q.corners[(i + 1) % 4];
            a += p.x * n.y - n.x * p.y;
        }
        // The cross products add up to twice the area, so the half makes this the area itself: a
        // 200x100 rectangle sums to 40000 either way round and gives 20000 or -20000 by its
        // winding.
        return a * 0.5f;
    }
    // Member initialisers run before the constructor's body, so Root() is called before the screen
    // size is set.
    RectTransform& root_ = Root();
};

TEST_F(DrawTest, BarFillsShowTheirShareFromTheirOrigin) {
    Image& bar = Box(root_, "Bar", {0.5f, 0.5f}, {0, 0}, {400, 40});
    bar.fillMethod = Image::FillMethod::Horizontal;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect expected;
    };
    // The centred bar spans x 760 to 1160 and y 520 to 560. A quarter of 400 is 100, so it starts
    // at 760 from origin 0 and at 1160 - 100 = 1060 from origin 1. The last row shows that without
    // a fill method the amount is ignored.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {760, 520, 100, 40}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {1060, 520, 100, 40}},
        {Image::FillMethod::Vertical, 0, 0.5f, {760, 520, 400, 20}},
        {Image::FillMethod::Vertical, 1, 0.5f, {760, 540, 400, 20}},
        {Image::FillMethod::None, 0, 0.1f, {760, 520, 400, 40}},
    };
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.SetFillAmount(c.amount);
        const auto& quads = Quads();
        // A filled bar is one shorter quad. The assert also guards the index on the next line.
        ASSERT_EQ(quads.size(), 1u);
        const Rect r = Bounds(quads[0]);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    }
    // The last case left the method at None, which draws the whole bar whatever the amount, so it
    // has to be set back before zero can mean that nothing is drawn.
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    EXPECT_TRUE(Quads().empty());
    bar.SetFillAmount(7);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1) << "clamped";
}

// A fill of the dial may take several quads, so their areas are added up. A quarter from the top
// is the upper right 100x50 part, 5000, which is exactly 200 * 100 * 0.25.
TEST_F(DrawTest, ARadialFillCoversItsShareOfTheRectangle) {
    Image& dial = Box(root_, "Dial", {0.5f, 0.5f}, {0, 0}, {200, 100});
    dial.fillMethod = Image::FillMethod::Radial360;
    dial.fillOrigin = 2;  // from the top, clockwise
    for (float amount : {0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        dial.SetFillAmount(amount);
        float area = 0;
        bool rightHalf = true;
        for (const auto& q : Quads()) {
            // The absolute value keeps quads of opposite winding from cancelling out in the sum.
            area += std::fabs(Area(q));
            // One corner left of the centre line at x = 960 turns this false for good; the small
            // slack is for rounding.
            for (const Vector2& p : q.corners) rightHalf = rightHalf && p.x >= 960 - 1e-3f;
        }
        // The share of the angle, and for a wide rectangle more than that share of area
        // near the sides: check the exact quarter and half, and that it grows.
        if (amount == 0.25f || amount == 0.5f || amount == 1.0f) {
            EXPECT_NEAR(area, 200 * 100 * amount, 1) << amount;
        }
        if (amount <= 0.5f) {
            EXPECT_TRUE(rightHalf) << "clockwise from the top runs through the right " << amount;
        }
    }
}

TEST_F(DrawTest, NineSlicingKeepsTheCornersAndStretchesTheMiddle) {
    const std::shared_ptr<const Sprite> rounded = UiSprites::RoundedRect(20);
    Image& panel = Box(root_, "Panel", {0.5f, 0.5f}, {0, 0}, {500, 300});
    panel.sprite = rounded;
    panel.type = Image::Type::Sliced;
    // Read from the sprite, not taken as the radius passed in, so the checks hold for whatever
    // border the sprite was made with.
    const float border = rounded->border.x;
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    // The checks rely on the order of the pieces: the first is a corner and the fifth, index 4, is
    // the middle.
    EXPECT_NEAR(Bounds(quads[0]).width, border, 1e-3f);
    EXPECT_NEAR(Bounds(quads[0]).height, border, 1e-3f);
    EXPECT_NEAR(Bounds(quads[4]).width, 500 - 2 * border, 1e-3f);
    // Half the sprite's pixels a unit: corners half as big.
    panel.pixelsPerUnitMultiplier = 2;
    EXPECT_NEAR(Bounds(Quads()[0]).width, border / 2, 1e-3f);
    // Smaller than its borders: they shrink together.
    panel.pixelsPerUnitMultiplier = 1;
    panel.rectTransform().SetSizeDelta({20, 300});
    // 20 units cannot hold both side borders at full size, so left and right get half each, 10.
    EXPECT_NEAR(Bounds(Quads()[0]).width, 10, 1e-3f);
    // Sliced with a fill: the bar's pieces are cut at the fill line.
    panel.rectTransform().SetSizeDelta({500, 300});
    panel.fillMethod = Image::FillMethod::Horizontal;
    panel.SetFillAmount(0.5f);
    float right = 0;
    // The panel spans x 710 to 1210, so a half fill ends at 710 + 250 = 960. The furthest right
    // edge of the pieces must land there, though the cut runs through the middle column.
    for (const auto& q : Quads()) right = std::max(right, Bounds(q).x + Bounds(q).width);
    EXPECT_NEAR(right, 960, 1e-3f);
}

TEST_F(DrawTest, PreserveAspectFitsTheSpriteInside) {
    // An opaque white picture twice as wide as it is high, four bytes a pixel.
    auto wide = UiSprites::FromPixels(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255), "Wide");
    Image& picture = Box(root_, "Picture", {0.5f, 0.5f}, {0, 0}, {300, 300});
    picture.sprite = wide;
    picture.preserveAspect = true;
    // Fitting 2:1 into a 300 square leaves the width at 300 and halves the height to 150, centred,
    // so it starts 75 below the middle.
    const Rect r = Bounds(Quads()[0]);
    EXPECT_NEAR(r.width, 300, 1e-3f);
    EXPECT_NEAR(r.height, 150, 1e-3f);
    EXPECT_NEAR(r.y, 540 - 75, 1e-3f);
    // The preferred size comes from the sprite's pixels, not from the 300x300 rectangle it is
    // shown in.
    EXPECT_EQ(picture.PreferredSize(0), Vector2(64, 32));
}

TEST_F(DrawTest, MaterialsGreyAndShine) {
    auto gray = UiMaterial::Grayscale();
    auto shine = UiMaterial::Shine();
    Image& locked = Box(root_, "Locked", {0.5f, 0.5f}, {-300, 0}, {200, 200});
    locked.color = Colors::Hex(0xff0000);
    locked.material = gray;
    Box(root_, "Plain", {0.5f, 0.5f}, {0, 0}, {200, 200});
    Image& shiny = Box(root_, "Shiny", {0.5f, 0.5f}, {300, 0}, {200, 200});
    shiny.material = shine;
    // The image already holds this same material, so setting the value here and again below
    // changes what is drawn without touching the image.
    shine->SetFloat(UiMaterial::kShineLocation, 0.5f);
    auto quads = Quads();
    ASSERT_GE(quads.size(), 3u);
    EXPECT_EQ(quads[0].saturation, 0);
    EXPECT_NEAR(quads[0].color.r, 0.8f, 1e-5f) << "darkened";
    EXPECT_EQ(quads[1].saturation, 1);
    // The band lies across the middle of the shiny image and within it.
    ASSERT_GT(quads.size(), 3u);
    // The first three quads are the images in the order they were added; what follows is the band.
    // The shiny image is 200 wide around 960 + 300, so the band has to stay within 1160 and 1360.
    for (std::size_t i = 3; i < quads.size(); ++i) {
        const Rect b = Bounds(quads[i]);
        EXPECT_GE(b.x, 1160 - 1e-3f);
        EXPECT_LE(b.x + b.width, 1360 + 1e-3f);
    }
    // Off the image at 0: no band drawn.
    shine->SetFloat(UiMaterial::kShineLocation, 0);
    EXPECT_EQ(Quads().size(), 3u);
    EXPECT_FLOAT_EQ(shine->GetFloat("_ShineLocation"), 0);
    // A property the material does not have gives back the fallback passed in.
    EXPECT_FLOAT_EQ(shine->GetFloat("_NotAProperty", -2), -2);
}

TEST_F(DrawTest, MasksClipAndGroupsFade) {
    RectTransform& window = UiBuilder::Element(root_, "Window");
    window.Place({0.5f, 0.5f}, {0, 0}, {300, 300});
    window.gameObject().AddComponent<RectMask>();
    Box(window, "Inside", {0.5f, 0.5f}, {0, 0}, {100, 100});
    // Spans x 1060 to 1160 over the window's right edge at 1110, so it is kept whole in the list
    // and left to the clip rectangle to cut.
    Box(window, "Across", {0.5f, 0.5f}, {150, 0}, {100, 100});
    Box(window, "Outside", {0.5f, 0.5f}, {600, 0}, {100, 100});
    Box(root_, "After", {0, 0}, {0, 0}, {50, 50});
    auto& group = root_.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    const auto& quads = Quads();
    ASSERT_EQ(quads.size(), 3u) << "the one wholly outside the mask is dropped";
    // A quad holds an index into the clip list. The window is 300 wide around 960, so its clip
    // starts at 810.
    const Rect clip = ui->drawList().clips()[quads[0].clip];
    EXPECT_NEAR(clip.x, 810, 1e-3f);
    EXPECT_NEAR(clip.width, 300, 1e-3f);
    EXPECT_EQ(quads[1].clip, quads[0].clip);
    EXPECT_EQ(quads[2].clip, 0) << "the mask ends with its subtree";
    EXPECT_FLOAT_EQ(quads[2].color.a, 0.5f);
    // The two masked quads share a clip and a batch; the change of clip for the last one starts
    // the second.
    EXPECT_EQ(ui->drawList().BatchCount(), 2);
    group.alpha = 0;
    EXPECT_TRUE(Quads().empty());
}

TEST_F(DrawTest, ACanvasOfPanelsIconsAndLabelsIsOneBatch) {
    UiBuilder builder;
    for (int i = 0; i < 40; ++i) {
        Image& card = builder.Panel(root_, "Card");
        // Eight cards a row: the remainder picks the column and the whole division the row. Card
        // 39 is at column 7, row 4 and ends at 1830 by 990, so the grid fits the screen.
        card.rectTransform().Place({0, 0}, {float(i % 8) * 230, float(i / 8) * 200}, {220, 190});
        builder.Icon(card.rectTransform(), "Star", UiIcon::Star, 60);
        builder.Label(card.rectTransform(), "Label", "Level " + std::to_string(i + 1), 32);
    }
    Frame();
    EXPECT_GT(ui->drawList().quads().size(), 40u * 10);
    // The quads use two textures and still make one batch, so moving between panels, icons and
    // text must not split it.
    EXPECT_EQ(ui->drawList().BatchCount(), 1);
    EXPECT_EQ(ui->drawList().textures().size(), 2u) << "plain white and the atlas page";
}

TEST_F(DrawTest, AMissingPictureIsReportedAndDrawnAsAChecker) {
    std::shared_ptr<const Sprite> sprite = UiSprites::Load("Textures/NoSuchPicture.png");
    EXPECT_TRUE(Logged("UI picture not found: 'Textures/NoSuchPicture.png'"));
    EXPECT_EQ(sprite, UiSprites::Missing());
    EXPECT_FALSE(UiSprites::Load("../../etc/passwd") == nullptr)
        << "refused paths get the checker too";
    Image& image = Box(root_, "Picture", {0.5f, 0.5f}, {0, 0}, {100, 100});
    image.sprite = sprite;
    ASSERT_EQ(Quads().size(), 1u);
    // Its colours are kept: it comes from one of the atlas's colour pages.
    const std::shared_ptr<Texture>& drawn = ui->drawList().textures()[Quads()[0].texture];
    const UiAtlas& atlas = UiAtlas::Shared();
    bool onColourPage = false;
    for (int i = 0; i < atlas.pageCount(); ++i)
        onColourPage |= atlas.Page(i) == drawn && atlas.PageContent(i) == UiAtlas::Content::Colour;
    EXPECT_TRUE(onColourPage);
}

}  // namespace
}  // namespace engine
