#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound a source can play. A short clip is decoded once into memory and shared by every
// source that plays it; a long one (music) keeps only its file and format, and each voice
// playing it streams it from disk. Clips are immutable and shared through shared_ptr, so a
// clip stays valid for as long as anything still plays it.
class AudioClip {
public:
    // Longer clips stream from disk instead of being decoded into memory.
    static constexpr double streamAboveSeconds = 10;

    // A clip held in memory, from interleaved 16-bit frames (generated sounds, tests).
    // Null when channels is not 1 or 2 or the rate is not positive.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int channels,
                                                        int frequency,
                                                        std::vector<std::int16_t> data);
    // A WAV or Ogg Vorbis file: decoded now when short, otherwise streamed when played. Null
    // when the file cannot be read, with the clip's name, the file and the reason logged.
    static std::shared_ptr<const AudioClip> FromFile(std::string name, const std::string& path);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in frames (one value per channel each).
    std::int64_t samples() const { return samples_; }
    // Length in seconds.
    float length() const { return frequency_ > 0 ? float(double(samples_) / frequency_) : 0; }
    bool streamed() const { return streamed_; }
    // The interleaved frames of an in-memory clip; empty for a streamed one.
    const std::vector<std::int16_t>& data() const { return data_; }
    // The file a streamed clip is read from; empty for one made from samples.
    const std::string& path() const { return path_; }

private:
    AudioClip() = default;

    std::string name_;
    std::string path_;
    int channels_ = 0;
    int frequency_ = 0;
    std::int64_t samples_ = 0;
    bool streamed_ = false;
    std::vector<std::int16_t> data_;
};

}  // namespace engine
