/*
 * Keeps one bike on a 3D stand and, while the garage is open, a list of cards to pick from. The
 * catalogue and the stored choice live in GameSettings; DisplayVehicle turns an entry into the
 * model, the buttons and the card frames, and keeps a copy in displayVehicleDetail. Buying and
 * watching adverts act on that copy and meet in UnlockAndSelectVehicle. Start fills the stand
 * once, Init builds the card list over several frames, and Disable stops that work before it
 * clears the list. The garageVisited flag decides which Select button shows and where Back leads.
 */
#include "game/ui/menus/VehicleSelectionUI.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeSounds.h"
#include "game/ads/PellarisSDK.h"
#include "game/boot/LoadingUI.h"
#include "game/common/ObjectActive.h"
#include "game/data/GameSettings.h"
#include "game/data/MyIAPManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/VirtualCurrency.h"
#include "game/player/Autopilot.h"
#include "game/player/PlayerVehicle.h"
#include "game/player/PreviewVehicle.h"
#include "game/player/TrackPad.h"
#include "game/ui/menus/ButtonClick.h"
#include "game/ui/menus/SpecificationPanelUI.h"
#include "game/ui/menus/UIManager.h"
#include "game/ui/menus/VehicleButtonUI.h"
#include "game/ui/panels/AdLoadingUI.h"

using namespace engine;
using Menus = UIManager::Menus;

namespace {

void SetText(const Ref<Text>& label, std::int32_t value) {
    if (Text* t = label.TryGet()) t->SetText(std::to_string(value));
}

// Handed out by reference, so SetId on the result changes the stored choice itself and not a copy.
VehicleSelection& Chosen() {
    return GameSettings::Instance().Selections().vehicle;
}

// A reference as well: C_Init and UnlockAndSelectVehicle read the flag into backToMainMenu, and
// the leaving paths clear it through the same call.
bool& GarageVisited() {
    return GameSettings::Instance().GameplayVariables().garageVisited;
}

// A bike on the stand is a display piece: it settles on its springs, but nothing rides it,
// it stays on the stand when it starts and its engine is silent under the menu music.
void MakeDisplayPiece(PlayerVehicle& vehicle) {
    vehicle.unParentOnStart = false;
    if (BikeController* controller = vehicle.VehicleController()) controller->SetCanControl(false);
    if (auto* autopilot = vehicle.GetComponent<Autopilot>()) autopilot->SetEnabled(false);
    if (Transform* sounds = vehicle.AudioSourcesContainer()) sounds->gameObject().SetActive(false);
}

}  // namespace

// Ids are compared one by one and not used as positions, so the catalogue's order does not matter
// here.
const VehicleProperties::VehicleData* VehicleSelectionUI::VehicleWithId(std::int32_t id) {
    for (const VehicleData& vehicle : GameSettings::Instance().VehicleProperties().VehiclesData())
        if (vehicle.id == id) return &vehicle;
    return nullptr;
}

// Null only when the catalogue is empty. selectedVehicleIndex takes the stored id as it stands,
// even when the search then falls back to the first entry.
const VehicleProperties::VehicleData* VehicleSelectionUI::ChosenVehicle() {
    selectedVehicleIndex = Chosen().Id();
    if (const VehicleData* vehicle = VehicleWithId(selectedVehicleIndex)) return vehicle;
    Log::Error("Invalid Vehicle id passed.");
    const auto& catalogue = GameSettings::Instance().VehicleProperties().vehiclesData;
    return catalogue.empty() ? nullptr : &catalogue.front();
}

// Null before the list is built and after ClearList. Callers take that as "no card to frame", not
// as an error.
VehicleButtonUI* VehicleSelectionUI::ButtonOf(std::int32_t id) const {
    for (const Ref<VehicleButtonUI>& button : vehicleButtons)
        if (VehicleButtonUI* b = button.TryGet(); b && b->VehicleId() == id) return b;
    return nullptr;
}

// Showing and leaving ------------------------------------------------------------------------

void VehicleSelectionUI::Start() {
    const std::pair<Ref<Button>, void (VehicleSelectionUI::*)()> bindings[] = {
        {button_Back, &VehicleSelectionUI::OnClickBackButton},
        {button_Buy, &VehicleSelectionUI::OnClickBuyButton},
        {button_SelectToModeSelection, &VehicleSelectionUI::OnClickSelectToModeSelectionButton},
        {button_SelectToMenu, &VehicleSelectionUI::OnClickSelectToMenuButton},
        {button_IAP_UnlockAllCars, &VehicleSelectionUI::OnClickUnlockAllCars},
        {button_Ad_UnlockNow, &VehicleSelectionUI::AskToWatchAd},
    };
    // Bound once here and not in Init, so repeated visits do not stack listeners. The handler is
    // copied into the lambda because the lambda outlives this loop.
    for (const auto& [button, handler] : bindings)
        if (Button* b = button.TryGet())
            b->onClick.AddListener(*this, [this, handler = handler] { (this->*handler)(); });

    // The stand is dressed for the main menu from the first frame.
    if (const VehicleData* vehicle = ChosenVehicle()) {
        // Already records this bike as the one shown, so the call below has to pass isForMainMenu
        // as true; with false DisplayVehicle would see the same id and return with the stand still
        // empty.
        displayVehicleDetail = *vehicle;
        DisplayVehicle(*vehicle, false, true, nullptr);
    }
}

// Writes both axes on each frame, so the camera falls back to its slow horizontal drift as soon as
// the pad is released. A missing pad counts as not dragged.
void VehicleSelectionUI::Update() {
    FreeLookCamera* camera = vCam.TryGet();
    if (!camera) return;
    const TrackPad* pad = trackPad.TryGet();
    const bool dragged = pad && pad->pressed;
    camera->xAxis.inputAxisValue = dragged ? pad->xValue : kIdleOrbitInput;
    camera->yAxis.inputAxisValue = dragged ? pad->yValue : 0;
}

void VehicleSelectionUI::Init() {
    // A run still waiting for its next frame is stopped first, so two of them never fill the list
    // side by side.
    StopRoutine(init_);
    init_ = StartRoutine(C_Init());
}

// Works in three steps with a frame between them: show the widgets and create the cards, then
// collect the cards and put the chosen bike on the stand, then scroll to its card and settle the
// Select buttons.
Routine VehicleSelectionUI::C_Init() {
    SetObjectActive(text_Title, true);
    SetObjectActive(button_Back, true);
    // Shown before its animations play: a tween that has not woken yet would take its
    // starting offset for where the widget rests.
    if (Transform* widgets = container.TryGet()) widgets->gameObject().SetActive(true);
    Tweens::PlayAll(gameObject(), true);
    ScrollRect* scroll = scrollRect_Vehicles.TryGet();
    RectTransform* content = scroll ? scroll->content.TryGet() : nullptr;
    // Without a list to fill, the steps below still run and the chosen bike still reaches the
    // stand, just without cards.
    if (content) {
        const auto& catalogue = GameSettings::Instance().VehicleProperties().VehiclesData();
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            GameObject* object =
                Templates::Instantiate(vehicleButtonTemplate, &content->transform());
            VehicleButtonUI* card = object ? object->GetComponent<VehicleButtonUI>() : nullptr;
            // Further cards would come from the same template and fail alike, so the loop ends
            // after one error.
            if (!card) {
                Log::Error("VehicleSelectionUI: the card template \"" + vehicleButtonTemplate +
                           "\" has no VehicleButtonUI");
                if (object) Destroy(*object);
                break;
            }
            // Sprites repeat when there are fewer of them than bikes: with 3 sprites, bikes 0 to 4
            // get sprites 0, 1, 2, 0, 1. The empty check also keeps the remainder from dividing by
            // zero.
            card->Init(*this, vehicleButtonsSprites.empty()
                                  ? nullptr
                                  : vehicleButtonsSprites[i % vehicleButtonsSprites.size()]);
        }
    }
    co_await NextFrame();

    // Emptied first so that references from an earlier run do not mix with the cards found now.
    vehicleButtons.clear();
    if (content)
        for (VehicleButtonUI* card :
             content->gameObject().GetComponentsInChildren<VehicleButtonUI>())
            vehicleButtons.emplace_back(card);
    const VehicleData* vehicle = ChosenVehicle();
    if (!vehicle) co_return;
    VehicleButtonUI* chosen = ButtonOf(vehicle->id);
    // The chosen bike is usually on the stand already, and DisplayVehicle would then return early.
    // Passing true when its card exists forces the full pass that frames the card and sets the
    // lamps for the garage.
    DisplayVehicle(*vehicle, true, chosen != nullptr, nullptr);
    // Called directly because DisplayVehicle skips the stats when it returns early or when the
    // panel is not active.
    if (SpecificationPanelUI* panel = specifications.TryGet()) panel->PresentStats(*vehicle);
    co_await NextFrame();

    // The list's rectangles must be this frame's, whatever has been drawn so far.
    if (UiSystem* system = UiSystem::Current()) system->UpdateLayout();
    // Looked up again because a raw card pointer should not be carried over the frame wait.
    chosen = ButtonOf(selectedVehicleIndex);
    if (scroll && chosen)
        if (engine::RectTransform* rect = chosen->RectTransform())
            scroll->SetHorizontalNormalizedPosition(scroll->NormalizedPositionToCenter(*rect).x);
    // DisplayVehicle ran above with the previous visit's backToMainMenu, so the Select buttons are
    // worked out again once the flag for this visit is known.
    backToMainMenu = GarageVisited();
    ShowSelectButtons();
}

// The routine is stopped before anything is torn down, or it could resume afterwards and show or
// collect cards of a closed garage.
void VehicleSelectionUI::Disable() {
    StopRoutine(init_);
    SetObjectActive(text_Title, false);
    SetObjectActive(button_Back, false);
    GarageVisited() = false;
    Tweens::RewindAll(gameObject(), true);
    ClearList();
    if (Transform* widgets = container.TryGet()) widgets->gameObject().SetActive(false);
    // Does nothing when the chosen bike is on the stand. If the player was only looking at locked
    // bike 5 while bike 2 is the choice, this puts bike 2 back.
    if (const VehicleData* vehicle = ChosenVehicle())
        DisplayVehicle(*vehicle, false, false, nullptr);
}

void VehicleSelectionUI::ClearList() {
    if (ScrollRect* scroll = scrollRect_Vehicles.TryGet())
        if (RectTransform* content = scroll->content.TryGet()) {
            // A copy of the child list, since SetParent below takes children out of the original
            // while the loop runs.
            const std::vector<Transform*> cards = content->transform().children();
            for (Transform* child : cards) {
                // Out of the list at once, so the next visit's cards number from 1 again.
                child->gameObject().SetActive(false);
                child->SetParent(nullptr);
                Destroy(child->gameObject());
            }
        }
    vehicleButtons.clear();
}

// The stand --------------------------------------------------------------------------------

void VehicleSelectionUI::DisplayVehicle(const VehicleData& vd, bool garageIsActive,
                                        bool isForMainMenu, VehicleButtonUI* button) {
    if (displayVehicleDetail && displayVehicleDetail->id == vd.id && !isForMainMenu) return;
    // vd may be the entry being replaced below.
    const VehicleData shown = vd;
    // Read once, so the buttons, the stored choice and the card frame all follow the same answer.
    const bool unlocked = shown.Unlocked();
    SetObjectActive(button_SelectToModeSelection, unlocked && !backToMainMenu);
    SetObjectActive(button_SelectToMenu, unlocked && backToMainMenu);
    SetObjectActive(button_Buy, !unlocked);
    SetObjectActive(button_Ad_UnlockNow, !unlocked);
    if (Text* price = text_BuyPrice.TryGet()) price->SetText(std::to_string(shown.price));

    if (PlayerVehicle* old = displayModel.TryGet()) {
        // Gone from the stand at once, though destroyed only at the end of the frame.
        old->gameObject().SetActive(false);
        Destroy(old->gameObject());
    }
    // Cleared before the new model is made; if the template is missing, the reference is left
    // empty and does not point at the bike being destroyed.
    displayModel = {};
    GameObject* model = Templates::Instantiate(shown.playerVehicle, vehiclesContainer.TryGet());
    if (!model)
        Log::Error("VehicleSelectionUI: no vehicle template \"" + shown.playerVehicle + "\"");
    PlayerVehicle* vehicle = model ? model->GetComponent<PlayerVehicle>() : nullptr;
    if (vehicle) {
        model->transform().SetLocalPosition({0, 0, 0});
        // Done right after creation, because unParentOnStart has to be off by the time the bike
        // starts.
        MakeDisplayPiece(*vehicle);
        displayModel = vehicle;
    }
    // Recorded even when no model could be made, so Buy and the adverts act on the entry whose
    // price is on the button.
    displayVehicleDetail = shown;

    if (SpecificationPanelUI* panel = specifications.TryGet(); panel && panel->isActiveAndEnabled())
        panel->PresentStats(shown);
    if (unlocked) {
        // An owned bike becomes the new choice, so both kinds of frame are cleared. A locked one
        // clears only the red frames: with bike 2 chosen and locked bike 5 tapped, card 2 stays
        // green while card 5 turns red.
        DeSelectAllVehicles(3);
        Chosen().SetId(shown.id);
    } else {
        DeSelectAllVehicles(1);
    }
    // Framing comes after the clearing above, which would otherwise wipe the new frame.
    if (!button) button = ButtonOf(shown.id);
    if (button) button->Select(unlocked);
    if (vehicle)
        if (PreviewVehicle* preview = vehicle->previewProperties.TryGet())
            preview->ManageHeadLightsIntensity(garageIsActive);

    // A bike's id doubles as the number of adverts it costs: bike 4 needs 4.
    SetText(adLimitText, shown.id);
    const std::int32_t watched = Prefs::GetInt(PrefKeys::VehicleAdCount(shown.id), 0);
    SetText(adCountTex, watched);
    // A count that has already reached the id unlocks the bike just by showing it. This relies on
    // displayVehicleDetail having been set above, as that is the entry unlocked.
    if (watched >= shown.id) SetUnlockVehicleReward(true);
}

void VehicleSelectionUI::DeSelectAllVehicles(int deselectVal) {
    for (const Ref<VehicleButtonUI>& button : vehicleButtons) {
        VehicleButtonUI* b = button.TryGet();
        if (!b) continue;
        // Each test rules out a single value, so 3 passes both and clears both kinds of frame.
        if (deselectVal != 2) b->DeSelectLocked();
        if (deselectVal != 1) b->DeSelectUnLocked();
    }
}

// False is only stored. True runs the unlock on each call, whatever the flag held before.
void VehicleSelectionUI::SetUnlockVehicleReward(bool value) {
    unlockVehicleReward_ = value;
    if (value) UnlockAndSelectVehicle();
}

// The shared end of the coin and advert paths; it checks neither payment nor count, so callers
// must have done so. The entry is marked first because ShowSelectButtons reads its unlocked state.
void VehicleSelectionUI::UnlockAndSelectVehicle() {
    DeSelectAllVehicles(3);
    if (!displayVehicleDetail) return;
    displayVehicleDetail->MarkAsUnlocked();
    Chosen().SetId(displayVehicleDetail->id);
    // Without the list (behind the main menu) there is no card to redraw.
    if (VehicleButtonUI* card = ButtonOf(displayVehicleDetail->id))
        card->Init(*this, card->ButtonSprite());
    SetObjectActive(button_Buy, false);
    SetObjectActive(button_Ad_UnlockNow, false);
    backToMainMenu = GarageVisited();
    ShowSelectButtons();
}

void VehicleSelectionUI::ShowSelectButtons() const {
    // A locked bike is never ridden, whatever was stored as the choice.
    const bool owned = displayVehicleDetail && displayVehicleDetail->Unlocked();
    SetObjectActive(button_SelectToModeSelection, owned && !backToMainMenu);
    SetObjectActive(button_SelectToMenu, owned && backToMainMenu);
}

// Buying and unlocking ---------------------------------------------------------------------

void VehicleSelectionUI::OnClickBuyButton() {
    PlayButtonClick();
    // Bought already (a second tap on its way): nothing is charged twice.
    if (!displayVehicleDetail || displayVehicleDetail->Unlocked()) return;
    const std::int32_t price = displayVehicleDetail->price;
    // A balance equal to the price is enough: at a price of 500, 500 coins buy the bike and 499
    // open the dialogue.
    if (VirtualCurrency::GetCurrency(CurrencyType::Coin) < price) {
        if (UIManager* ui = UIManager::instance.TryGet())
            ui->SetActiveDialogue(UIManager::DialoguesEnum::NotEnoughCash, true);
        return;
    }
    // The amount comes from the same entry that supplied the price on the button, so the player
    // pays what was shown.
    VirtualCurrency::SpendCurrency(CurrencyType::Coin, price);
    UnlockAndSelectVehicle();
}

void VehicleSelectionUI::AskToWatchAd() {
    PlayButtonClick();
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui) return;
    if (GameObject* panel = ui->adConfirmationPanel.TryGet()) panel->SetActive(true);
    if (Text* question = ui->adText.TryGet()) question->SetText(kAdQuestion);
    if (Button* yes = ui->adYesButton.TryGet()) {
        // The button belongs to the UI manager and outlives this question. Without the removal,
        // asking three times would leave three listeners and one tap would offer three adverts.
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener(*this, [this] { OnClickWatchAdToUnlockNowButton(); });
    }
}

void VehicleSelectionUI::OnClickWatchAdToUnlockNowButton() {
    PlayButtonClick();
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui) return;
    if (GameObject* panel = ui->adConfirmationPanel.TryGet()) panel->SetActive(false);
    // Holds a Ref and not a bare pointer, because the garage may be gone by the time the reward
    // arrives.
    ui->OfferRewardedAd([garage = Ref<VehicleSelectionUI>(this)] {
        if (VehicleSelectionUI* g = garage.TryGet()) g->adcount();
    });
}

void VehicleSelectionUI::adcount() {
    // The advert counts for the bike on the stand when the reward comes.
    if (!displayVehicleDetail) return;
    const std::int32_t id = displayVehicleDetail->id;
    const std::string key = PrefKeys::VehicleAdCount(id);
    const std::int32_t watched = Prefs::GetInt(key, 0);
    // The stored count stops at the id. For bike 3 with 2 watched, 3 is written, read back below
    // and unlocks the bike; a further advert would write nothing.
    if (watched < id) Prefs::SetInt(key, watched + 1);
    const std::int32_t now = Prefs::GetInt(key, 0);
    SetText(adCountTex, now);
    if (now >= id) SetUnlockVehicleReward(true);
}

void VehicleSelectionUI::OnClickUnlockAllCars() {
    MyIAPManager* ledger = MyIAPManager::instance.TryGet();
    if (!ledger) return;
    // Only subscribes here; the unlocking runs when the ledger raises the event.
    ledger->Events().onCompleteUnlockAllVehicles.AddListener(*this, [this] {
        // Taken by reference, so the catalogue's own entries are marked and not copies.
        for (VehicleData& vehicle : GameSettings::Instance().VehicleProperties().vehiclesData)
            vehicle.MarkAsUnlocked();
        for (const Ref<VehicleButtonUI>& button : vehicleButtons)
            if (VehicleButtonUI* b = button.TryGet()) b->UnlockUI();
    });
}

// Leaving ----------------------------------------------------------------------------------

void VehicleSelectionUI::OnClickSelectToModeSelectionButton() {
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->ShowNative();
    PlayButtonClick();
    AdLoadingUI* wait = AdLoadingUI::instance.TryGet();
    // Either purchase skips the wait, and a missing panel does not hold up the run.
    if (MyIAPManager::UnlockedRemoveAds() || MyIAPManager::UnlockedEverything() || !wait) {
        StartGamePlay();
        return;
    }
    // Leaving the menu scene while the panel counts cancels the start.
    wait->Open(true, false, true, [garage = Ref<VehicleSelectionUI>(this)] {
        if (VehicleSelectionUI* g = garage.TryGet()) g->StartGamePlay();
    });
}

// The scene name is built from the mode number, so mode 2 loads "GamePlay Theme 2"; a new mode
// needs a scene named to match.
void VehicleSelectionUI::StartGamePlay() {
    const std::string scene =
        "GamePlay Theme " + std::to_string(GameSettings::Instance().Selections().level.ModeNo());
    if (LoadingUI* loading = LoadingUI::instance.TryGet())
        loading->LoadScene(scene, true, LoadingUI::kDefaultTitle);
    else
        SceneManager::LoadSceneAsync(scene);
}

void VehicleSelectionUI::OnClickSelectToMenuButton() {
    PlayButtonClick();
    GarageVisited() = false;
    if (UIManager* ui = UIManager::instance.TryGet())
        ui->SetActiveMenu(Menus::MainMenu, true, "INV_Select", true);
}

void VehicleSelectionUI::OnClickBackButton() {
    PlayButtonClick();
    UIManager* ui = UIManager::instance.TryGet();
    if (!backToMainMenu) {
        if (ui) ui->SetActiveMenu(Menus::LevelSelection, true, "INV", true);
        return;
    }
    // A locked bike may be on the stand, so the stored choice is put back before the main menu
    // shows it.
    if (const VehicleData* vehicle = ChosenVehicle()) {
        DisplayVehicle(*vehicle, true, ButtonOf(vehicle->id) != nullptr, nullptr);
        if (SpecificationPanelUI* panel = specifications.TryGet()) panel->PresentStats(*vehicle);
    }
    if (ui) ui->SetActiveMenu(Menus::MainMenu, true, "INV_Back", true);
}
