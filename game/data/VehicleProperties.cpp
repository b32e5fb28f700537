/*
 * Derives each vehicle's unlock state from the store and its default, and copies it into the
 * cached field on refresh. Code that reads unlocked directly sees the state of the last refresh,
 * so after MarkAsUnlocked it needs ReFresh or VehiclesData first.
 */
#include "game/data/VehicleProperties.h"

#include "engine/platform/Prefs.h"
#include "game/data/MyIAPManager.h"
#include "game/data/PrefKeys.h"

bool VehicleProperties::VehicleData::Unlocked() const {
    return PrefKeys::IsSet(PrefKeys::Vehicle(id)) || unlockByDefault ||
           MyIAPManager::UnlockedEverything() || MyIAPManager::UnlockedAllVehicles();
}

void VehicleProperties::VehicleData::ReFresh() {
    unlocked = Unlocked();
}

void VehicleProperties::VehicleData::MarkAsUnlocked() {
    engine::Prefs::SetInt(PrefKeys::Vehicle(id), 1);
}

void VehicleProperties::ReFresh() {
    for (VehicleData& vehicle : vehiclesData) vehicle.ReFresh();
}

std::vector<VehicleProperties::VehicleData>& VehicleProperties::VehiclesData() {
    ReFresh();
    return vehiclesData;
}
