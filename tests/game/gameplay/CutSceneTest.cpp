/*
 * Follows a cut scene from being shown to its end, whether it is played out, skipped, switched off
 * or paused. The fixture's listeners write each event into the journal, and the tests compare that
 * journal's order and counts. Showing the object starts the timeline, and the timeline system then
 * advances it as frames run. The last tests cover collecting cameras from a container and a
 * mission starting its own intro.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/timeline/TimelineSystem.h"
#include "game/gameplay/CutScene.h"
#include "game/gameplay/Mission.h"
#include "tests/game/gameplay/MissionFixture.h"

using namespace engine;

namespace {

// A 5 s intro, inactive until something shows it, whose events go into the journal.
class CutSceneTest : public MissionTest {
protected:
    CutSceneTest() {
        // Without this system nothing would advance the timeline as frames pass, and the
        // played-through cases would never end.
        engine->AddSystem<TimelineSystem>();
        auto asset = std::make_shared<TimelineAsset>("Intro");
        asset->SetDuration(5);
        GameObject& o = GameObject::Create("Intro");
        // Kept inactive while the parts are added, so the listeners below are in place before the
        // start event can come.
        o.SetActive(false);
        director = &o.AddComponent<TimelinePlayer>(asset);
        cut = &o.AddComponent<CutScene>();
        cut->Events().onCutSceneStart.AddListener([this] { journal.push_back("start"); });
        cut->Events().onCutScenePause.AddListener([this] { journal.push_back("pause"); });
        cut->Events().onCutSceneEnded.AddListener([this] { journal.push_back("ended"); });
    }

    GameObject& Object() { return cut->gameObject(); }

    TimelinePlayer* director = nullptr;
    CutScene* cut = nullptr;
};

TEST_F(CutSceneTest, PlaysWhenFirstShownAndEndsAfterItsTimeline) {
    Object().SetActive(true);
    // The start event comes from within SetActive() itself, before any frame has run.
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    // The fixture never assigns the cut scene's director, so it must have found the player on its
    // own object.
    EXPECT_EQ(cut->director.TryGet(), director);
    RunFor(4.9);
    EXPECT_EQ(journal.size(), 1u);
    // 4.9 s falls short of the 5 s timeline, and 0.2 s more takes it to 5.1 s, just past the end.
    RunFor(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "ended"}));
}

// One way of ending the cut scene. The name becomes the test's suffix, so it must be unique and
// made of letters, digits or underscores.
struct EndCase {
    const char* name;
    bool disableOnComplete;
    TimelineWrapMode wrap;
    bool skip;  // else played through
};

class CutSceneEnd : public CutSceneTest, public ::testing::WithParamInterface<EndCase> {};

// Played through or skipped (a holding timeline too), the end event comes once and the
// object stays shown unless it is set to go.
TEST_P(CutSceneEnd, EndsOnceAndStaysShownUnlessToldOtherwise) {
    // The settings go in before the object is shown, because showing it starts play.
    const EndCase& c = GetParam();
    cut->disableOnComplete = c.disableOnComplete;
    director->wrapMode = c.wrap;
    Object().SetActive(true);
    Frames(30);
    if (c.skip) {
        cut->Skip();
        EXPECT_EQ(journal.back(), "ended") << "a skip ends the cut scene at once";
    } else {
        // With the 30 frames already run this goes past the 5 s duration, so a timeline that does
        // not hold has ended by itself.
        RunFor(5);
        if (c.wrap == TimelineWrapMode::Hold) {
            EXPECT_EQ(journal.back(), "start") << "a holding timeline waits for a skip";
            cut->Skip();
        }
    }
    // Extra frames give a late second end event the chance to show up in the count below.
    Frames(30);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ended"), 1);
    EXPECT_EQ(Object().activeSelf(), !c.disableOnComplete);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    // A skip after the end must be harmless: the count of end events stays at one.
    cut->Skip();  // nothing is playing any more
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ended"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CutSceneEnd,
    ::testing::Values(EndCase{"PlayedStaysShown", false, TimelineWrapMode::None, false},
                      EndCase{"PlayedGoes", true, TimelineWrapMode::None, false},
                      EndCase{"SkippedStaysShown", false, TimelineWrapMode::None, true},
                      EndCase{"SkippedGoes", true, TimelineWrapMode::None, true},
                      EndCase{"HoldingSkipped", false, TimelineWrapMode::Hold, true},
                      EndCase{"HoldingPlayedThenSkipped", true, TimelineWrapMode::Hold, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutSceneTest, SwitchedOffWhilePlayingItEndsOnceAndStaysOff) {
    Object().SetActive(true);
    Frames(10);
    // Hiding the object counts as an end, so whoever waits for the end event is not left hanging.
    Object().SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "ended"}));
    EXPECT_FALSE(Object().activeSelf());
}

TEST_F(CutSceneTest, PausingRaisesItsEvent) {
    Object().SetActive(true);
    director->Pause();
    // Resuming raises the start event again, so a listener to it must cope with more than one call
    // per showing.
    cut->Play();
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "pause", "start"}));
}

TEST_F(CutSceneTest, TheCamerasAreCollectedFromTheirContainerWhenTheListIsEmpty) {
    GameObject& container = GameObject::Create("Cameras", &cut->transform());
    VirtualCamera& one =
        GameObject::Create("One", &container.transform()).AddComponent<VirtualCamera>();
    GameObject& offObject = GameObject::Create("Off", &container.transform());
    VirtualCamera& off = offObject.AddComponent<VirtualCamera>();
    // An inactive camera must be collected too, and in child order, which makes it entry 1.
    offObject.SetActive(false);
    cut->vCamsContainer = container.transform();
    ASSERT_EQ(cut->VCams().size(), 2u);
    EXPECT_EQ(cut->VCams()[0].TryGet(), &one);
    EXPECT_EQ(cut->VCams()[1].TryGet(), &off);

    // A list already given is kept.
    cut->SetVCams({&off});
    // The container still holds two cameras, so a size of one means it was not read again.
    EXPECT_EQ(cut->VCams().size(), 1u);
}

TEST_F(CutSceneTest, AMissionsIntroHooksTheDriverAndPlays) {
    Mission& mission = BuildMission();
    // Parented before the mission wakes, so that the mission can find the cut scene among its
    // children.
    Object().transform().SetParent(&mission.transform());
    Wake(mission);
    ASSERT_EQ(mission.GetCutScene(), cut);
    int starts = 0, ends = 0;
    mission.InitCutScene([&] { ++starts; }, [&] { ++ends; });
    EXPECT_TRUE(Object().activeSelf());
    // InitCutScene() hooks the callbacks before it shows the object; hooked afterwards, the start
    // event would already have gone by.
    EXPECT_EQ(starts, 1);
    Frames(5);
    mission.GetCutScene()->Skip();
    EXPECT_EQ(ends, 1);
}

}  // namespace
