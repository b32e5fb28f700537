/*
 * Picks the music list by mode, returning a reference that lives as long as the catalogue.
 */
#include "game/data/SoundClips.h"

const std::vector<std::string>& SoundClips::GamePlayMusics(std::int32_t modeNo) const {
    return modeNo == 1 ? mode1GPMusics : mode2GPMusics;
}
