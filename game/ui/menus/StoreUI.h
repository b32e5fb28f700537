#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/MyIAPManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class StoreButtonUI;

// The store: free coins for one rewarded advert, all vehicles after 10 adverts and
// everything after 15. The two counters are kept in the preference store, so the adverts can
// be watched over several visits; they never go down and never pass their limits. Offers
// already obtained wear a claimed badge, refreshed each time the store shows. Real-money
// offers cannot be bought on this platform and stay out of sight.
class StoreUI : public engine::Component {
public:
    static constexpr int kAdvertsForAllVehicles = 10;
    static constexpr int kAdvertsForEverything = 15;

    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::Button> button_Back;
    engine::Ref<StoreButtonUI> button_AD_FreeCoins;
    engine::Ref<StoreButtonUI> button_CoinsPack_1;
    engine::Ref<StoreButtonUI> button_RemoveAds;
    engine::Ref<StoreButtonUI> button_UnlockAllVehicles;
    engine::Ref<StoreButtonUI> button_UnlockEverything;
    engine::Ref<engine::Text> bikeAdCount;
    engine::Ref<engine::Text> unlockAllAdCount;

    // Both stored counters into their labels.
    void adcount() const;
    // One earned advert towards its offer.
    void adCountforUnlockBikes();
    void adCountforEverything();
    void ValidateIAPButtons() const;

    // The confirm handlers of the three advert questions.
    void OnClickFreeCash();
    void adCallforunlockBike();
    void adCallforunlockEverything();

    void OnClickBackButton();
    // Purchase-looking offers: a click while not obtained, and never a grant.
    void OnClickCoinsPack_1();
    void OnClickRemoveAds();
    void OnClickUnlockAllVehicles();
    void OnClickUnlockEverything();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Complete = void (MyIAPManager::*)(engine::Ref<engine::GameObject>, MyIAPManager::Action);

    // Opens the shared advert question with text; its yes runs confirm (replacing only the
    // store's own earlier binding, so other screens' bindings stay).
    void BindQuestion(const StoreButtonUI* offer, std::string_view text,
                      void (StoreUI::*confirm)());
    void OfferCount(void (StoreUI::*step)());
    void CountAdvert(const char* key, int limit, engine::Text* label, StoreButtonUI* offer,
                     Complete complete);
    void ShowAlongside(bool show) const;
    void ListenToAnUnlockDialogue();
};
