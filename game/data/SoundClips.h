#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The audio clip catalogue, by clip name; the audio layer resolves the names.
struct SoundClips {
    std::string rewardedintersound;  // free-prize reward jingle
    std::string coinsPickup;         // coin fly-in on the menu
    std::string coinsSpread;         // free-prize coin burst
    std::string magnetPickup;
    std::string giftPickup;
    std::string bottlePickup;
    std::string nosCollection;  // nitrous gained
    std::string explosion;
    std::string checkPoint;
    std::string buttonClick;
    std::string LevelComplete;
    std::string DanceMusic;
    std::string mainmenuBgMusic;
    std::vector<std::string> mode1GPMusics;
    std::vector<std::string> mode2GPMusics;

    // Mode 1 has its own gameplay music; every other mode plays the second list.
    const std::vector<std::string>& GamePlayMusics(std::int32_t modeNo) const;
};
