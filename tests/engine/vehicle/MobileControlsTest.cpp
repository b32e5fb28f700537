// The on-screen controls: buttons held by several fingers, the steering wheel and the stick,
// the set each mobile mode shows, switching at run time, and a bike that is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "RideFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/MobileControlsBuilder.h"
#include "engine/vehicle/OnScreenStick.h"
#include "engine/vehicle/SteeringWheel.h"
#include "engine/vehicle/TiltSensor.h"

using namespace engine;
using namespace engine::test;

namespace {

// A bike on a road ridden by the player's devices, and the on-screen controls built under a
// HUD's container on a 1280x720 screen, in Mobile mode. Frames are fed with touches the way
// the platform feeds them.
class Controls : public RideTest {
public:
    Controls() {
        ui = &engine->AddSystem<UiSystem>();
        ui->SetScreenSize({1280, 720});
        Road(200, 20);
        bike = &BikeBuilder::Build(Tuning("Vehicle_3"));
        BikeSettings::SetControlType(ControlType::Mobile);
        RectTransform& hud = UiBuilder::MakeCanvas("HUD").rectTransform();
        RectTransform& container = UiBuilder::Element(hud, "Controls");
        container.Stretch();
        controls = &MobileControlsBuilder::Build(container, bike);
        Frame();  // laid out
    }

    void Frame(const std::function<void()>& feed = {}) {
        Input::BeginFrame();
        if (feed) feed();
        engine->Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Hold(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += frame) Frame();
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
    static Vector2 Centre(Component& widget) {
        return widget.GetComponent<RectTransform>()->ScreenCenter();
    }
    const OnScreenControls& fed() { return bike->playerInput().onScreen(); }

    UiSystem* ui = nullptr;
    BikeController* bike = nullptr;
    MobileControls* controls = nullptr;
};

TEST_F(Controls, TwoFingersHoldTheGasAndASteeringButtonAtOnce) {
    const MobileControls::Parts& p = controls->parts();
    const Vector2 gas = Centre(*p.gas), right = Centre(*p.right);
    EXPECT_GT(gas.x, 640);    // the gas under the right thumb
    EXPECT_LT(right.x, 640);  // steering under the left
    EXPECT_LT(Centre(*p.brake).x, 640);

    Down(0, gas);
    Down(1, right);
    Hold(0.5f);
    EXPECT_TRUE(p.gas->IsHeld());
    EXPECT_TRUE(p.right->IsHeld());
    EXPECT_EQ(fed().throttle, 1);
    EXPECT_EQ(fed().steering, 1);
    EXPECT_EQ(bike->inputs().throttle, 1);
    EXPECT_EQ(bike->inputs().steering, 1);

    // A third finger on the left button as well: the two cancel, the gas stays.
    Down(2, Centre(*p.left));
    Hold(0.5f);
    EXPECT_EQ(fed().steering, 0);
    EXPECT_EQ(bike->inputs().steering, 0);
    EXPECT_EQ(bike->inputs().throttle, 1);

    Up(2, Centre(*p.left));
    Up(1, right);
    Hold(0.5f);
    EXPECT_EQ(bike->inputs().steering, 0);
    EXPECT_EQ(bike->inputs().throttle, 1);
    Up(0, gas);
    Hold(0.5f);
    EXPECT_EQ(fed().throttle, 0);
    EXPECT_EQ(bike->inputs().throttle, 0);

    // Brake, nitrous and handbrake answer too.
    Down(0, Centre(*p.brake));
    Down(1, Centre(*p.nitrous));
    Down(2, Centre(*p.handbrake));
    Hold(0.25f);
    EXPECT_EQ(fed().brake, 1);
    EXPECT_EQ(fed().boost, 1);
    EXPECT_EQ(fed().handbrake, 1);
    EXPECT_EQ(bike->inputs().brake, 1);
    EXPECT_EQ(bike->inputs().handbrake, 1);
}

// Which sets each mode shows; the controls follow the settings from one frame to the next,
// as a settings dialogue switches them during play.
struct ModeCase {
    const char* name;
    ControlType type;
    MobileControlMode mode;
    bool steerButtons, wheel, stick, pedals, actions;
};

class Modes : public Controls, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, ShowTheirOwnSet) {
    const ModeCase& c = GetParam();
    // From every other mode, so each switch is seen at run time.
    for (MobileControlMode from : {MobileControlMode::TouchScreen, MobileControlMode::Gyro,
                                   MobileControlMode::SteeringWheel, MobileControlMode::Joystick}) {
        BikeSettings::SetControlType(ControlType::Mobile);
        BikeSettings::SetMobileControlMode(from);
        Frame();
        BikeSettings::SetControlType(c.type);
        BikeSettings::SetMobileControlMode(c.mode);
        Frame();
        const MobileControls::Parts& p = controls->parts();
        EXPECT_EQ(p.steerButtons->activeSelf(), c.steerButtons) << c.name;
        EXPECT_EQ(p.wheelSet->activeSelf(), c.wheel) << c.name;
        EXPECT_EQ(p.stickSet->activeSelf(), c.stick) << c.name;
        EXPECT_EQ(p.pedals->activeSelf(), c.pedals) << c.name;
        EXPECT_EQ(p.actions->activeSelf(), c.actions) << c.name;
        EXPECT_EQ(controls->shown(), c.type == ControlType::Mobile);
        // What is shown can be reached by a tap; what is hidden cannot.
        EXPECT_EQ(ui->Reachable(p.gas->gameObject()), c.pedals) << c.name;
        EXPECT_EQ(ui->Reachable(p.wheel->gameObject()), c.wheel) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Modes,
    ::testing::Values(ModeCase{"TouchScreen", ControlType::Mobile, MobileControlMode::TouchScreen,
                               true, false, false, true, true},
                      ModeCase{"Gyro", ControlType::Mobile, MobileControlMode::Gyro, false, false,
                               false, true, true},
                      ModeCase{"SteeringWheel", ControlType::Mobile,
                               MobileControlMode::SteeringWheel, false, true, false, true, true},
                      ModeCase{"Joystick", ControlType::Mobile, MobileControlMode::Joystick, false,
                               false, true, false, true},
                      ModeCase{"Keyboard", ControlType::Keyboard, MobileControlMode::SteeringWheel,
                               false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controls, SwitchingAwayLetsGoOfWhatWasHeld) {
    const MobileControls::Parts& p = controls->parts();
    Down(0, Centre(*p.right));
    Down(1, Centre(*p.gas));
    Hold(0.3f);
    ASSERT_EQ(bike->inputs().steering, 1);
    // The steering buttons go with the touch-screen mode, though the finger stays down.
    BikeSettings::SetMobileControlMode(MobileControlMode::SteeringWheel);
    Hold(0.5f);
    EXPECT_FALSE(p.right->IsHeld());
    EXPECT_EQ(fed().steering, 0);
    EXPECT_EQ(bike->inputs().steering, 0);
    EXPECT_EQ(bike->inputs().throttle, 1);  // the gas is in both sets
    // Back to the keyboard: the controls vanish and the bike keeps nothing of them.
    BikeSettings::SetControlType(ControlType::Keyboard);
    Frame();
    EXPECT_EQ(fed().throttle, 0);
    BikeSettings::SetControlType(ControlType::Mobile);
    Hold(0.3f);
    EXPECT_EQ(bike->inputs().throttle, 0);  // the finger that held it went down elsewhere
    // So does a HUD that turns the controls off.
    Up(1, Centre(*p.gas));
    Down(1, Centre(*p.gas));
    Frame();
    ASSERT_EQ(fed().throttle, 1);
    controls->SetEnabled(false);
    Frame();
    EXPECT_EQ(fed().throttle, 0);
}

class Wheel : public Controls {
public:
    Wheel() {
        BikeSettings::SetMobileControlMode(MobileControlMode::SteeringWheel);
        Frame();
        wheel = controls->parts().wheel.TryGet();
        const Rect r = wheel->rectTransform().ScreenBounds();
        centre = {r.x + r.width / 2, r.y + r.height / 2};
        reach = r.width * 0.4f;
    }
    // A point on the wheel at the clock face's direction (degrees clockwise from 12).
    Vector2 At(float degrees) const {
        const float a = degrees * Math::Deg2Rad;
        return centre + Vector2(std::sin(a), std::cos(a)) * reach;
    }
    float RimTurn() const {
        // Clockwise on screen is a negative turn about the screen's normal.
        return -Math::DeltaAngle(0, wheel->rim->localEulerAngles().z);
    }
    SteeringWheel* wheel = nullptr;
    Vector2 centre{0, 0};
    float reach = 0;
};

TEST_F(Wheel, ItsAngleSteersAndItSpringsBack) {
    ASSERT_NE(wheel, nullptr);
    Down(0, At(0));
    for (float a = 10; a <= 90; a += 10) Move(0, At(a));
    EXPECT_NEAR(wheel->angle(), 90, 0.5f);
    EXPECT_NEAR(wheel->steering(), 90 / wheel->maxAngle, 0.01f);
    EXPECT_NEAR(RimTurn(), 90, 0.5f);
    Frames(2);
    EXPECT_NEAR(fed().steering, wheel->steering(), 1e-5f);
    EXPECT_NEAR(bike->inputs().steering, BikeInput::DeadZone(wheel->steering()), 1e-4f);

    // On past its stop it holds there; turning back answers at once.
    for (float a = 100; a <= 200; a += 10) Move(0, At(a));
    EXPECT_FLOAT_EQ(wheel->angle(), wheel->maxAngle);
    EXPECT_FLOAT_EQ(wheel->steering(), 1);
    for (float a = 190; a >= 150; a -= 10) Move(0, At(a));
    EXPECT_NEAR(wheel->angle(), wheel->maxAngle - 50, 0.5f);
    // A finger over the hub has no direction: the wheel holds still.
    Move(0, centre + Vector2(1, -2));
    EXPECT_NEAR(wheel->angle(), wheel->maxAngle - 50, 0.5f);

    // Let go: back to the middle within a fraction of a second, and the bike straightens.
    Up(0, centre);
    EXPECT_FALSE(wheel->isHeld());
    Hold(wheel->maxAngle / wheel->returnSpeed + 0.05f);
    EXPECT_EQ(wheel->angle(), 0);
    EXPECT_NEAR(RimTurn(), 0, 1e-3f);
    Hold(0.1f);
    EXPECT_EQ(fed().steering, 0);
    EXPECT_EQ(bike->inputs().steering, 0);

    // Turning left, with the gas held by the other thumb.
    Down(1, Centre(*controls->parts().gas));
    Down(0, At(0));
    for (float a = -10; a >= -60; a -= 10) Move(0, At(a));
    Hold(0.2f);
    EXPECT_NEAR(wheel->angle(), -60, 0.5f);
    EXPECT_LT(bike->inputs().steering, -0.2f);
    EXPECT_EQ(bike->inputs().throttle, 1);
    // A second finger landing on the wheel does not take it over.
    Down(2, At(90));
    Move(2, At(120));
    EXPECT_NEAR(wheel->angle(), -60, 0.5f);
}

TEST_F(Controls, TheStickSteersAndPushedUpOrPulledDownGivesGasOrBrake) {
    BikeSettings::SetMobileControlMode(MobileControlMode::Joystick);
    Frame();
    OnScreenStick& stick = *controls->parts().stick;
    const Rect r = stick.rectTransform().ScreenBounds();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const float radius = r.width / 2;
    Down(0, centre);
    Move(0, centre + Vector2(0, radius * 2));  // beyond the edge: full, no more
    Hold(0.1f);
    EXPECT_NEAR(stick.value().y, 1, 1e-4f);
    EXPECT_NEAR(fed().throttle, 1, 1e-4f);
    EXPECT_NEAR(bike->inputs().throttle, 1, 1e-4f);
    EXPECT_EQ(bike->inputs().steering, 0);
    Move(0, centre + Vector2(-radius * 0.6f, -radius * 0.6f));
    Hold(0.1f);
    EXPECT_NEAR(fed().steering, -0.6f, 1e-3f);
    EXPECT_NEAR(fed().brake, 0.6f, 1e-3f);
    EXPECT_EQ(fed().throttle, 0);
    EXPECT_LT(bike->inputs().steering, 0);
    EXPECT_GT(bike->inputs().brake, 0);
    // The knob shows where the thumb is.
    const Vector2 knob = controls->parts().stick->knob->ScreenCenter();
    EXPECT_NEAR(knob.x, centre.x - radius * 0.6f, 1);
    Up(0, centre);
    Frame();
    EXPECT_EQ(stick.value(), Vector2(0, 0));
    EXPECT_EQ(fed().brake, 0);
}

TEST_F(Controls, ABikeThatIsGoneIsHarmless) {
    const MobileControls::Parts& p = controls->parts();
    Down(0, Centre(*p.gas));
    Down(1, Centre(*p.right));
    Frames(3);
    Destroy(bike->gameObject());
    Frames(3);
    EXPECT_EQ(controls->bike(), nullptr);
    // The controls go on answering the fingers, feeding nothing.
    EXPECT_EQ(controls->controls().throttle, 1);
    for (MobileControlMode mode : {MobileControlMode::SteeringWheel, MobileControlMode::Gyro,
                                   MobileControlMode::Joystick, MobileControlMode::TouchScreen}) {
        BikeSettings::SetMobileControlMode(mode);
        Frames(2);
    }
    controls->SetEnabled(false);
    Frame();
    controls->SetBike(nullptr);
    controls->SetEnabled(true);
    Frames(2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Controls, AnotherBikeTakesOverAndTheLastOneLetsGo) {
    BikeController& next = BikeBuilder::Build(Tuning("Vehicle_1"), "Next");
    next.transform().SetPosition({5, 0, 0});
    Down(0, Centre(*controls->parts().gas));
    Frames(2);
    ASSERT_EQ(fed().throttle, 1);
    controls->SetBike(&next);
    Frames(2);
    EXPECT_EQ(fed().throttle, 0);
    EXPECT_EQ(next.playerInput().onScreen().throttle, 1);
}

TEST_F(Controls, TiltWithoutAnAccelerometerSteersNothing) {
    BikeSettings::SetMobileControlMode(MobileControlMode::Gyro);
    Hold(0.5f);
    if (controls->tiltSensor().isOpen()) GTEST_SKIP() << "this machine has an accelerometer";
    EXPECT_EQ(fed().tilt, 0);
    EXPECT_EQ(bike->inputs().steering, 0);
    // The gas still works in the tilt mode.
    Down(0, Centre(*controls->parts().gas));
    Hold(0.2f);
    EXPECT_EQ(bike->inputs().throttle, 1);
    EXPECT_TRUE(errors.empty());
}

struct TiltCase {
    const char* name;
    Vector3 reading;
    TiltSensor::Orientation orientation;
    float tilt;
};

class Tilt : public ::testing::TestWithParam<TiltCase> {};

// A reading of gravity (pointing away from the ground) turned clockwise by degrees from the
// screen's up, for a screen whose up and right are these device axes.
Vector3 Turned(float degrees, const Vector3& up, const Vector3& right) {
    const float a = degrees * Math::Deg2Rad;
    return 9.81f * (up * std::cos(a) - right * std::sin(a));
}

TEST_P(Tilt, TurningTheDeviceClockwiseSteersRight) {
    const TiltCase& c = GetParam();
    EXPECT_NEAR(TiltSensor::TiltFromReading(c.reading, c.orientation, 30), c.tilt, 1e-4f) << c.name;
}

using O = TiltSensor::Orientation;
const Vector3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Table, Tilt,
    ::testing::Values(TiltCase{"LandscapeLevel", Turned(0, kX, -kY), O::Landscape, 0},
                      TiltCase{"LandscapeRight", Turned(15, kX, -kY), O::Landscape, 0.5f},
                      TiltCase{"LandscapeLeft", Turned(-15, kX, -kY), O::Landscape, -0.5f},
                      TiltCase{"LandscapePastTheStop", Turned(70, kX, -kY), O::Landscape, 1},
                      TiltCase{"FlippedRight", Turned(15, -kX, kY), O::LandscapeFlipped, 0.5f},
                      TiltCase{"FlippedReadAsLandscape", Turned(15, -kX, kY), O::Landscape, -0.5f},
                      TiltCase{"PortraitRight", Turned(15, kY, kX), O::Portrait, 0.5f},
                      TiltCase{"PortraitFlippedLeft", Turned(-15, -kY, -kX), O::PortraitFlipped,
                               -0.5f},
                      TiltCase{"LyingFlat", 9.81f * kZ, O::Landscape, 0},
                      TiltCase{"FreeFall", Vector3(0.1f, 0.2f, 0), O::Landscape, 0},
                      TiltCase{"NotFinite", Vector3(std::nanf(""), 9.81f, 0), O::Landscape, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
