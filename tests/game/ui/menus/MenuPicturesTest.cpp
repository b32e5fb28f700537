// The menus' pictures without a renderer: what is looked up, how sheets are cut and how a
// shot is framed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameSettings.h"
#include "game/ui/menus/LevelPictureFile.h"
#include "game/ui/menus/MenuPictures.h"
#include "game/ui/menus/PictureBooth.h"
#include "game/ui/menus/PictureSheets.h"
#include "tests/game/GameTestFixture.h"

using namespace engine;

namespace {

using MenuPicturesTest = GameTest;

TEST_F(MenuPicturesTest, WithoutARendererThereAreNoPicturesAndNothingIsBuilt) {
    GameSettings::Unload();
    const auto& bikes = GameSettings::Instance().VehicleProperties().vehiclesData;
    // The lookups below use front(), which needs at least one bike.
    ASSERT_FALSE(bikes.empty());
    EXPECT_EQ(MenuPictures::Vehicle(bikes.front()), nullptr);
    EXPECT_EQ(MenuPictures::Level(1, 1), nullptr);
    Frames(1);
    EXPECT_FALSE(PictureBooth::instance) << "no booth, no stage, no course built";
    // Counting the scene's objects would also catch a stage or a course left behind without a
    // booth.
    EXPECT_EQ(GameObject::AllObjects(true).size(), 0u);
    GameSettings::Unload();
}

TEST_F(MenuPicturesTest, OnlyLevelsWithAFileHaveOneAndAMissingFileSaysNothing) {
    std::optional<LevelFile> first = ReadLevelForPicture(1, 1);
    ASSERT_TRUE(first);
    EXPECT_GT(first->line.length(), 0);
    // Covers a level and a mode that are too high, zero for either one, and negative numbers for
    // both.
    for (auto [mode, level] : {std::pair{1, 99}, {99, 1}, {0, 1}, {1, 0}, {-1, -1}})
        EXPECT_FALSE(ReadLevelForPicture(mode, level)) << mode << "/" << level;
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST(PictureSheetsTest, CellsTileTheSheetAndAFullSheetOpensTheNext) {
    // Cells of 100 by 50, two across and two down, make a sheet of 200 by 100, and each cell's
    // viewport is half the sheet both ways.
    PictureSheets sheets(100, 50, 2, 2);
    std::set<std::pair<float, float>> corners;
    std::shared_ptr<RenderTexture> first;
    for (int i = 0; i < 4; ++i) {
        PictureSheets::Cell cell = sheets.Take();
        // Holding on to the first sheet also keeps its address from being reused, so the later
        // comparison with the fifth cell's sheet means what it says.
        if (!first) first = cell.texture;
        EXPECT_EQ(cell.texture, first) << "four cells fit one sheet";
        EXPECT_EQ(cell.texture->width(), 200);
        EXPECT_EQ(cell.texture->height(), 100);
        EXPECT_FLOAT_EQ(cell.viewport.z, 0.5f);
        EXPECT_FLOAT_EQ(cell.viewport.w, 0.5f);
        // The set keeps each corner once, so a cell handed out twice would leave fewer than four.
        corners.insert({cell.viewport.x, cell.viewport.y});
        // The sprite shows this cell, a half texel in from its edges, at the cell's size.
        EXPECT_EQ(cell.sprite->texture, cell.texture->texture());
        EXPECT_FLOAT_EQ(cell.sprite->aspect(), 2.0f);
        // On a sheet 200 wide, half a texel is 0.5 / 200 = 0.0025. The inset keeps filtering at
        // the edge from picking up the neighbouring picture; the checks ask only that the sprite's
        // area lies strictly inside the cell.
        EXPECT_GT(cell.sprite->uv.x, cell.viewport.x);
        EXPECT_LT(cell.sprite->uv.x + cell.sprite->uv.width, cell.viewport.x + cell.viewport.z);
        EXPECT_GT(cell.sprite->uv.y, cell.viewport.y);
        EXPECT_LT(cell.sprite->uv.y + cell.sprite->uv.height, cell.viewport.y + cell.viewport.w);
    }
    EXPECT_EQ(corners.size(), 4u) << "no two pictures share a cell";
    // The fifth picture finds the first sheet full and takes the first corner of a second one.
    PictureSheets::Cell next = sheets.Take();
    EXPECT_NE(next.texture, first);
    EXPECT_EQ(sheets.sheetCount(), 2);
    EXPECT_FLOAT_EQ(next.viewport.x, 0);
    EXPECT_FLOAT_EQ(next.viewport.y, 0);
}

// Every point of the subject lies inside the view, the subject is centred, and the tightest
// point touches the margin: it fills the picture without being cut.
TEST(PictureFrameTest, TheSubjectFillsThePictureCentredWithinItsMargin) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        Vector3 look;
        // The angle is vertical and in degrees; the aspect is width over height.
        float fov, aspect;
    };
    auto box = [](const Vector3& centre, const Vector3& size) {
        std::vector<Vector3> corners;
        // Bits 0, 1 and 2 of i choose the side along x, y and z, so 0 to 7 give all eight corners:
        // i = 5 is +x, -y, +z.
        for (int i = 0; i < 8; ++i)
            corners.push_back(centre + size * 0.5f *
                                           Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
        return corners;
    };
    // Two equal slabs some 8000 units apart make one subject that is nearly all empty space.
    std::vector<Vector3> bend = box({0, 0, 0}, {8, 1, 8});
    for (const Vector3& p : box({120, 8000, 200}, {8, 1, 8})) bend.push_back(p);
    // The bike far out repeats the first shape and view near x = 20000, where neighbouring floats
    // are about 0.002 apart, so framing must not lose the subject to rounding.
    const Case cases[] = {
        {"a bike", box({0, 0.6f, 0}, {0.8f, 1.2f, 2.1f}), {-1, -0.22f, -0.62f}, 28, 1.6f},
        {"a bike far out",
         box({20000, 8000.5f, 0}, {0.8f, 1.2f, 2.1f}),
         {-1, -0.22f, -0.62f},
         28,
         1.6f},
        {"a course", box({40, 8000, -120}, {300, 30, 80}), {0, -0.8f, 0.6f}, 34, 0.79f},
        {"a tower", box({0, 0, 0}, {1, 10, 1}), {0, 0, 1}, 40, 2.5f},
        {"two far pieces", bend, {0.3f, -0.7f, 0.6f}, 34, 0.79f},
    };
    const float margin = 1.1f;
    for (const Case& c : cases) {
        const Quaternion rotation = Math::LookRotation(glm::normalize(c.look));
        const Vector3 at = PictureBooth::Frame(c.points, rotation, c.fov, c.aspect, margin);
        const Vector3 forward = rotation * Vec3::forward, right = rotation * Vec3::right,
                      up = rotation * Vec3::up;
        // Half the view's height and width at depth 1. Dividing by depth times these puts the
        // picture's edges at -1 and 1.
        const float tanV = std::tan(glm::radians(c.fov) * 0.5f), tanH = tanV * c.aspect;
        // Starting from 0, the middle of the picture, hides nothing: a subject wholly to the right
        // would give left 0 and fail the centring check.
        float left = 0, rightmost = 0, bottom = 0, top = 0;
        for (const Vector3& p : c.points) {
            const Vector3 v = p - at;
            const float depth = glm::dot(v, forward);
            // The depth divides below, and a negative one would flip the signs and make a point
            // behind the camera look well placed.
            ASSERT_GT(depth, 0) << c.what << ": in front of the camera";
            const float x = glm::dot(v, right) / (depth * tanH);
            const float y = glm::dot(v, up) / (depth * tanV);
            left = std::min(left, x);
            rightmost = std::max(rightmost, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
        // With a margin of 1.1 the subject may reach 1 / 1.1, about 0.909, of the way from the
        // middle to an edge; the small extra allows for rounding.
        const float limit = 1 / margin + 1e-4f;
        EXPECT_LE(std::max({-left, rightmost, -bottom, top}), limit) << c.what;
        // The wider span must come to 2 / 1.1, about 1.818 out of 2. A camera too far back would
        // pass the limit above but fail here.
        EXPECT_NEAR(std::max(rightmost - left, top - bottom), 2 / margin, 2e-3f)
            << c.what << ": no further back than it needs";
        // Exactly centred on the tighter axis; on the other, nearly (it centres the slack).
        EXPECT_NEAR(left + rightmost, 0, 0.03f) << c.what << ": centred across";
        EXPECT_NEAR(bottom + top, 0, 0.03f) << c.what << ": centred upwards";
    }
}

}  // namespace
