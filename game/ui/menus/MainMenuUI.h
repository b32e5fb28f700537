#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class TweenAnimation;
class VirtualCamera;
}  // namespace engine

enum class LinkEnum;

// The hub of the menu scene: Play, the garage, the shop, settings, the daily reward, quit,
// the three external links, free coins for a rewarded advert and two purchase buttons.
// Each time it shows it asks for the top banner, brings up its camera shot and header and
// plays its animations; hiding it undoes that. A button whose screen is not in the scene is
// hidden at start.
class MainMenuUI : public engine::Component {
public:
    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::Button> button_Play;
    engine::Ref<engine::Button> button_Quit;
    engine::Ref<engine::Button> button_Settings;
    engine::Ref<engine::Button> button_RateUs;
    engine::Ref<engine::Button> button_DailyReward;
    engine::Ref<engine::Button> button_Shop;
    engine::Ref<engine::Button> button_Garage;
    engine::Ref<engine::Button> button_MoreGames;
    engine::Ref<engine::Button> button_PrivacyPolicy;
    engine::Ref<engine::Button> button_Ad_FreeCoins;
    engine::Ref<engine::Button> button_IAP_RemoveAds;
    engine::Ref<engine::Button> button_IAP_UnlockAll;
    engine::Ref<engine::GameObject> Header_Img;
    engine::Ref<engine::VirtualCamera> vCam;

    void OnClickPlayButton();
    void OnClickQuitButton();
    void OnClickSettingsButton();
    void OnClickGarageButton();
    void OnClickRateUsButton();
    void OnClickDailyRewardButton();
    void OnClickShopButton();
    void OnClickMoreGamesButton();
    void OnClickPrivacyPolicy();
    void OnClickAdFreeCoinsButton();
    // Purchases are not sold on this platform: these only click.
    void OnClickIAPRemoveAdsButton();
    void OnClickIAPUnlockAllButton();

    // The link's address from the settings, handed to the platform's opener; an entry that
    // is missing or empty logs invalidMessage and opens nothing.
    static void OpenLink(LinkEnum link, std::string_view invalidMessage);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What shows and hides with the menu without lying under it: its camera shot, the
    // header band, the title and quit.
    void ShowAlongside(bool show) const;
    void PlayTweens();

    std::vector<engine::Ref<engine::TweenAnimation>> played_;
    bool started_ = false;
};
