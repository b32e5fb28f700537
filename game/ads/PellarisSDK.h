#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The ad manager: every advert request of the game goes through it. Only the part the
// unlock ledger needs lives here so far; the placements and the SDK bridge come with the
// advert work.
class PellarisSDK : public engine::Component {
public:
    static inline engine::Ref<PellarisSDK> instance;

    // The first ad manager stays for the whole process; a later copy removes its own object.
    void Awake() override;

    // Does nothing on purpose: a banner, once shown, stays for the rest of the process.
    void HideBanner();
};
