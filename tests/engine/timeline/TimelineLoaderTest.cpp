/*
 * Feeds timeline descriptions written as JSON text to the loader and checks what comes out. A good
 * description must give an asset whose tracks have the right types, order and values, with
 * defaults where the text is silent. A faulty one must give no asset and leave a message in the
 * fixture's log that names the place of the fault. The text goes through the parser and a reader
 * before the loader sees it, so the tests of faults cover the whole path except reading from disk,
 * which the last test touches with a file that does not exist.
 */
#include <string>

#include "engine/platform/JsonReader.h"
#include "engine/platform/Resources.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/CameraShotTrack.h"
#include "engine/timeline/LetterboxTrack.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineLoader.h"
#include "engine/timeline/TransformTrack.h"
#include "tests/support/EngineFixture.h"

namespace engine::test {
namespace {

class TimelineLoaderTest : public EngineTest {
protected:
    // The path goes both to the parser and to the reader, whose messages begin with it. The last
    // argument is the name an asset gets when its JSON has none.
    std::shared_ptr<TimelineAsset> FromText(const std::string& text) {
        return TimelineLoader::FromJson(
            JsonReader(Resources::Parse(text, "Timelines/Test.json"), "Timelines/Test.json"),
            "Test");
    }
};

TEST_F(TimelineLoaderTest, EveryKindOfTrackLoads) {
    auto asset = FromText(R"({
        "name": "Intro",
        "duration": 9,
        "tracks": [
            {"type": "Activation", "name": "Props", "binding": "Props/Gate",
             "postPlayback": "LeaveAsIs", "clips": [{"start": 1, "duration": 2}]},
            {"type": "Transform", "binding": "Drone", "worldSpace": true,
             "position": [{"time": 0, "value": [0, 5, 0]},
                          {"time": 2, "value": [10, 5, 0], "ease": "EaseInOut"}],
             "rotation": [{"time": 0, "euler": [0, 90, 0]}],
             "scale": [{"time": 1, "value": [2, 2, 2]}]},
            {"type": "CameraShot", "shots": [{"camera": "Cameras/Dolly", "start": 0,
                                             "duration": 4, "easeIn": 0.5}]},
            {"type": "Signal", "muted": true, "signals": [{"time": 2, "name": "Boom"}]},
            {"type": "Letterbox", "clips": [{"start": 0, "duration": 6}]}
        ]})");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name(), "Intro");
    EXPECT_DOUBLE_EQ(asset->duration(), 9);
    // ASSERT, not EXPECT: the lines below index the tracks by position, and must not run if one is
    // missing.
    ASSERT_EQ(asset->tracks().size(), 5u);

    // The cast gives null for a track of another type, so the assertion after it checks the type
    // and also guards the member accesses that follow.
    auto* props = dynamic_cast<ActivationTrack*>(asset->tracks()[0].get());
    ASSERT_TRUE(props);
    EXPECT_EQ(props->binding, "Props/Gate");
    EXPECT_EQ(props->postPlayback, ActivationTrack::PostPlayback::LeaveAsIs);
    // A clip is given by start and duration, so its end is 1 + 2 = 3.
    EXPECT_DOUBLE_EQ(props->clips()[0].end(), 3);

    auto* drone = dynamic_cast<TransformTrack*>(asset->tracks()[1].get());
    ASSERT_TRUE(drone);
    // The second track has no name in the JSON, so it is named by its position counted from 1.
    EXPECT_EQ(drone->name, "Track 2");
    EXPECT_TRUE(drone->worldSpace);
    // Time 1 is half way between the keys at 0 and 2, where the ease in and out has covered half
    // the distance, so x goes from 0 to 5.
    EXPECT_NEAR(drone->PositionAt(1)->x, 5, 1e-4f);
    EXPECT_NEAR(Math::EulerAngles(*drone->RotationAt(0)).y, 90, 1e-3f);
    // The first scale key is at time 1. Asking for an earlier time gives that key's value, not a
    // scale of 1.
    EXPECT_FLOAT_EQ(drone->ScaleAt(0)->x, 2);

    auto* shots = dynamic_cast<CameraShotTrack*>(asset->tracks()[2].get());
    ASSERT_TRUE(shots);
    EXPECT_EQ(shots->shots()[0].camera, "Cameras/Dolly");
    EXPECT_DOUBLE_EQ(shots->shots()[0].easeIn, 0.5);
    EXPECT_TRUE(asset->tracks()[3]->muted);
    EXPECT_TRUE(dynamic_cast<LetterboxTrack*>(asset->tracks()[4].get()));

    // Without a duration, the timeline lasts until its last track ends.
    auto open =
        FromText(R"({"tracks": [{"type": "Signal", "signals": [{"time": 4, "name": "x"}]}]})");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->name(), "Test");
    EXPECT_DOUBLE_EQ(open->duration(), 4);
}

TEST_F(TimelineLoaderTest, FaultsLoadNothingAndSayWhere) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // Each expected text is a fragment of the message. Places are paths into the JSON with indices
    // from 0, so "/tracks/0/position/1" is the second position key of the first track, the one
    // that repeats a time.
    const Case cases[] = {
        {R"({"tracks": [{"type": "Dance"}]})", "Timelines/Test.json: /tracks/0/type"},
        {R"({"tracks": [{"type": "Activation", "clips": [{"start": 0, "duration": -1}]}]})",
         "/tracks/0/clips/0: a clip's duration must be 0 or more"},
        {R"({"tracks": [{"type": "Transform", "position": [{"time": 1, "value": [0, 0, 0]},
             {"time": 1, "value": [1, 1, 1]}]}]})",
         "/tracks/0/position/1: two keys of one channel at the same time"},
        {R"({"tracks": [{"type": "Transform", "scale": [{"time": 0, "value": [1, 2]}]}]})",
         "/tracks/0/scale/0/value: expected three numbers"},
        {R"({"tracks": [{"type": "CameraShot", "shots": [{"start": 0, "duration": 1}]}]})",
         "/tracks/0/shots/0/camera"},
        {R"({"tracks": [{"type": "Signal", "signals": [{"time": -2, "name": "x"}]}]})",
         "/tracks/0/signals/0: a signal's time must be 0 or more"},
        {R"({"tracks": [{"type": "Transform", "position": [{"time": 0, "value": [0, 0, 0],
             "ease": "Bouncy"}]}]})",
         "/tracks/0/position/0/ease"},
        {R"({"duration": -3, "tracks": []})", "/duration: must be 0 or more"},
        {R"({"name": "No tracks"})", "/tracks"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, or a message left by an earlier one could satisfy the
        // check.
        log.clear();
        EXPECT_FALSE(FromText(c.json)) << c.json;
        EXPECT_TRUE(Logged(c.logged)) << c.logged << "\nlogged: " << (log.empty() ? "" : log[0]);
    }
}

// The loader goes on after a bad track. Both faults, an unknown type and a negative start, must be
// logged by the same load, though no asset comes of it.
TEST_F(TimelineLoaderTest, OneFaultDoesNotHideTheNext) {
    EXPECT_FALSE(FromText(R"({"tracks": [{"type": "Nope"},
        {"type": "Activation", "clips": [{"start": -1, "duration": 1}]}]})"));
    EXPECT_TRUE(Logged("/tracks/0/type"));
    EXPECT_TRUE(Logged("/tracks/1/clips/0: a clip's start must be a time of 0 or more"));
}

TEST_F(TimelineLoaderTest, AMissingFileLoadsNothing) {
    EXPECT_FALSE(TimelineLoader::Load("Timelines/DoesNotExist"));
    EXPECT_TRUE(Logged("Timelines/DoesNotExist"));
}

}  // namespace
}  // namespace engine::test
