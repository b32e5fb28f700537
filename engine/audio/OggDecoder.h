#pragma once

#include <memory>
#include <string>

#include "engine/audio/ClipDecoder.h"

struct stb_vorbis;

namespace engine {

// Ogg Vorbis files, mono or stereo, decoded by stb_vorbis.
class OggDecoder : public ClipDecoder {
public:
    // Null with the reason in error when the file is not Ogg Vorbis this decoder reads.
    static std::unique_ptr<OggDecoder> Open(const std::string& path, std::string& error);
    ~OggDecoder() override;

    std::size_t Read(std::int16_t* out, std::size_t frames) override;
    bool Seek(std::int64_t frame) override;

private:
    OggDecoder() = default;
    stb_vorbis* vorbis_ = nullptr;
};

}  // namespace engine
