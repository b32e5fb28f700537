/*
 * Checks what a level's pickables do when a collider enters their trigger. The fixture starts a
 * controller, takes the body and magnet colliders from its bike, and builds pickables on demand.
 * The tests mostly call OnTriggerEnter themselves with a chosen collider, then run frames or
 * simulated seconds and compare the run's counters, the active flags and the positions. A frame
 * usually comes between placing and contact, so that the pickable has started.
 */
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/Pickable.h"
#include "game/level/PickupBoosterBottle.h"
#include "game/level/PickupCoin.h"
#include "game/level/PickupContact.h"
#include "game/level/PickupGift.h"
#include "game/level/PickupMagnet.h"
#include "tests/game/gameplay/ControllerFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A controller with its bike handed over, and the bike's two kinds of collider as the
// pickables meet them: its body (root tagged "Player") and its magnet.
class PickablesTest : public ControllerTest {
protected:
    void SetUp() override {
        controller = &StartController();
        Frames(1);  // the bike's own start tags it
        PlayerVehicle& bike = Vehicle(*controller);
        // The body is looked up before the sphere is added to the magnet below, so this search
        // cannot return that sphere.
        body = bike.GetComponentInChildren<engine::Collider>();
        GameObject& magnetObject = bike.magnet->gameObject();
        magnetObject.SetActive(true);
        magnet = &magnetObject.AddComponent<engine::SphereCollider>();
        magnet->SetIsTrigger(true);
        // The crate is given no tag here, so it stands for a collider that is neither the bike nor
        // its magnet.
        auto& stranger = GameObject::Create("Crate");
        other = &stranger.AddComponent<engine::SphereCollider>();
    }

public:
    // Public, because the factories in PickupContacts reach it through a PickablesTest reference,
    // and C++ does not let a derived class use a protected member that way.
    template <class T>
    T& Place(Vector3 at = {0, 1, 30}) {
        GameObject& o = GameObject::Create("Pickup");
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        GameObject& model = GameObject::Create("gfx", &o.transform());
        // The pickable goes on after its collider, so it finds one on its own object; the bottle's
        // m_Collider, for example, is not set by the tests.
        T& p = o.AddComponent<T>();
        // The assignment is compiled for types that have a gfx member and dropped for the others,
        // so one helper serves them all.
        if constexpr (requires { p.gfx; }) p.gfx = model;
        return p;
    }

protected:
    ControllerManager* controller = nullptr;
    engine::Collider* body = nullptr;
    engine::Collider* magnet = nullptr;
    engine::Collider* other = nullptr;
};

struct ContactCase {
    const char* name;
    // The table is built before a fixture exists, so a case stores a function that places its
    // pickable later, in the test that is running.
    std::function<engine::Component&(PickablesTest&)> place;
    bool byMagnet;
    GamePlayVariables expected;  // the counters after the contact
    bool stillActive;            // the pickable's object right after the contact
};

class PickupContacts : public PickablesTest, public ::testing::WithParamInterface<ContactCase> {
public:
    static engine::Component& Coin(PickablesTest& t) { return t.Place<PickupCoin>(); }
    static engine::Component& Bottle(PickablesTest& t) { return t.Place<PickupBoosterBottle>(); }
    static engine::Component& Gift(PickablesTest& t) { return t.Place<PickupGift>(); }
    static engine::Component& Magnet(PickablesTest& t) { return t.Place<PickupMagnet>(); }
};

// The arguments go coins, bottles, magnets, gifts, so Counted(0, 0, 0, 1) means one gift.
GamePlayVariables Counted(int coins, int bottles, int magnets, int gifts) {
    GamePlayVariables v;
    v.coins = coins;
    v.bottels = bottles;
    v.magnets = magnets;
    v.gift = gifts;
    return v;
}

TEST_P(PickupContacts, TheBikeCountsWhatItTouchesAndTheMagnetOnlyPullsCoins) {
    const ContactCase& c = GetParam();
    engine::Component& pickup = c.place(*this);
    Frames(1);
    pickup.OnTriggerEnter(c.byMagnet ? *magnet : *body);
    const GamePlayVariables& run = Run();
    EXPECT_EQ(run.coins, c.expected.coins);
    EXPECT_EQ(run.bottels, c.expected.bottels);
    EXPECT_EQ(run.magnets, c.expected.magnets);
    EXPECT_EQ(run.gift, c.expected.gift);
    // Coins and bottles outlive the contact because they finish on a delay, while gifts and
    // magnets go inactive within the call. A contact by the magnet leaves the object active in all
    // four kinds.
    EXPECT_EQ(pickup.gameObject().activeSelf(), c.stillActive);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupContacts,
    ::testing::Values(
        ContactCase{"CoinByBike", PickupContacts::Coin, false, Counted(1, 0, 0, 0), true},
        ContactCase{"CoinByMagnet", PickupContacts::Coin, true, Counted(0, 0, 0, 0), true},
        ContactCase{"BottleByBike", PickupContacts::Bottle, false, Counted(0, 1, 0, 0), true},
        ContactCase{"BottleByMagnet", PickupContacts::Bottle, true, Counted(0, 0, 0, 0), true},
        ContactCase{"GiftByBike", PickupContacts::Gift, false, Counted(0, 0, 0, 1), false},
        ContactCase{"GiftByMagnet", PickupContacts::Gift, true, Counted(0, 0, 0, 0), true},
        ContactCase{"MagnetByBike", PickupContacts::Magnet, false, Counted(0, 0, 1, 0), false},
        ContactCase{"MagnetByMagnet", PickupContacts::Magnet, true, Counted(0, 0, 0, 0), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickablesTest, ACoinHidesAtOnceAndGoesHalfASecondLaterSoItsSoundPlaysOut) {
    PickupCoin& coin = Place<PickupCoin>();
    Frames(1);
    coin.OnTriggerEnter(*body);
    EXPECT_FALSE(coin.gfx->activeSelf());
    EXPECT_TRUE(coin.gameObject().activeSelf());
    // The label shows the stored coins plus those of this run: with 10 stored it would read 11.
    EXPECT_EQ(controller->ui.text_Coins->text(), std::to_string(controller->storedCoins + 1));
    RunFor(0.55);
    EXPECT_FALSE(coin.gameObject().activeSelf());
}

TEST_F(PickablesTest, AMagnetisedCoinFliesToTheBikeUntilTheBikePicksItUp) {
    // A kinematic bike is not moved by gravity or contacts, so the 6 units to cover stay 6.
    Body(*controller).SetIsKinematic(true);
    PickupCoin& coin =
        Place<PickupCoin>(Vehicle(*controller).transform().position() + Vector3{0, 0, 6});
    Frames(1);
    coin.OnTriggerEnter(*magnet);
    ASSERT_TRUE(coin.magnetMove);
    // At 20 units a second the 6 units take 0.3 s, which leaves slack. The pick-up contact comes
    // from the physics step this time, not from a call in the test.
    Frames(30);  // 20 units a second: half a second covers the 6 units
    EXPECT_FALSE(coin.magnetMove) << "the bike's body touched it";
    EXPECT_EQ(Run().coins, 1);
}

TEST_F(PickablesTest, AFlightStepLongerThanTheWayLeftLandsExactlyOnTheBike) {
    Body(*controller).SetIsKinematic(true);
    engine::Transform& flying = GameObject::Create("Flying").transform();
    const Vector3 bike = Vehicle(*controller).transform().position();
    // The offset is 0.5 long (a 3-4-5 triangle), while one step covers 20 * 0.1 = 2 units. Without
    // a limit the flight would overshoot by 1.5, hence the exact comparison below.
    flying.SetPosition(bike + Vector3{0.3f, 0, 0.4f});
    ASSERT_TRUE(PickupContact::FlyToVehicle(flying, 20, 0.1f));
    EXPECT_EQ(flying.position(), bike);
}

TEST_F(PickablesTest, AnyOtherColliderStopsACoinInFlight) {
    PickupCoin& coin = Place<PickupCoin>();
    Frames(1);
    coin.OnTriggerEnter(*magnet);
    // The coin is already flying when the crate touches it; the contact has to end the flight
    // without counting a coin.
    coin.OnTriggerEnter(*other);
    EXPECT_FALSE(coin.magnetMove);
    const Vector3 stopped = coin.transform().position();
    Frames(5);
    EXPECT_EQ(coin.transform().position(), stopped);
    EXPECT_EQ(Run().coins, 0);
}

TEST_F(PickablesTest, ABottleCountsEveryContactInItsFirstSecondThenComesBack) {
    PickupBoosterBottle& bottle = Place<PickupBoosterBottle>();
    Frames(1);
    bottle.OnTriggerEnter(*body);
    bottle.OnTriggerEnter(*body);  // a second collider of the bike, within the second
    EXPECT_EQ(Run().bottels, 2);
    EXPECT_FALSE(bottle.gfx->activeSelf());
    // The model hides at once but the collider stays on for about a second, which is why the
    // second contact above still counted.
    EXPECT_TRUE(bottle.m_Collider->enabled());
    RunFor(1.05);
    EXPECT_FALSE(bottle.m_Collider->enabled());
    // About 3.05 s after the contact both the model and the collider are back, so the bottle can
    // be taken again.
    RunFor(2.0);
    EXPECT_TRUE(bottle.gfx->activeSelf());
    EXPECT_TRUE(bottle.m_Collider->enabled());
}

TEST_F(PickablesTest, AMagnetPickupAddsMagnetTimeAndAGiftShowsTheIndicator) {
    // No frame runs between placing and contact here, so the handlers have to work before the
    // pickable's first update.
    Place<PickupMagnet>().OnTriggerEnter(*body);
    EXPECT_FLOAT_EQ(controller->maganetTime, Config().maganetTime);
    Place<PickupGift>().OnTriggerEnter(*body);
    EXPECT_TRUE(controller->ui.image_BoxPicked->gameObject().activeSelf());
}

struct GenericCase {
    PickableType type;
    bool staysActive;
};

class GenericPickables : public PickablesTest, public ::testing::WithParamInterface<GenericCase> {};

TEST_P(GenericPickables, ReportButCountNothing) {
    Pickable& p = Place<Pickable>();
    p.type = GetParam().type;
    Frames(1);
    p.OnTriggerEnter(*body);
    EXPECT_TRUE(Logged("NOT IMPLEMENTED YET"));
    // One sum covers the four counters; whatever the type, the generic pickable logs its message
    // and leaves them at zero.
    EXPECT_EQ(Run().coins + Run().gift + Run().magnets + Run().bottels, 0);
    EXPECT_EQ(p.gameObject().activeSelf(), GetParam().staysActive);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GenericPickables,
                         ::testing::Values(GenericCase{PickableType::Gift, false},
                                           GenericCase{PickableType::Coin, false},
                                           GenericCase{PickableType::CheckPoint, true},
                                           GenericCase{PickableType::BoosterBottle, true}));

TEST_F(PickablesTest, AGenericCoinFliesOnlyWhileItIsACoin) {
    // The type is left at its default, which has to be the coin for the flight below to start.
    Pickable& coin = Place<Pickable>();
    Pickable& gift = Place<Pickable>();
    gift.type = PickableType::Gift;
    Frames(1);
    coin.OnTriggerEnter(*magnet);
    gift.OnTriggerEnter(*magnet);
    EXPECT_TRUE(coin.maganetMove);
    EXPECT_FALSE(gift.maganetMove);
}

}  // namespace
