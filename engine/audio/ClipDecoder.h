#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The shape of a clip's sound: channels, frames per second and length in frames.
struct ClipFormat {
    int channels = 0;
    int frequency = 0;
    std::int64_t samples = 0;
};

// Reads a sound file as interleaved 16-bit frames, from the start or from any frame.
// Short clips are decoded once through it; music is streamed through it as it plays.
class ClipDecoder {
public:
    virtual ~ClipDecoder() = default;

    const ClipFormat& format() const { return format_; }
    // Up to frames frames into out (frames x channels values); fewer only at the end.
    virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
    // The next Read starts at frame (0 <= frame <= samples); false when it cannot.
    virtual bool Seek(std::int64_t frame) = 0;

    // Opens a WAV (RIFF) or Ogg Vorbis file, told apart by its first bytes. Null with the
    // reason in error when the file is missing, of another kind, damaged, or has more than
    // two channels.
    static std::unique_ptr<ClipDecoder> Open(const std::string& path, std::string& error);

protected:
    ClipFormat format_;
};

}  // namespace engine
