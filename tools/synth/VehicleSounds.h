#pragma once

#include "tools/synth/Dsp.h"

// The sounds of the bike and the world around it, mono so that they can sound from where
// they happen. The loops (engine, skid, wind) wrap without a seam.
namespace synth {

// A V-twin at a low, steady speed, exactly one second long: the bike raises its pitch with
// the revs.
Mono EngineLoop();
Mono TyreSkid();
Mono Wind();
Mono LandingThud();
Mono Explosion();

}  // namespace synth
