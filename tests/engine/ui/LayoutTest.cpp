// Where elements land on screens of several sizes, what a pointer hits, layout groups,
// size fitters, and the rule that a layout is resolved before the next frame's code runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using test::UiTest;

void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1, const char* what) {
    constexpr float kTolerance = 0.02f;
    EXPECT_NEAR(r.x, x0, kTolerance) << what;
    EXPECT_NEAR(r.y, y0, kTolerance) << what;
    EXPECT_NEAR(r.x + r.width, x1, kTolerance) << what;
    EXPECT_NEAR(r.y + r.height, y1, kTolerance) << what;
}

TEST(CanvasScale, MatchesTheReferenceBetweenWidthAndHeight) {
    const Vector2 reference{1920, 1080};
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1920, 1080}, reference, 0.5f), 1);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1280, 720}, reference, 0.5f), 2.0f / 3);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({3840, 2160}, reference, 0.5f), 2);
    // A 19.5:9 phone: the width alone would say 1.22, the height 1; halfway in log space.
    EXPECT_NEAR(Canvas::ScaleFor({2340, 1080}, reference, 0.5f), 1.1040f, 1e-4f);
    EXPECT_NEAR(Canvas::ScaleFor({2340, 1080}, reference, 0), 2340.0f / 1920, 1e-5f);
    EXPECT_NEAR(Canvas::ScaleFor({2340, 1080}, reference, 1), 1, 1e-5f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({0, 0}, reference, 0.5f), 1);
}

class AnchorsAt : public UiTest, public ::testing::WithParamInterface<Vector2> {};

// The same three elements on a laptop, the reference, a 19.5:9 phone and a 4:3 tablet:
// each keeps to the parent edges it is anchored to, and a pointer hits exactly its pixels.
TEST_P(AnchorsAt, ElementsKeepToTheirAnchorsAndAreHitWhereTheyAreDrawn) {
    const Vector2 screen = GetParam();
    ui->SetScreenSize(screen);
    RectTransform& root = Root();
    Image& corner = Box(root, "Corner", {1, 0}, {-40, 40}, {200, 100});
    Image& bar = Box(root, "Bar", {0, 0}, {0, 0}, {0, 0});
    bar.rectTransform().Stretch(100, 300, 100, 600);
    Image& middle = Box(root, "Middle", {0.5f, 0.5f}, {0, 0}, {300, 300});
    Frame();

    const float s = Canvas::ScaleFor(screen, {1920, 1080}, 0.5f);
    const float w = screen.x, h = screen.y;
    ExpectRect(corner.rectTransform().ScreenBounds(), w - 240 * s, 40 * s, w - 40 * s, 140 * s,
               "corner");
    ExpectRect(bar.rectTransform().ScreenBounds(), 100 * s, 300 * s, w - 100 * s, h - 600 * s,
               "bar");
    ExpectRect(middle.rectTransform().ScreenBounds(), w / 2 - 150 * s, h / 2 - 150 * s,
               w / 2 + 150 * s, h / 2 + 150 * s, "middle");

    struct Probe {
        Vector2 at;
        const Graphic* expected;
    };
    const Probe probes[] = {
        {{w - 240 * s + 1, 40 * s + 1}, &corner},  // just inside its bottom-left corner
        {{w - 40 * s - 1, 140 * s - 1}, &corner},  // just inside its top-right corner
        {{w - 40 * s + 1, 90 * s}, nullptr},       // just beyond its right edge
        {{w - 240 * s - 1, 90 * s}, nullptr},      // just beyond its left edge
        {{100 * s + 1, 300 * s + 1}, &bar},
        {{150 * s, h - 600 * s + 1}, nullptr},  // above the bar
        {{w / 2, h / 2}, &middle},
        {{w / 2 + 150 * s + 1, h / 2 + 140 * s}, nullptr},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(ui->Raycast(p.at), p.expected)
            << "at " << p.at.x << "," << p.at.y << " on " << w << "x" << h;
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchorsAt,
                         ::testing::Values(Vector2(1280, 720), Vector2(1920, 1080),
                                           Vector2(2340, 1080), Vector2(1024, 768)));

TEST_F(UiTest, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
    RectTransform& root = Root();
    Image& plank = Box(root, "Plank", {0.5f, 0.5f}, {0, 0}, {300, 60});
    Frame();
    const Vector2 c{640, 360};
    const float s = 2.0f / 3;
    EXPECT_EQ(ui->Raycast(c + Vector2(120 * s, 0)), &plank);
    EXPECT_EQ(ui->Raycast(c + Vector2(0, 120 * s)), nullptr);

    // A quarter turn stands the plank up.
    plank.transform().SetLocalEulerAngles({0, 0, 90});
    Frame();
    EXPECT_EQ(ui->Raycast(c + Vector2(120 * s, 0)), nullptr);
    EXPECT_EQ(ui->Raycast(c + Vector2(0, 120 * s)), &plank);

    // Twice the size: its end moves out; flattened to nothing, it is hit nowhere.
    plank.transform().SetLocalEulerAngles({0, 0, 0});
    plank.transform().SetLocalScale({2, 2, 1});
    Frame();
    EXPECT_EQ(ui->Raycast(c + Vector2(280 * s, 0)), &plank);
    plank.transform().SetLocalScale({0, 1, 1});
    Frame();
    EXPECT_EQ(ui->Raycast(c), nullptr);
}

TEST_F(UiTest, MovingTheTransformMovesTheElement) {
    RectTransform& root = Root();
    Image& coin = Box(root, "Coin", {0, 0}, {100, 100}, {50, 50});
    Frame();
    // World positions are screen pixels: a coin flown 60 pixels right stays there.
    const Vector3 at = coin.transform().position();
    EXPECT_NEAR(at.x, 100 * 2.0f / 3, 1e-3f);
    coin.transform().SetPosition(at + Vector3(60, 0, 0));
    Frame();
    EXPECT_NEAR(coin.rectTransform().anchoredPosition().x, 100 + 60 * 1.5f, 1e-3f);
    EXPECT_NEAR(coin.transform().position().x, at.x + 60, 1e-3f);
}

TEST_F(UiTest, LayoutGroupsPlaceTheirChildren) {
    RectTransform& root = Root();
    // A column of three fixed-size children, centred across, top down.
    RectTransform& column = UiBuilder::Element(root, "Column");
    column.Place({0, 1}, {0, 0}, {400, 1000});
    auto& v = column.gameObject().AddComponent<VerticalLayoutGroup>();
    v.padding = {10, 10, 20, 0};
    v.spacing = 15;
    v.childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> rows;
    for (float height : {50.0f, 80.0f, 30.0f}) {
        RectTransform& r = UiBuilder::Element(column, "Row");
        r.SetSizeDelta({200, height});
        rows.push_back(&r);
    }
    // A row whose two children share the room left over 1 : 3.
    RectTransform& row = UiBuilder::Element(root, "Row");
    row.Place({0, 0}, {0, 0}, {500, 100});
    auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.spacing = 20;
    h.childControlWidth = h.childControlHeight = true;
    std::vector<RectTransform*> cells;
    for (float flexible : {1.0f, 3.0f}) {
        RectTransform& r = UiBuilder::Element(row, "Cell");
        auto& e = r.gameObject().AddComponent<LayoutElement>();
        e.preferredWidth = 100;
        e.flexibleWidth = flexible;
        e.flexibleHeight = 1;
        cells.push_back(&r);
    }
    // Five cells in a grid that fits three across.
    RectTransform& grid = UiBuilder::Element(root, "Grid");
    grid.Place({1, 1}, {0, 0}, {330, 300});
    auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 100};
    g.spacing = {10, 10};
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 5; ++i) tiles.push_back(&UiBuilder::Element(grid, "Tile"));
    Frame();

    // Offsets from each group's top-left corner, y down, in canvas units.
    auto fromTopLeft = [](RectTransform& child, RectTransform& parent) {
        const Rect c = child.rect(), p = parent.rect();
        const Vector3 at = child.transform().localPosition();
        return Vector2(at.x + c.x - p.x, (p.y + p.height) - (at.y + c.y + c.height));
    };
    const float expectedY[3] = {20, 85, 180};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(fromTopLeft(*rows[std::size_t(i)], column).y, expectedY[i], 1e-3f)
            << "row " << i;
        EXPECT_NEAR(fromTopLeft(*rows[std::size_t(i)], column).x, 100, 1e-3f) << "row " << i;
    }
    // 500 - 20 - 2 x 100 = 280 to share: 70 and 210.
    EXPECT_NEAR(cells[0]->rect().width, 170, 1e-3f);
    EXPECT_NEAR(cells[1]->rect().width, 310, 1e-3f);
    EXPECT_NEAR(fromTopLeft(*cells[1], row).x, 190, 1e-3f);
    EXPECT_NEAR(cells[1]->rect().height, 100, 1e-3f);
    const Vector2 expectedTiles[5] = {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}};
    for (int i = 0; i < 5; ++i) {
        const Vector2 at = fromTopLeft(*tiles[std::size_t(i)], grid);
        EXPECT_NEAR(at.x, expectedTiles[i].x, 1e-3f) << "tile " << i;
        EXPECT_NEAR(at.y, expectedTiles[i].y, 1e-3f) << "tile " << i;
    }
}

TEST_F(UiTest, ContentSizeFitterGrowsWithItsChildrenAndWrappedText) {
    RectTransform& root = Root();
    RectTransform& list = UiBuilder::Element(root, "List");
    list.SetAnchors({0, 1}, {0, 1});
    list.SetPivot({0, 1});
    list.SetSizeDelta({400, 0});
    auto& v = list.gameObject().AddComponent<VerticalLayoutGroup>();
    v.spacing = 10;
    v.padding = {0, 0, 5, 5};
    v.childControlWidth = v.childControlHeight = true;
    list.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        RectTransform& item = UiBuilder::Element(list, "Item");
        item.gameObject().AddComponent<LayoutElement>().preferredHeight = 60;
    }
    // A paragraph wrapped to the list's width adds its own height.
    UiBuilder builder;
    Text& paragraph =
        builder.Label(list, "Paragraph", "one two three four five six seven eight nine ten", 40);
    Frame();
    const float lines = float(paragraph.lineCount());
    EXPECT_GE(lines, 2) << "the paragraph wraps in 400 units";
    const float textHeight = paragraph.PreferredSize(400).y;
    EXPECT_NEAR(list.rect().height, 5 + 4 * 60 + 4 * 10 + textHeight + 5, 0.5f);
}

// Creates a card in a row on one frame and reads where the layout put it on the next.
class CardSpawner : public Component {
public:
    RectTransform* row = nullptr;
    RectTransform* card = nullptr;
    int frame = 0;
    float seenX = -1;
    void Update() override {
        ++frame;
        if (frame == 1) {
            card = &UiBuilder::Element(*row, "Card");
            card->SetSizeDelta({100, 100});
        } else if (frame == 2) {
            seenX = card->transform().localPosition().x;
        }
    }
};

TEST_F(UiTest, ALayoutIsResolvedBeforeTheNextFramesCodeRuns) {
    RectTransform& root = Root();
    RectTransform& row = UiBuilder::Element(root, "Row");
    row.Place({0, 0}, {0, 0}, {1000, 100});
    row.gameObject().AddComponent<HorizontalLayoutGroup>().spacing = 10;
    for (int i = 0; i < 3; ++i) UiBuilder::Element(row, "Card").SetSizeDelta({100, 100});
    auto& spawner = GameObject::Create("Spawner").AddComponent<CardSpawner>();
    spawner.row = &row;
    Frame();  // Start
    Frame();  // the card is made
    Frame();  // and read
    // The fourth card's centre, from the row's pivot at its left end.
    EXPECT_NEAR(spawner.seenX, 3 * 110 + 50, 1e-3f);
}

// Fills a horizontal list on the first frame and centres a card on the next.
class Centrer : public Component {
public:
    ScrollRect* scroll = nullptr;
    std::vector<RectTransform*> cards;
    int target = 0;
    int frame = 0;
    void Update() override {
        if (++frame == 1) {
            for (int i = 0; i < 20; ++i) {
                RectTransform& c = UiBuilder::Element(*scroll->content, "Card");
                c.SetSizeDelta({100, 100});
                c.gameObject().AddComponent<Image>();
                cards.push_back(&c);
            }
        } else if (frame == 2) {
            scroll->CenterOn(*cards[std::size_t(target)]);
        }
    }
};

TEST_F(UiTest, AScrollViewCentresAChildAFrameAfterItIsMade) {
    ui->SetScreenSize({1920, 1080});
    RectTransform& root = Root();
    UiBuilder builder;
    ScrollRect& scroll = builder.ScrollView(root, "List", true, {600, 140}, 20);
    auto& centrer = GameObject::Create("Centrer").AddComponent<Centrer>();
    centrer.scroll = &scroll;
    struct Case {
        int target;
        float expectedNormalised;  // the ends cannot be centred: the list stops there
    };
    Frame();  // the cards are made
    for (const Case c : {Case{10, -1}, Case{0, 0}, Case{19, 1}}) {
        centrer.target = c.target;
        centrer.frame = 1;
        Frame();  // and centred
        RectTransform& card = *centrer.cards[std::size_t(c.target)];
        if (c.expectedNormalised < 0) {
            EXPECT_NEAR(card.ScreenCenter().x, scroll.rectTransform().ScreenCenter().x, 0.01f);
            EXPECT_GT(scroll.horizontalNormalizedPosition(), 0);
            EXPECT_LT(scroll.horizontalNormalizedPosition(), 1);
        } else {
            EXPECT_NEAR(scroll.horizontalNormalizedPosition(), c.expectedNormalised, 1e-4f)
                << c.target;
        }
    }
}

TEST_F(UiTest, CanvasesSortAcrossScenesByTheirOrder) {
    int clicks = 0;
    RectTransform& menu = Root(0);
    ButtonAt(menu, "button_Play", {0.5f, 0.5f}, {0, 0}, {400, 200}, &clicks);
    // A loading screen that survives scene loads, made first but ordered above.
    RectTransform& loading = Root(100);
    DontDestroyOnLoad(loading.gameObject());
    Image& cover = Box(loading, "Cover", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // Made after the loading screen, so only the order can put it below.
    RectTransform& late = Root(-5);
    Image& underlay = Box(late, "Underlay", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    Frame();
    EXPECT_EQ(ui->Raycast({640, 360}), &cover);
    Tap({640, 360});
    EXPECT_EQ(clicks, 0) << "the loading screen covers the menu";
    // Drawn bottom first: the underlay, the menu, then the loading screen.
    const std::vector<CanvasPass>& passes = ui->passes();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].elements().front().graphic, &underlay);
    EXPECT_EQ(passes[2].elements().front().graphic, &cover);

    loading.gameObject().SetActive(false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
