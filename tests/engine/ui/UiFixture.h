#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace engine::test {

// A headless engine with the UI system on a 1280x720 screen, and frames fed with input the
// way the platform (or a script) feeds it.
class UiTest : public EngineTest {
public:
    UiTest() {
        Input::Reset();
        ui = &engine->AddSystem<UiSystem>();
        ui->SetScreenSize({1280, 720});
    }
    ~UiTest() override { Input::Reset(); }

    // One frame; feed runs after the input's new frame has begun, as the platform's does.
    void Frame(const std::function<void()>& feed = {}) {
        Input::BeginFrame();
        if (feed) feed();
        engine->Step();
    }
    void Down(int finger, const Vector2& at) {
        Frame([&] { Input::TouchDown(finger, at); });
    }
    void Move(int finger, const Vector2& at) {
        Frame([&] { Input::TouchMove(finger, at); });
    }
    void Up(int finger, const Vector2& at) {
        Frame([&] { Input::TouchUp(finger, at); });
    }
    void Tap(const Vector2& at) {
        Down(0, at);
        Up(0, at);
    }

    static RectTransform& Root(int order = 0) {
        return UiBuilder::MakeCanvas("Canvas", order).rectTransform();
    }
    // A white image placed at a point of its parent.
    static Image& Box(RectTransform& parent, std::string name, const Vector2& anchor,
                      const Vector2& position, const Vector2& size) {
        RectTransform& r = UiBuilder::Element(parent, std::move(name));
        r.Place(anchor, position, size);
        return r.gameObject().AddComponent<Image>();
    }
    static Button& ButtonAt(RectTransform& parent, std::string name, const Vector2& anchor,
                            const Vector2& position, const Vector2& size, int* clicks = nullptr) {
        Image& image = Box(parent, std::move(name), anchor, position, size);
        Button& b = image.gameObject().AddComponent<Button>();
        if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    UiSystem* ui = nullptr;
};

}  // namespace engine::test
