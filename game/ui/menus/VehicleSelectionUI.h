#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/VehicleProperties.h"

namespace engine {
class Button;
class FreeLookCamera;
class ScrollRect;
struct Sprite;
class Text;
class Transform;
}  // namespace engine

class PlayerVehicle;
class SpecificationPanelUI;
class TrackPad;
class VehicleButtonUI;

// The garage: the bikes on a 3D stand, bought with coins or unlocked by watching adverts,
// and the one to ride picked. It is reached two ways: from the main menu's Garage button
// (Select and Back return to the main menu) and from level selection or a result panel
// (Select starts the run, Back returns to level selection).
//
// Its root is never hidden: behind the main menu it keeps the chosen bike on the stand and
// the camera circling it. Showing the garage (Init) builds the list of bike cards and its
// buttons; leaving it (Disable) tears them down and puts the chosen bike back.
class VehicleSelectionUI : public engine::Component {
public:
    using VehicleData = VehicleProperties::VehicleData;

    static constexpr const char* kAdQuestion = "WATCH AD TO UNLOCK THIS VEHICLE";
    // The camera's own drift while nobody drags it.
    static constexpr float kIdleOrbitInput = 0.01f;

    bool backToMainMenu = false;  // opened from the main menu (garageVisited)
    std::vector<engine::Ref<VehicleButtonUI>> vehicleButtons;  // the cards of this visit
    std::int32_t selectedVehicleIndex = 1;                     // an id, 1-based
    engine::Ref<PlayerVehicle> displayModel;                   // the bike on the stand
    std::optional<VehicleData> displayVehicleDetail;           // its catalogue entry
    engine::Ref<engine::Text> adCountTex;      // adverts watched towards the bike on the stand
    engine::Ref<engine::Text> adLimitText;     // adverts it needs
    engine::Ref<engine::Transform> container;  // the garage's widgets
    engine::Ref<TrackPad> trackPad;
    std::string vehicleButtonTemplate;  // name of the card template
    engine::Ref<engine::FreeLookCamera> vCam;
    engine::Ref<engine::Transform> vehiclesContainer;  // the stand
    std::vector<std::shared_ptr<const engine::Sprite>> vehicleButtonsSprites;
    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::Button> button_Back;
    engine::Ref<engine::Button> button_Buy;
    engine::Ref<engine::Text> text_BuyPrice;  // the price on the Buy button
    engine::Ref<engine::Button> button_Ad_UnlockNow;
    engine::Ref<engine::Button> button_SelectToModeSelection;
    engine::Ref<engine::Button> button_SelectToMenu;
    engine::Ref<engine::ScrollRect> scrollRect_Vehicles;
    engine::Ref<SpecificationPanelUI> specifications;
    engine::Ref<engine::Button> button_IAP_UnlockAllCars;

    // The catalogue entry with that id, unlock states refreshed; none when there is none.
    static const VehicleData* VehicleWithId(std::int32_t id);

    // Called by the UI manager each time the garage is shown, and instead of hiding it.
    void Init();
    void Disable();

    // Puts vd on the stand (nothing when it is there already, unless isForMainMenu): an
    // owned bike becomes the chosen one at once, a locked one is framed in red and offers
    // Buy and the adverts. garageIsActive sets the head lamps' brightness.
    void DisplayVehicle(const VehicleData& vd, bool garageIsActive, bool isForMainMenu,
                        VehicleButtonUI* button);

    bool UnlockVehicleReward() const { return unlockVehicleReward_; }
    // True unlocks and chooses the bike on the stand.
    void SetUnlockVehicleReward(bool value);
    void UnlockAndSelectVehicle();
    // 1: hide the red frames; 2: the green ones; anything else: both.
    void DeSelectAllVehicles(int deselectVal);
    void StartGamePlay();

    void OnClickBackButton();
    void OnClickBuyButton();
    void OnClickWatchAdToUnlockNowButton();
    void OnClickSelectToModeSelectionButton();
    void OnClickSelectToMenuButton();
    void OnClickUnlockAllCars();
    // One earned advert towards the bike on the stand.
    void adcount();

    void Start() override;
    void Update() override;

private:
    engine::Routine C_Init();
    void AskToWatchAd();
    // The chosen bike's entry; the first bike when the stored choice is not in the catalogue.
    const VehicleData* ChosenVehicle();
    VehicleButtonUI* ButtonOf(std::int32_t id) const;
    // Exactly one Select shows for an owned bike on the stand, by the way the garage was
    // entered; none for a locked one.
    void ShowSelectButtons() const;
    void ClearList();

    bool unlockVehicleReward_ = false;
    engine::RoutineHandle init_;
};
