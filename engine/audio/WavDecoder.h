#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipDecoder.h"

namespace engine {

// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, one or two
// channels, converted to 16 bits as they are read.
class WavDecoder : public ClipDecoder {
public:
    // Null with the reason in error when the file is not a WAV this decoder reads.
    static std::unique_ptr<WavDecoder> Open(const std::string& path, std::string& error);
    ~WavDecoder() override;

    std::size_t Read(std::int16_t* out, std::size_t frames) override;
    bool Seek(std::int64_t frame) override;

private:
    WavDecoder() = default;
    bool ReadHeader(std::string& error);

    std::FILE* file_ = nullptr;
    long dataOffset_ = 0;
    int bytesPerSample_ = 0;
    bool isFloat_ = false;
    std::int64_t position_ = 0;
    std::vector<unsigned char> raw_;
};

}  // namespace engine
