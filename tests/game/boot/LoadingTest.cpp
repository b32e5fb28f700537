/*
 * Checks the consent splash that ConsentLayout builds: its timed panel, the stored answer to the
 * consent dialogue, and the privacy link. Each test builds the splash on a new canvas and then
 * calls its methods or invokes button events directly, without sending taps. Results are read back
 * from the preferences, the time scale, the advert flag and the list that a replaced URL handler
 * fills. The handler and the time scale are global, so the fixture puts both back when a test
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/boot/ConsentLayout.h"
#include "game/boot/Loading.h"
#include "game/boot/StaticValues.h"
#include "game/data/PrefKeys.h"
#include "tests/game/GameTestFixture.h"

using engine::GameObject;
using engine::Prefs;

namespace {

// The consent splash as the game builds it, with links opened into a list.
class Consent : public GameTest {
protected:
    Consent() {
        StaticValues::DoShowAd = true;
        engine::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~Consent() override {
        // The handler captured this fixture, so it has to go before the fixture does.
        engine::UrlOpener::SetHandler({});
        // Showing the dialogue stops global time; the scale goes back to 1 even if a test ends
        // with the dialogue open.
        engine::Time::SetTimeScale(1);
    }

    Loading& Make() {
        engine::Canvas& canvas = engine::UiBuilder::MakeCanvas("Canvas");
        return ConsentLayout::Build(canvas.rectTransform());
    }
    static bool Active(const engine::Ref<GameObject>& object) { return object->activeSelf(); }
    // The name must be a child of Card that carries a Button, since every step of the lookup is
    // dereferenced unchecked.
    static engine::Button& ButtonOf(const Loading& loading, const char* name) {
        return *loading.GDPR_Popup->transform()
                    .Find("Card/" + std::string(name))
                    ->gameObject()
                    .GetComponent<engine::Button>();
    }

    std::vector<std::string> opened;
};

TEST_F(Consent, TheSplashPanelShowsForItsDelayThenClearsTheAdvertFlag) {
    Loading& loading = Make();
    loading.loadingDelay = 2;
    Frames(1);
    EXPECT_TRUE(Prefs::HasKey(PrefKeys::GameCompleted));
    EXPECT_EQ(Prefs::GetFloat(PrefKeys::GameCompleted, -1), 0.0f);
    EXPECT_TRUE(Active(loading.splash_Panel));
    // 1.9 s still falls short of the 2 s delay, and the further 0.2 s passes it, so the flag has
    // to change between the two checks.
    RunFor(1.9);
    EXPECT_TRUE(StaticValues::DoShowAd);
    RunFor(0.2);
    EXPECT_FALSE(StaticValues::DoShowAd);
    EXPECT_TRUE(Active(loading.splash_Panel)) << "the panel stays: it loads nothing";
}

TEST_F(Consent, AnAnswerIsStoredAndTheDialogueIsNeverShownAgain) {
    struct Case {
        const char* button;
        const char* npa;
    };
    for (const Case& c : {Case{"button_Accept", "0"}, Case{"button_Decline", "1"}}) {
        // A fresh store for each button: the answer kept from Accept would stop the dialogue from
        // opening for Decline.
        store = engine::PreferenceStore::OpenInMemory();
        Prefs::Use(store.get());
        Loading& loading = Make();
        Frames(1);
        loading.afterSplashScreenFunc();
        EXPECT_TRUE(Active(loading.GDPR_Popup)) << c.button;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "time stops until the player answers";

        ButtonOf(loading, c.button).onClick.Invoke();
        EXPECT_EQ(Prefs::GetString(PrefKeys::Npa, ""), c.npa) << c.button;
        EXPECT_EQ(Prefs::GetInt(PrefKeys::IsConsentBox, 0), 1) << c.button;
        EXPECT_FALSE(Active(loading.GDPR_Popup)) << c.button;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);

        // The next launch goes straight to the splash; asking directly does not ask again.
        Loading& next = Make();
        Frames(1);
        next.afterSplashScreenFunc();
        next.CheckForGDPR();
        EXPECT_FALSE(Active(next.GDPR_Popup)) << c.button;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(Consent, ThePrivacyPolicyOpensOnlyAWebAddress) {
    struct Case {
        std::string url;
        bool opens;
    };
    // Both web schemes reach the handler; another scheme, or a space inside the address, must
    // leave the list empty.
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org/privacy", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"https://example.org/a b", false},    {"", false}};
    Loading& loading = Make();
    for (const Case& c : cases) {
        opened.clear();
        // The address is read at the click, so one splash serves all the cases.
        loading.privacyPolicyUrl = c.url;
        ButtonOf(loading, "button_PrivacyPolicy").onClick.Invoke();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
    EXPECT_TRUE(Logged("no privacy-policy address"));
}

TEST_F(Consent, ThePolicyAddressComesFromTheSettingsLinks) {
    Loading& loading = Make();
    // No frame has run, so the address must already be set by the build.
    EXPECT_TRUE(engine::UrlOpener::IsAllowed(loading.privacyPolicyUrl)) << loading.privacyPolicyUrl;
}

}  // namespace
