// The rider figure: built on the humanoid joints with its animator, dressed head to foot
// and standing on its soles, shown and hidden as a whole by its one renderer component,
// drawn from shared meshes and materials, and answering the get-on clip's calls through
// the registration table the game fills.
#include <algorithm>
#include <set>

#include "AnimFixture.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/FigureAssets.h"
#include "engine/anim/FigureRenderer.h"
#include "engine/anim/RiderBuilder.h"
#include "engine/core/Bindings.h"
#include "engine/core/Templates.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

using namespace engine;
using engine::test::AnimTest;

namespace {

// The renderers of one figure that the renderer would draw this frame.
int Drawn(const GameObject& figure) {
    // The list is filtered by ancestry alone, with no look at a flag, so a hidden part has to
    // leave the renderer list for this count to fall.
    int n = 0;
    for (const MeshRenderer* r : RenderWorld::Get().renderers.items())
        n += r->transform().IsChildOf(figure.transform());
    return n;
}

// The figure's extent in the world, from its parts' meshes.
Bounds Extent(const FigureRenderer& figure) {
    // The fresh box must count as empty. If it held the origin, the test that stands the figure at
    // y = 2 would find its lowest point at 0.
    Bounds all;
    for (const FigureRenderer::Part& part : figure.parts())
        all.Encapsulate(part.renderer->mesh->bounds().Transformed(
            part.renderer->transform().localToWorldMatrix()));
    return all;
}

// Members are initialised in the order they are declared, after the AnimTest base, so root must
// stay above the two references looked up through it. BuildRider has to leave both components on
// the root itself.
struct Rider : AnimTest {
    GameObject& root = BuildRider(nullptr, RiderLook::RedWhite());
    FigureRenderer& figure = *root.GetComponent<FigureRenderer>();
    HumanoidSkeleton& skeleton = *root.GetComponent<HumanoidSkeleton>();
};

TEST_F(Rider, IsTheHumanoidJointsWithItsAnimatorAndAPartOnEveryJoint) {
    Animator* animator = root.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->controller());
    EXPECT_EQ(animator->controller()->name(), "Idle");
    Frames(1);
    EXPECT_TRUE(animator->isHuman());
    // Several parts may hang on one joint; the set folds them into one entry, so its size counts
    // dressed joints and not parts.
    std::set<const Transform*> dressed;
    for (const FigureRenderer::Part& part : figure.parts())
        dressed.insert(part.renderer->transform().parent());
    for (std::size_t i = 0; i < humanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        const Transform* joint = skeleton.bone(bone);
        ASSERT_NE(joint, nullptr) << BoneName(bone);
        EXPECT_EQ(joint->gameObject().name(), BoneName(bone));
        EXPECT_EQ(animator->GetBoneTransform(bone), joint)
            << BoneName(bone) << ": the animator finds the joint, not a part named like it";
        EXPECT_TRUE(dressed.count(joint)) << BoneName(bone) << " has no part";
    }
    // The loop has already found each joint in the set, so an equal size means that it holds
    // nothing else: a part hung on any other transform would make it larger.
    EXPECT_EQ(dressed.size(), humanBoneCount) << "every part hangs on a joint";
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST_F(Rider, StandsOnItsSolesWithTheHelmetOnTopAndBothArmsAlike) {
    // The position differs on each axis, so a mix-up of axes or a part left at the origin shows in
    // the extent. No frame runs before the measurement, so this is the pose that BuildRider
    // leaves.
    root.transform().SetPosition({5, 2, -1});
    const Bounds b = Extent(figure);
    const FigureProportions& p = skeleton.proportions();
    EXPECT_NEAR(b.min.y, 2, 0.005f) << "the soles are on the ground";
    EXPECT_GT(b.max.y, 2 + p.standingHeight()) << "the helmet is over the crown";
    EXPECT_LT(b.max.y, 2 + p.standingHeight() + 0.08f);
    // Arms straight out in the rest pose: the gloves end in the hands, alike on both sides.
    const float wrist = p.shoulderWidth / 2 + p.upperArm + p.lowerArm;
    // The distance from the centre line at x = 5 to the outermost glove must pass the wrist by
    // more than half a hand, yet by less than a whole one.
    EXPECT_GT(5 - b.min.x, wrist + p.handLength * 0.5f);
    EXPECT_LT(5 - b.min.x, wrist + p.handLength);
    // Ends that mirror each other about x = 5 add up to 10, as 4.1 and 5.9 would; a longer arm on
    // one side shifts the sum.
    EXPECT_NEAR(b.min.x + b.max.x, 10, 0.002f);
    EXPECT_NEAR(b.center().z, -1, 0.1f);
}

// A pair of actions on one figure. The show action has to undo whatever the hide action leaves in
// force at its end, not each step it took on the way.
struct HideCase {
    const char* name;
    std::function<void(GameObject&, FigureRenderer&)> hide;
    std::function<void(GameObject&, FigureRenderer&)> show;
};
// GoogleTest finds this overload by the argument's type and prints the case by name in its
// messages; without it the struct would appear as raw bytes.
void PrintTo(const HideCase& c, std::ostream* out) {
    *out << c.name;
}

class Hiding : public Rider, public ::testing::WithParamInterface<HideCase> {};

TEST_P(Hiding, TheRendererShowsAndHidesTheWholeFigure) {
    const HideCase& c = GetParam();
    Frames(1);
    const int parts = int(figure.parts().size());
    // The lower bound keeps the test from passing on nothing: a figure with no parts would satisfy
    // the equal counts and the zero alike.
    ASSERT_GT(parts, 20);
    ASSERT_EQ(Drawn(root), parts);
    c.hide(root, figure);
    Frames(1);
    EXPECT_EQ(Drawn(root), 0);
    c.show(root, figure);
    Frames(1);
    // The exact number matters here, since a part that failed to return or was listed twice would
    // still leave the figure drawn.
    EXPECT_EQ(Drawn(root), parts);
}

const HideCase kHiding[] = {
    {"DisableTheRenderer", [](GameObject&, FigureRenderer& f) { f.SetEnabled(false); },
     [](GameObject&, FigureRenderer& f) { f.SetEnabled(true); }},
    {"DeactivateTheFigure", [](GameObject& o, FigureRenderer&) { o.SetActive(false); },
     [](GameObject& o, FigureRenderer&) { o.SetActive(true); }},
    // Switched off while inactive, it stays hidden when its object comes back.
    {"DisableWhileInactive",
     [](GameObject& o, FigureRenderer& f) {
         o.SetActive(false);
         // The switch arrives while the object is inactive and has to be remembered: the
         // activation that follows would otherwise bring the parts back.
         f.SetEnabled(false);
         o.SetActive(true);
     },
     [](GameObject&, FigureRenderer& f) { f.SetEnabled(true); }},
    {"DeactivateAJointAndDisable",
     [](GameObject& o, FigureRenderer& f) {
         // Here the figure's own object stays active and only the branch under the hips goes out.
         // When that branch wakes, the renderer is already disabled, and the waking parts must not
         // put themselves back on the list.
         o.transform().Find("Hips")->gameObject().SetActive(false);
         f.SetEnabled(false);
         o.transform().Find("Hips")->gameObject().SetActive(true);
     },
     [](GameObject&, FigureRenderer& f) { f.SetEnabled(true); }},
};
// The case names become parts of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Figure, Hiding, ::testing::ValuesIn(kHiding),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rider, PartsShareMeshesAndMaterialsSoTheyDrawInstanced) {
    GameObject& twin = BuildRider(nullptr, RiderLook::RedWhite());
    GameObject& other = BuildRider(nullptr, RiderLook::BlueYellow());
    const auto& a = figure.parts();
    const auto& b = twin.GetComponent<FigureRenderer>()->parts();
    const auto& c = other.GetComponent<FigureRenderer>()->parts();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    // A kind is a pair of mesh and material addresses, so equal contents in separate objects count
    // as different. The limit below uses whole numbers: 30 parts give 30 * 2 / 3 = 20, so at most
    // 19 kinds pass.
    std::set<std::pair<const Mesh*, const Material*>> kinds;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Parts are compared by index, which relies on BuildRider creating them in the same order
        // for each look.
        EXPECT_EQ(a[i].renderer->mesh, b[i].renderer->mesh);
        EXPECT_EQ(a[i].renderer->material, b[i].renderer->material) << "dressed alike";
        EXPECT_EQ(a[i].renderer->mesh, c[i].renderer->mesh);
        kinds.insert({a[i].renderer->mesh.get(), a[i].renderer->material.get()});
    }
    // Left and right limbs are the same pieces: far fewer kinds than parts.
    EXPECT_LT(kinds.size(), a.size() * 2 / 3);
    // Returns the material of the first jacket part. With no jacket on either rider both results
    // would be null, and the inequality below would fail instead of passing by accident.
    auto jacket = [](const std::vector<FigureRenderer::Part>& parts) {
        for (const auto& p : parts)
            if (p.slot == FigureSlot::Jacket) return p.renderer->material;
        // The return type is deduced, so this empty pointer must have exactly the type of the
        // renderer's material member.
        return std::shared_ptr<Material>();
    };
    EXPECT_NE(jacket(a), jacket(c)) << "differently dressed riders have their own materials";
}

TEST_F(Rider, ChangesItsWholeOutfitWithANewLook) {
    const RiderLook look = RiderLook::BlackGreen();
    figure.SetLook(look);
    // Comparing pointers also checks the sharing: MaterialOf must hand back the same object
    // whenever slot and look are the same.
    for (const FigureRenderer::Part& part : figure.parts())
        EXPECT_EQ(part.renderer->material, FigureAssets::MaterialOf(part.slot, look));
    EXPECT_EQ(figure.look().name, "BlackGreen");
}

TEST(RiderLooks, ThreeRidersAreToldApartAtAGlance) {
    const RiderLook looks[] = {RiderLook::RedWhite(), RiderLook::BlueYellow(),
                               RiderLook::BlackGreen()};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            // The distance spans the colour's components together: two that differ by 0.3 each
            // give about 0.42 and pass, while a single difference of 0.3 does not.
            EXPECT_GT(glm::distance(looks[i].jacket, looks[j].jacket), 0.4f)
                << looks[i].name << " / " << looks[j].name;
            EXPECT_GT(glm::distance(looks[i].helmet, looks[j].helmet), 0.4f)
                << looks[i].name << " / " << looks[j].name;
        }
}

TEST_F(AnimTest, ARiderTemplateInstantiatesADressedAnimatedFigure) {
    // The template must be registered before Instantiate asks for it by name; the look and the
    // controller's name given here are what the new figure is checked for.
    RegisterRiderTemplate("DancerBlue", RiderLook::BlueYellow(), "Dancer");
    GameObject& stage = GameObject::Create("Stage");
    GameObject* rider = Templates::Instantiate("DancerBlue", &stage.transform());
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->transform().parent(), &stage.transform());
    EXPECT_EQ(rider->GetComponent<FigureRenderer>()->look().name, "BlueYellow");
    EXPECT_EQ(rider->GetComponent<Animator>()->controller()->name(), "Dancer");
    Frames(1);
    EXPECT_EQ(Drawn(*rider), int(rider->GetComponent<FigureRenderer>()->parts().size()));
}

// Dress refuses two opposite cases: an object without the humanoid joints, and a figure that
// already wears its parts.
TEST_F(AnimTest, DressingNeedsAnUndressedSkeleton) {
    GameObject& bare = GameObject::Create("NoJoints");
    EXPECT_THROW(FigureRenderer::Dress(bare, RiderLook::RedWhite()), std::invalid_argument);
    GameObject& rider = BuildRider(nullptr, RiderLook::RedWhite());
    EXPECT_THROW(FigureRenderer::Dress(rider, RiderLook::BlueYellow()), std::invalid_argument);
    // The refused call must leave nothing behind, so the rider still has just the one renderer
    // from its building.
    EXPECT_EQ(rider.GetComponents<FigureRenderer>().size(), 1u);
}

// What the game's component does when the get-on clip calls it: the walking figure hides
// (the seated one takes over) and the ride begins.
class CharacterEnterExit : public Component {
public:
    // Not owned: the test points it at the fixture's journal right after adding the component,
    // before any frame can bring a call that writes through it.
    std::vector<std::string>* journal = nullptr;
    void HideCharacter() {
        journal->push_back("HideCharacter");
        // Disables only the renderer. Deactivating the whole object would stop the animator too,
        // and the OnEnter call that follows in the clip could be lost.
        GetComponent<FigureRenderer>()->SetEnabled(false);
    }
    void OnEnter() { journal->push_back("OnEnter"); }
};

TEST_F(AnimTest, TheGetOnClipCallsTheGamesOperationsOnTheFigure) {
    // The game registers its operations once, at start-up, by the names the clip calls.
    Bindings::Register<CharacterEnterExit>(
        "CharacterEnterExit", "HideCharacter",
        [](CharacterEnterExit& c, const BindingArgument&) { c.HideCharacter(); });
    Bindings::Register<CharacterEnterExit>(
        "CharacterEnterExit", "OnEnter",
        [](CharacterEnterExit& c, const BindingArgument&) { c.OnEnter(); });
    // The component goes on the animator's own object: that is where clip events call.
    GameObject& rider = BuildRider(nullptr, RiderLook::RedWhite(), "GetOn");
    rider.AddComponent<CharacterEnterExit>().journal = &journal;
    Frames(1);
    ASSERT_GT(Drawn(rider), 0);
    // The two runs bracket the events: neither call has come by the end of this one, and 0.2 later
    // both have, in the clip's order.
    RunFor(2.3);
    EXPECT_TRUE(journal.empty());
    RunFor(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"HideCharacter", "OnEnter"}));
    EXPECT_EQ(Drawn(rider), 0);
    EXPECT_TRUE(rider.GetComponent<Animator>()->isActiveAndEnabled())
        << "hiding the figure leaves its animator running";
    RunFor(3);
    EXPECT_EQ(journal.size(), 2u) << "a clip that ends calls once";
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

}  // namespace
