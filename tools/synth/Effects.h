#pragma once

#include "tools/synth/Dsp.h"

// The interface, pickup and reward sounds: short mono one-shots that start and end at
// silence.
namespace synth {

Mono ButtonClick();
Mono CountdownBeep();
Mono CountdownGo();
Mono CoinsPickup();  // the menu's coin fly-in
Mono CoinChime();    // a coin collected on the track
Mono CoinsSpread();  // the free prize's burst of coins
Mono MagnetPickup();
Mono GiftPickup();
Mono BottlePickup();
Mono NosCollection();
Mono Checkpoint();
Mono LevelComplete();
Mono RewardJingle();

}  // namespace synth
