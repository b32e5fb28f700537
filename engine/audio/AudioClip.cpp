/*
 * Builds clips in two ways, from samples or from a file, and hands them out as pointers to const,
 * so the fields are set here and then stay as they are. A file is opened first for its format; its
 * length then decides whether the frames are decoded here or left for each voice to stream. A clip
 * is returned only once it is complete, and a failure returns null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipDecoder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Refuse(const std::string& name, const std::string& path,
                                        const std::string& reason) {
    Log::Error("Audio clip '" + name + "' (" + path + ") cannot be played: " + reason);
    return nullptr;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                        int frequency,
                                                        std::vector<std::int16_t> data) {
    if (channels < 1 || channels > 2 || frequency <= 0) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // A stereo list of 7 values is cut to 6, giving 3 frames.
    data.resize(data.size() - data.size() % std::size_t(channels));  // whole frames only
    clip->samples_ = std::int64_t(data.size()) / channels;
    clip->data_ = std::move(data);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(std::string name, const std::string& path) {
    std::string error;
    std::unique_ptr<ClipDecoder> decoder = ClipDecoder::Open(path, error);
    if (!decoder) return Refuse(name, path, error);
    const ClipFormat& format = decoder->format();
    if (format.samples <= 0) return Refuse(name, path, "the file holds no sound");

    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->channels_ = format.channels;
    clip->frequency_ = format.frequency;
    clip->samples_ = format.samples;
    // At 44100 Hz, 441000 frames are exactly 10 s and still decoded; one more streams.
    if (double(format.samples) / format.frequency > streamAboveSeconds) {
        clip->streamed_ = true;
        clip->path_ = path;
        return clip;
    }
    clip->data_.resize(std::size_t(format.samples) * std::size_t(format.channels));
    const std::size_t got = decoder->Read(clip->data_.data(), std::size_t(format.samples));
    // A short read drops the whole clip, so samples_ matches data_ in every decoded clip.
    if (std::int64_t(got) != format.samples)
        return Refuse(clip->name_, path,
                      "decoding stopped after " + std::to_string(got) + " of " +
                          std::to_string(format.samples) + " frames");
    return clip;
}

}  // namespace engine
