#pragma once

#include "game/ads/AdCallbacks.h"

// Told each initialisation state of the advert network; 200 means it can load and show.
// The network calls the lower-case method (the SDK's own callback name) on the main thread.
struct InitListener {
    AdErrorAction Callback;  // (state, message)

    void onStateChange(std::int32_t state, const std::string& message) const {
        RunAdCallback(Callback, state, message);
    }
};
