#include "engine/audio/ClipDecoder.h"

#include <cstdio>
#include <cstring>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavDecoder.h"

namespace engine {

std::unique_ptr<ClipDecoder> ClipDecoder::Open(const std::string& path, std::string& error) {
    // The content decides, not the file name: a renamed file still plays or is refused.
    char magic[4] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open the file";
        return nullptr;
    }
    const std::size_t got = std::fread(magic, 1, 4, file);
    std::fclose(file);
    if (got == 4 && std::memcmp(magic, "RIFF", 4) == 0) return WavDecoder::Open(path, error);
    if (got == 4 && std::memcmp(magic, "OggS", 4) == 0) return OggDecoder::Open(path, error);
    error = "neither a WAV nor an Ogg Vorbis file";
    return nullptr;
}

}  // namespace engine
