/*
 * Builds the complete WAV image in memory, header first and then samples, so that the disk sees a
 * single write. Both public overloads hand pointers to their channels to one shared writer, which
 * keeps no state between calls.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace synth {
namespace {

// Low byte first, as RIFF needs: 0x1234 goes out as 34 12.
void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Clamping before scaling makes overshoot saturate instead of wrapping; 0.5 gives 16384.
std::int16_t ToPcm(float v) {
    return std::int16_t(std::lround(std::clamp(double(v), -1.0, 1.0) * 32767));
}

// The channel count must equal the number of sides, and each side must hold at least the given
// frames.
bool Write(const std::string& path, int channels, std::size_t frames,
           const std::vector<const Mono*>& sides) {
    const std::uint32_t dataBytes = std::uint32_t(frames * std::size_t(channels) * 2);
    std::vector<unsigned char> file;
    file.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) file.push_back(std::uint8_t(c));
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header.
    Put32(file, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) file.push_back(std::uint8_t(c));
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, std::uint32_t(channels));
    Put32(file, kRate);
    Put32(file, std::uint32_t(kRate * channels * 2));
    Put16(file, std::uint32_t(channels * 2));
    Put16(file, 16);
    for (char c : std::string("data")) file.push_back(std::uint8_t(c));
    Put32(file, dataBytes);
    for (std::size_t i = 0; i < frames; ++i)
        for (const Mono* side : sides) Put16(file, std::uint16_t(ToPcm((*side)[i])));

    const std::string partial = path + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Closing comes first so it happens even after a short write, and it can itself report a
    // failed flush.
    if (std::fclose(out) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteWav(const std::string& path, const Mono& sound) {
    return Write(path, 1, sound.size(), {&sound});
}

bool WriteWav(const std::string& path, const Stereo& sound) {
    return Write(path, 2, sound.size(), {&sound.left, &sound.right});
}

}  // namespace synth
