#pragma once

// The managers that live for the whole process: the coin wallet, the unlock ledger and the
// analytics hook. The first scene creates them; a scene started directly with --scene
// gets them from the executable, so it behaves as it does in play.
class ProcessManagers {
public:
    // Creates each manager whose instance does not exist yet, on objects that survive
    // scene loads.
    static void Create();
};
