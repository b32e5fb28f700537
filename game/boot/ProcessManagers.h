#pragma once

#include "game/ads/DesktopAdNetworkConfig.h"

// The managers that live for the whole process: the unlock ledger, the coin wallet, the
// analytics hook, the sound manager, the ad manager over its advert network, and the loading
// screen. The first scene creates them; a scene started directly with --scene gets them from
// the executable, so it behaves as it does in play.
class ProcessManagers {
public:
    // Creates each manager whose instance does not exist yet, on objects that survive
    // scene loads.
    static void Create(const DesktopAdNetworkConfig& ads = {});
};
