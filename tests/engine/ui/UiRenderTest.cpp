// The UI's quads through the real 2D batch on a GL 3.3 core context (SDL's offscreen
// driver, one context for the binary): colours, grey locked cards, clipping, text, and a
// canvas drawn in one call. Pixels are read with glReadPixels here, because the renderer's
// own picture type shares its name with the UI's Image.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/Window.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMaterial.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/OffscreenWindow.h"

namespace engine {
namespace {

constexpr int W = 160, H = 120;

// The window and renderer every test of the binary shares.
Renderer& SharedRenderer() {
    std::string error;
    if (!test::SharedOffscreenWindow(error, W, H)) ADD_FAILURE() << error;
    static std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(false);
    return *renderer;
}

struct Pixels {
    std::vector<std::uint8_t> rgba;  // bottom row first, as GL reads them
    Vector4 At(int x, int y) const {
        const std::size_t i = (std::size_t(y) * W + std::size_t(x)) * 4;
        return Vector4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
    }
};

class UiRenderTest : public test::UiTest {
protected:
    UiRenderTest() {
        SharedRenderer();
        ui->SetScreenSize({float(W), float(H)});
        root = &Root();
        // A canvas the size of this small window, so units are pixels.
        root->GetComponent<Canvas>()->referenceResolution = {float(W), float(H)};
    }
    // A frame of the engine (layout and the UI's quads), then the scene and the quads drawn.
    Pixels Draw() {
        Frame();
        Renderer& r = SharedRenderer();
        r.RenderFrame(W, H, 1, 1.0f / 60);
        Batch2D& batch = r.batch();
        batch.Begin(W, H);
        UiAtlas::Shared().Upload();
        ui->drawList().Submit(batch);
        batch.End();
        Pixels p;
        p.rgba.resize(std::size_t(W) * H * 4);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
        return p;
    }
    static bool Near(const Vector4& a, const Vector4& b, float tolerance = 0.03f) {
        return glm::all(glm::lessThanEqual(glm::abs(Vector3(a) - Vector3(b)), Vector3(tolerance)));
    }
    RectTransform* root = nullptr;
};

TEST_F(UiRenderTest, PanelsAreDrawnOverTheSceneWhereTheyBelong) {
    Image& red = Box(*root, "Red", {0, 0}, {10, 10}, {60, 40});
    red.color = Colors::Hex(0xff0000);
    Image& locked = Box(*root, "Locked", {0, 0}, {90, 10}, {60, 40});
    locked.color = Colors::Hex(0xff0000);
    locked.material = UiMaterial::Grayscale();
    const Pixels picture = Draw();
    EXPECT_TRUE(Near(picture.At(40, 30), Colors::Hex(0xff0000))) << "inside the panel";
    EXPECT_TRUE(Near(picture.At(5, 5), Colors::black)) << "beside it, the scene (black)";
    // Grey, at the red's brightness, darkened by the material.
    const float grey = 0.299f * 0.8f;
    EXPECT_TRUE(Near(picture.At(120, 30), Vector4(grey, grey, grey, 1), 0.02f));
}

TEST_F(UiRenderTest, MasksClipWhatTheyHold) {
    RectTransform& window = UiBuilder::Element(*root, "Window");
    window.Place({0, 0}, {20, 20}, {40, 40});
    window.gameObject().AddComponent<RectMask>();
    Image& big = Box(window, "Big", {0, 0}, {0, 0}, {120, 80});
    big.color = Colors::Hex(0x00ff00);
    const Pixels picture = Draw();
    EXPECT_TRUE(Near(picture.At(30, 30), Colors::Hex(0x00ff00)));
    EXPECT_TRUE(Near(picture.At(80, 30), Colors::black)) << "cut off at the mask's edge";
}

TEST_F(UiRenderTest, TextShowsAndACanvasIsOneDrawCall) {
    for (int i = 0; i < 6; ++i) {
        Image& tile = Box(*root, "Tile", {0, 1}, {4 + float(i) * 26, -4}, {22, 22});
        tile.color = Colors::Hex(0x2f78ff);
    }
    RectTransform& r = UiBuilder::Element(*root, "Label");
    r.Place({0, 0}, {0, 0}, {float(W), 60});
    Text& label = r.gameObject().AddComponent<Text>();
    label.fontSize = 40;
    label.bold = true;
    label.SetText("SKY");
    const Pixels picture = Draw();
    int bright = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < W; ++x) bright += picture.At(x, y).r > 0.8f;
    EXPECT_GT(bright, 150) << "the letters' pixels";
    EXPECT_LT(bright, W * 60 / 2) << "and not a filled box";
    EXPECT_EQ(SharedRenderer().stats().drawCalls, 1);
}

}  // namespace
}  // namespace engine
