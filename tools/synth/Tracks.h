#pragma once

#include "tools/synth/Music.h"

// The game's music: the menu, the finish-line dance, and three tracks for each of the two
// gameplay lists (a brighter set for the first mode, a darker, heavier one for the rest).
namespace synth {

TrackStyle MenuMusic();
TrackStyle DanceMusic();
TrackStyle RookieChiptune();
TrackStyle RookieFunk();
TrackStyle RookieBreaks();
TrackStyle StormIndustrial();
TrackStyle StormSynthwave();
TrackStyle StormAcid();

}  // namespace synth
