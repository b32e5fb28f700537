#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OffscreenWindow.h"

namespace engine::test {

// One small offscreen window and renderer for the whole test binary (a GL context per
// test would cost more than the tests), and a fresh engine for every test.
class RenderTest : public EngineTest {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // CTest runs each case in its own process: every case makes sure the context exists.
    explicit RenderTest(bool gles = false) : gles_(gles) { SharedRenderer(gles); }

    static Window& SharedWindow(bool gles = false) {
        std::string error;
        std::shared_ptr<Window> window = SharedOffscreenWindow(error, kWidth, kHeight, gles);
        if (!window) ADD_FAILURE() << error;
        return *window;
    }
    static Renderer& SharedRenderer(bool gles = false) {
        static std::unique_ptr<Renderer> renderer = [gles] {
            SharedWindow(gles);
            return std::make_unique<Renderer>(gles);
        }();
        return *renderer;
    }

    // A frame through the whole renderer, read back.
    PixelImage Render() {
        Renderer& r = SharedRenderer(gles_);
        r.RenderFrame(kWidth, kHeight, 1.0f, 1.0f / 60);
        return Screenshot::Capture(kWidth, kHeight);
    }

    // x, y from the bottom-left, as the screen counts.
    static Vector4 Pixel(const PixelImage& image, int x, int y) {
        std::size_t i =
            (std::size_t(image.height - 1 - y) * std::size_t(image.width) + std::size_t(x)) * 4;
        return Vector4(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2],
                       image.pixels[i + 3]) /
               255.0f;
    }

    Camera& MakeCamera(const Vector3& at, const Vector3& euler = {0, 0, 0}) {
        GameObject& o = GameObject::Create("Camera");
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles(euler);
        Camera& c = o.AddComponent<Camera>();
        c.clearFlags = CameraClear::SolidColor;
        c.backgroundColor = Colors::Hex(0x000040);
        return c;
    }

private:
    bool gles_;
};

}  // namespace engine::test
