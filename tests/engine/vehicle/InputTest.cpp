// The input-mapping layer (keys, gamepads and on-screen controls into one BikeControl) and
// whose inputs the controller rides on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RideFixture.h"
#include "engine/platform/Input.h"
#include "engine/vehicle/BikeInput.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Feeds simulated keys, pad axes and on-screen values in, then checks the BikeControl that comes
// out. The first tests call BikeInput directly, one read per frame, in every control type and
// mobile mode. The last two spawn a bike and check what its controller ends up using. Device state
// and settings are static and outlive a test, while ramp progress lives in the BikeInput, so each
// expectation depends on the reads made before it. Ramps scale with the frame time, so the
// expected values are multiples of this step.
constexpr float kFrame = 1.0f / 60;

class Mapping : public ::testing::Test {
public:
    // Cleared before and after, because a key left down or a mode left set would otherwise carry
    // into the next test in the process.
    Mapping() {
        Input::Reset();
        BikeSettings::Reset();
    }
    ~Mapping() override {
        Input::Reset();
        BikeSettings::Reset();
    }
    // Reads once per frame and returns only the last result, so ramps advance as they would in
    // play. The small margin stops rounding in the summed time from adding a frame: Hold(kFrame)
    // is exactly one read. A duration of zero reads nothing and returns a default control.
    BikeControl Hold(float seconds) {
        BikeControl c;
        for (float t = 0; t < seconds - 1e-6f; t += kFrame) c = input.Read(kFrame);
        return c;
    }
    // Keeps its ramps from one read to the next, even across Input::Reset(), which only lets go of
    // the devices.
    BikeInput input;
};

// The name becomes the test's suffix, so it has to be unique in the table and made of identifier
// characters.
struct ModeCase {
    const char* name;
    ControlType type;
    MobileControlMode mode;
};

class EveryMode : public Mapping, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EveryMode, KeyboardAndGamepadAlwaysRide) {
    BikeSettings::SetControlType(GetParam().type);
    BikeSettings::SetMobileControlMode(GetParam().mode);

    Input::SetKey(Key::W, true);
    Input::SetKey(Key::D, true);
    Input::SetKey(Key::Space, true);
    Input::SetKey(Key::LeftShift, true);
    // Half a second is ample: steering gains 4 a second and is full after 0.25 s, throttle gains 8
    // a second and is full after 0.125 s.
    EXPECT_EQ(Hold(0.5f), (BikeControl{.throttle = 1, .steering = 1, .handbrake = 1, .boost = 1}));
    Input::Reset();
    Input::SetKey(Key::Down, true);
    Input::SetKey(Key::Left, true);
    // Steering has 2 units to cross at 4 a second, which takes 0.5 s of the 0.75 s.
    EXPECT_EQ(Hold(0.75f), (BikeControl{.brake = 1, .steering = -1}));  // across from full right
    Input::Reset();

    Input::GamepadAdded(3, "pad");
    Input::SetGamepadAxis(3, GamepadAxis::RightTrigger, 0.7f);
    Input::SetGamepadAxis(3, GamepadAxis::LeftX, -1);
    Input::SetGamepadButton(3, GamepadButton::A, true);
    // A single frame is enough because pad axes are not ramped. The trigger's 0.7 also arrives
    // unscaled, with no dead zone taken off.
    const BikeControl pad = Hold(kFrame);
    EXPECT_FLOAT_EQ(pad.throttle, 0.7f);
    EXPECT_FLOAT_EQ(pad.steering, -1);
    EXPECT_EQ(pad.boost, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryMode,
    ::testing::Values(ModeCase{"Keyboard", ControlType::Keyboard, MobileControlMode::TouchScreen},
                      ModeCase{"TouchScreen", ControlType::Mobile, MobileControlMode::TouchScreen},
                      ModeCase{"Gyro", ControlType::Mobile, MobileControlMode::Gyro},
                      ModeCase{"SteeringWheel", ControlType::Mobile,
                               MobileControlMode::SteeringWheel},
                      ModeCase{"Joystick", ControlType::Mobile, MobileControlMode::Joystick}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mapping, KeysRampSoATapIsATouch) {
    Input::SetKey(Key::Right, true);
    EXPECT_NEAR(input.Read(kFrame).steering, 4 * kFrame, 1e-5f);
    // Six more frames after the first make seven: 4 * 7/60, about 0.47.
    EXPECT_NEAR(Hold(0.1f).steering, 4 * (kFrame + 0.1f), 1e-3f);
    Input::SetKey(Key::Up, true);
    EXPECT_NEAR(input.Read(kFrame).throttle, 8 * kFrame, 1e-5f);
    // Let go: back to the middle at the same rate, not at once.
    Input::Reset();
    // Steering had climbed for eight frames to about 0.53, which takes about 0.13 s to fall back,
    // so it stops at 0 without overshooting.
    const float before = Hold(0.25f).steering;
    EXPECT_EQ(before, 0);
    Input::SetKey(Key::Right, true);
    Hold(0.5f);
    Input::SetKey(Key::Right, false);
    EXPECT_NEAR(input.Read(kFrame).steering, 1 - 4 * kFrame, 1e-5f);
    // Control taken away: nothing ramps on afterwards.
    input.Release();
    // Without the release this read would still give about 0.87, one more step down from 0.93.
    EXPECT_EQ(input.Read(kFrame).steering, 0);
}

TEST_F(Mapping, AnalogueInputsHaveADeadZone) {
    EXPECT_EQ(BikeInput::DeadZone(0.1f), 0);
    EXPECT_EQ(BikeInput::DeadZone(-0.149f), 0);
    // The range beyond 0.15 is stretched back to 0..1, so there is no jump at the edge: (0.575 -
    // 0.15) / 0.85 = 0.5. Larger inputs such as 3 are clamped to 1.
    EXPECT_NEAR(BikeInput::DeadZone(0.575f), 0.5f, 1e-5f);
    EXPECT_NEAR(BikeInput::DeadZone(-1), -1, 1e-6f);
    EXPECT_NEAR(BikeInput::DeadZone(3), 1, 1e-6f);
    Input::GamepadAdded(1, "pad");
    Input::SetGamepadAxis(1, GamepadAxis::LeftX, 0.1f);  // a resting stick drifts a little
    EXPECT_EQ(input.Read(kFrame).steering, 0);
}

// Fields left out of the controls or the expected result are zero, so a row also checks that
// nothing else is pressed.
struct OnScreenCase {
    const char* name;
    MobileControlMode mode;
    OnScreenControls controls;
    BikeControl expected;  // after half a second
};

class OnScreen : public Mapping, public ::testing::WithParamInterface<OnScreenCase> {};

TEST_P(OnScreen, TheMobileModeReadsItsOwnControls) {
    const OnScreenCase& c = GetParam();
    BikeSettings::SetMobileControlMode(c.mode);
    input.SetOnScreen(c.controls);
    // With the keyboard control type the on-screen controls are not read at all.
    EXPECT_EQ(Hold(0.5f), BikeControl{});
    // The on-screen values were set once, before this switch, and are kept until the mode lets
    // them be read.
    BikeSettings::SetControlType(ControlType::Mobile);
    const BikeControl got = Hold(0.5f);
    EXPECT_NEAR(got.throttle, c.expected.throttle, 1e-4f);
    EXPECT_NEAR(got.brake, c.expected.brake, 1e-4f);
    EXPECT_NEAR(got.steering, c.expected.steering, 1e-4f);
    EXPECT_EQ(got.handbrake, c.expected.handbrake);
    EXPECT_EQ(got.boost, c.expected.boost);
}

// A button counts as pressed from half way: a brake of 0.5 gives 1, steering of 0.4 gives 0.
// Wheel, tilt and stick are analogue and pass the dead zone instead, so 0.575 becomes 0.5 and the
// stick's 0.1 becomes 0. The Gyro row sets steering to 1 as well, to show that only tilt steers
// there.
INSTANTIATE_TEST_SUITE_P(
    Table, OnScreen,
    ::testing::Values(
        // Buttons: the steering buttons press fully (and ramp), tilt is ignored.
        OnScreenCase{"TouchScreen",
                     MobileControlMode::TouchScreen,
                     {.throttle = 1, .steering = -1, .boost = 1, .tilt = 1},
                     {.throttle = 1, .steering = -1, .boost = 1}},
        OnScreenCase{"TouchScreenHalfPressIsAPress",
                     MobileControlMode::TouchScreen,
                     {.brake = 0.5f, .steering = 0.4f, .handbrake = 1},
                     {.brake = 1, .handbrake = 1}},
        OnScreenCase{"SteeringWheel",
                     MobileControlMode::SteeringWheel,
                     {.throttle = 1, .steering = 0.575f},
                     {.throttle = 1, .steering = 0.5f}},
        OnScreenCase{"Gyro",
                     MobileControlMode::Gyro,
                     {.brake = 1, .steering = 1, .tilt = -0.575f},
                     {.brake = 1, .steering = -0.5f}},
        OnScreenCase{"Joystick",
                     MobileControlMode::Joystick,
                     {.throttle = 0.575f, .steering = 0.1f},
                     {.throttle = 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mapping, TheGamepadStickRidesTheJoystickMode) {
    Input::GamepadAdded(2, "pad");
    Input::SetGamepadAxis(2, GamepadAxis::LeftY, 1);
    EXPECT_EQ(Hold(kFrame).throttle, 0);  // pushing the stick is no throttle elsewhere
    BikeSettings::SetControlType(ControlType::Mobile);
    BikeSettings::SetMobileControlMode(MobileControlMode::Joystick);
    EXPECT_EQ(Hold(kFrame).throttle, 1);
    Input::SetGamepadAxis(2, GamepadAxis::LeftY, -1);
    // One frame swaps full throttle for full brake, as the stick is not ramped.
    EXPECT_EQ(Hold(kFrame), (BikeControl{.brake = 1}));
}

TEST_F(Mapping, OnScreenValuesThatAreNotNumbersAreRefused) {
    LogCapture capture;
    input.SetOnScreen({.throttle = 1});
    input.SetOnScreen({.steering = std::numeric_limits<float>::quiet_NaN()});
    input.SetOnScreen({.tilt = std::numeric_limits<float>::infinity()});
    EXPECT_EQ(capture.ErrorsWith({"BikeInput.SetOnScreen", "not finite"}), 2);
    // A refused call changes nothing at all: its unset throttle of 0 does not replace the 1 stored
    // earlier.
    EXPECT_EQ(input.onScreen().throttle, 1);
    EXPECT_EQ(input.onScreen().steering, 0);
}

// Whose inputs ride the bike, first match wins: the ending drift, external input, no
// control, the player's devices.
TEST_F(RideTest, TheControllerPicksWhoseInputsRide) {
    Road(200);
    BikeController& bike = Spawn(Tuning("Vehicle_1"));
    bike.SetExternalInput(false);
    // W stays down to the end of the test, so any step that reads no throttle shows another source
    // has won.
    Input::SetKey(Key::W, true);
    RunFor(0.5);
    EXPECT_EQ(bike.inputs().throttle, 1);  // the player

    bike.SetCanControl(false);
    Frames(1);
    EXPECT_EQ(bike.inputs(), BikeControl{});
    bike.SetCanControl(true);
    Frames(1);
    EXPECT_NEAR(bike.inputs().throttle, 8 * frame, 1e-4f);  // ramping up again from nothing

    bike.SetExternalControl({.brake = 0.5f, .steering = -0.25f});
    bike.SetExternalInput(true);
    Frames(1);
    EXPECT_EQ(bike.inputs(), (BikeControl{.brake = 0.5f, .steering = -0.25f}));
    bike.SetCanControl(false);  // external input rides even without control
    Frames(1);
    EXPECT_EQ(bike.inputs().brake, 0.5f);

    bike.SetPauseMainInput(true);
    Frames(1);
    // The ending drift wins although external input is on and control is off; full steering and
    // handbrake come at once, without a ramp.
    EXPECT_EQ(bike.inputs(), (BikeControl{.steering = 1, .handbrake = 1}));
    bike.SetPauseMainInput(false);
    Frames(1);
    // The external control was kept during the drift and applies again on the next frame.
    EXPECT_EQ(bike.inputs().brake, 0.5f);
}

TEST_F(RideTest, ExternalControlThatIsNotANumberIsRefused) {
    Road(200);
    BikeController& bike = Spawn(Tuning("Vehicle_1"));
    bike.SetExternalControl({.throttle = 0.5f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bike.SetExternalControl({.throttle = nan});
    bike.SetExternalControl({.steering = std::numeric_limits<float>::infinity()});
    EXPECT_EQ(ErrorsWith("refused a control that is not finite"), 2);
    EXPECT_EQ(bike.externalControl(), (BikeControl{.throttle = 0.5f}));
    // Out-of-range values are clamped into range, not refused.
    bike.SetExternalControl({.throttle = 3, .brake = -1, .steering = -7, .boost = 2});
    EXPECT_EQ(bike.externalControl(), (BikeControl{.throttle = 1, .steering = -1, .boost = 1}));
    Ride(bike, bike.externalControl(), 1);
    EXPECT_TRUE(std::isfinite(bike.body()->position().x));
}

}  // namespace
