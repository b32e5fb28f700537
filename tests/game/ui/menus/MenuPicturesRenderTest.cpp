// The menus' pictures drawn for real, on an offscreen GL context: each is its subject on a
// clear backdrop, taken once, and the stage it was taken on is gone after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameSettings.h"
#include "game/player/VehicleTemplates.h"
#include "game/ui/menus/MenuPictures.h"
#include "game/ui/menus/PictureBooth.h"
#include "tests/game/GameTestFixture.h"
#include "tests/support/OffscreenWindow.h"

using namespace engine;

namespace {

// Room for any picture at its own size.
constexpr int kWidth = 400, kHeight = 400;

// One offscreen window for the binary; a renderer for each case, as a run has.
std::shared_ptr<Window> SharedWindow() {
    std::string error;
    std::shared_ptr<Window> window = test::SharedOffscreenWindow(error, kWidth, kHeight);
    if (!window) ADD_FAILURE() << error;
    return window;
}

class MenuPicturesRenderTest : public GameTest {
protected:
    MenuPicturesRenderTest() {
        std::shared_ptr<Window> window = SharedWindow();
        window->MakeCurrent();
        renderer = &engine->AddSystem<RenderSystem>(window, std::make_unique<Renderer>(false));
        GameSettings::Unload();
        RegisterVehicleTemplates();
    }
    ~MenuPicturesRenderTest() override {
        engine.reset();
        GameSettings::Unload();
    }

    struct Coverage {
        float middle = 0;  // share of the picture's middle third that is drawn
        bool clearCorners = false;
    };

    // The picture over a backdrop no subject has, read back.
    Coverage Read(const Sprite& sprite) {
        Batch2D& batch = renderer->batch();
        batch.Begin(kWidth, kHeight);
        batch.Draw({0, 0, float(kWidth), float(kHeight)}, Colors::Hex(0xff00ff));
        const float w = sprite.size.x, h = sprite.size.y;
        EXPECT_TRUE(w <= kWidth && h <= kHeight) << "a picture larger than the window";
        if (w > kWidth || h > kHeight) return {};
        batch.Draw({0, 0, w, h}, Colors::white, sprite.texture, sprite.uv);
        batch.End();
        const PixelImage image = Screenshot::Capture(kWidth, kHeight);
        auto backdrop = [&](int x, int y) {
            const std::size_t i =
                (std::size_t(kHeight - 1 - y) * std::size_t(kWidth) + std::size_t(x)) * 4;
            return image.pixels[i] > 240 && image.pixels[i + 1] < 15 && image.pixels[i + 2] > 240;
        };
        Coverage c;
        int drawn = 0, all = 0;
        for (int y = int(h / 3); y < int(2 * h / 3); ++y)
            for (int x = int(w / 3); x < int(2 * w / 3); ++x, ++all) drawn += !backdrop(x, y);
        c.middle = float(drawn) / float(all);
        c.clearCorners = backdrop(1, 1) && backdrop(int(w) - 2, 1) && backdrop(1, int(h) - 2) &&
                         backdrop(int(w) - 2, int(h) - 2);
        return c;
    }

    RenderSystem* renderer = nullptr;
};

TEST_F(MenuPicturesRenderTest, EachBikeIsTakenOnceOnAClearBackdrop) {
    const auto& bikes = GameSettings::Instance().VehicleProperties().vehiclesData;
    ASSERT_FALSE(bikes.empty());
    std::vector<std::shared_ptr<const Sprite>> pictures;
    for (const auto& bike : bikes) {
        pictures.push_back(MenuPictures::Vehicle(bike));
        ASSERT_NE(pictures.back(), nullptr) << bike.name;
        EXPECT_EQ(MenuPictures::Vehicle(bike), pictures.back()) << "kept, not taken again";
    }
    EXPECT_EQ(PictureBooth::instance->pendingShots(), int(bikes.size()));
    Frames(2);
    EXPECT_EQ(PictureBooth::instance->pendingShots(), 0) << "each stage goes once drawn";
    EXPECT_EQ(GameObject::Find("[Menu Pictures]/Stage"), nullptr);
    for (std::size_t i = 0; i < bikes.size(); ++i) {
        const Coverage c = Read(*pictures[i]);
        EXPECT_GT(c.middle, 0.25f) << bikes[i].name << ": the bike fills its picture";
        EXPECT_TRUE(c.clearCorners) << bikes[i].name << ": on a clear backdrop";
    }
}

TEST_F(MenuPicturesRenderTest, ALevelsCourseIsTakenAndALevelWithoutAFileHasNone) {
    std::shared_ptr<const Sprite> course = MenuPictures::Level(1, 1);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(MenuPictures::Level(1, 99), nullptr);
    EXPECT_EQ(PictureBooth::instance->pendingShots(), 1);
    Frames(2);
    EXPECT_EQ(PictureBooth::instance->pendingShots(), 0);
    EXPECT_GT(Read(*course).middle, 0.05f) << "the course shows";
    EXPECT_EQ(MenuPictures::Level(1, 1), course);
}

TEST_F(MenuPicturesRenderTest, ABikeWithoutATemplateHasNoPicture) {
    VehicleProperties::VehicleData unknown;
    unknown.name = "Ghost";
    unknown.playerVehicle = "No Such Bike";
    EXPECT_EQ(MenuPictures::Vehicle(unknown), nullptr);
    EXPECT_TRUE(Logged("No Such Bike"));
    EXPECT_EQ(PictureBooth::instance->pendingShots(), 0);
}

}  // namespace

// The warm-up takes one picture at a time, waiting for each to be drawn, until every bike and
// every level of every mode has one; what the screens then ask for is already there.
TEST_F(MenuPicturesRenderTest, TheWarmUpTakesEveryPictureOneAtATime) {
    GameSettings& settings = GameSettings::Instance();
    int expected = int(settings.VehicleProperties().vehiclesData.size());
    for (const auto& mode : settings.Configuration().levelsConfig.modesDetail)
        expected += mode.totalLevels;
    int calls = 0;
    while (MenuPictures::WarmUpNext()) {
        EXPECT_LE(PictureBooth::instance->pendingShots(), 1);
        Frames(1);
        ASSERT_LT(++calls, 4 * expected) << "the warm-up never ends";
    }
    EXPECT_EQ(int(PictureBooth::instance->pictures.size()), expected);
    const std::shared_ptr<const Sprite> first =
        MenuPictures::Vehicle(settings.VehicleProperties().vehiclesData.front());
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(PictureBooth::instance->pendingShots(), 0) << "asking again takes nothing";
    EXPECT_EQ(MenuPictures::Level(1, 1), PictureBooth::instance->pictures.at("level 1/1"));
}
