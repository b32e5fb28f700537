#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// How the desktop advert network behaves, so that every failure path of the game's advert
// code can be played: the executable's --ads-fill and --ads-latency set the first two.
struct DesktopAdNetworkConfig {
    // The share of advert requests that get an advert, 0..1 (0: every load fails).
    float fillRate = 1;
    // Seconds of the engine's unscaled clock from a network request (initialise, load) to
    // its answer.
    float latency = 0.5f;
    // Chooses which requests are filled and with which creative.
    std::uint32_t seed = 1;
    // How long the main thread waits, at a release moment, for the server's answer before
    // giving the request up as a network error. Only a stuck server ever reaches it.
    std::chrono::milliseconds answerWait{10000};

    // Empty when the values are usable, else what is wrong with them.
    std::string Problem() const;
};
