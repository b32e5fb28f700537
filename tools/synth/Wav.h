#pragma once

#include <string>

#include "tools/synth/Dsp.h"

namespace synth {

// Writes 16-bit PCM WAV at kRate; the file appears whole or not at all (written beside
// and renamed). False when it cannot be written.
bool WriteWav(const std::string& path, const Mono& sound);
bool WriteWav(const std::string& path, const Stereo& sound);

}  // namespace synth
