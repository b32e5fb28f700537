/*
 * Reads RIFF WAVE files and converts their samples to 16 bits. Open walks the chunk list up to the
 * data chunk and leaves the file standing on its first sample, so Read can follow at once. From
 * then on position_, counted in frames, and the file position must move together; Read and Seek
 * both keep them in step.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;

// Built byte by byte, so the result does not depend on the machine's byte order: 44 AC 00 00 in
// hex gives 44100.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

// Out-of-range values are clamped, not wrapped. Full scale is 32767 on both sides, so -1 gives
// -32767 and 0.5 rounds to 16384.
std::int16_t FromFloat(float value) {
    if (!(value == value)) return 0;  // NaN
    return std::int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// One little-endian sample of the file's format as 16 bits.
std::int16_t Convert(const unsigned char* p, int bytes, bool isFloat) {
    if (isFloat) {
        float value;
        std::uint32_t bits = U32(p);
        std::memcpy(&value, &bits, sizeof value);
        return FromFloat(value);
    }
    // Wider samples keep their top two bytes and lose the rest without rounding: 24-bit 0x123456
    // is stored as 56 34 12 and becomes 0x1234. An 8-bit 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    switch (bytes) {
        case 1:
            return std::int16_t((int(p[0]) - 128) * 256);  // 8-bit WAV is unsigned
        case 2:
            return std::int16_t(U16(p));
        case 3:
            return std::int16_t(U16(p + 1));
        default:
            return std::int16_t(U16(p + 2));
    }
}

}  // namespace

std::unique_ptr<WavDecoder> WavDecoder::Open(const std::string& path, std::string& error) {
    std::unique_ptr<WavDecoder> decoder(new WavDecoder);
    decoder->file_ = std::fopen(path.c_str(), "rb");
    if (!decoder->file_) {
        error = "cannot open the file";
        return nullptr;
    }
    // On failure the destructor closes the file.
    if (!decoder->ReadHeader(error)) return nullptr;
    return decoder;
}

WavDecoder::~WavDecoder() {
    if (file_) std::fclose(file_);
}

// Succeeds only at a data chunk that follows a fmt chunk; chunks of other kinds are skipped, and
// those after the data are not looked at.
bool WavDecoder::ReadHeader(std::string& error) {
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, file_) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    std::fseek(file_, 0, SEEK_END);
    const long fileSize = std::ftell(file_);
    std::fseek(file_, 12, SEEK_SET);

    bool haveFormat = false;
    int formatTag = 0, bits = 0;
    for (;;) {
        unsigned char chunk[8];
        if (std::fread(chunk, 1, 8, file_) != 8) {
            error = haveFormat ? "no data chunk" : "no fmt chunk";
            return false;
        }
        const std::uint32_t size = U32(chunk + 4);
        // The next chunk is found from here, however much of this one was read.
        const long body = std::ftell(file_);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[40] = {};
            // Only the first 16 bytes are required. A longer chunk is read up to the buffer's 40
            // bytes, and the zeroed buffer covers what a shorter one lacks.
            if (size < 16 || std::fread(fmt, 1, std::min<std::uint32_t>(size, 40), file_) <
                                 std::min<std::uint32_t>(size, 40)) {
                error = "fmt chunk too short";
                return false;
            }
            formatTag = U16(fmt);
            format_.channels = U16(fmt + 2);
            format_.frequency = int(U32(fmt + 4));
            bits = U16(fmt + 14);
            // The extensible form names the real format in the first bytes of its GUID.
            if (formatTag == kFormatExtensible && size >= 26) formatTag = U16(fmt + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the fmt chunk";
                return false;
            }
            if (body + long(size) > fileSize) {
                error = "data chunk runs past the end of the file (truncated?)";
                return false;
            }
            dataOffset_ = body;
            bytesPerSample_ = bits / 8;
            isFloat_ = formatTag == kFormatFloat;
            const bool pcm = formatTag == kFormatPcm && bits % 8 == 0 && bits >= 8 && bits <= 32;
            const bool floating = isFloat_ && bits == 32;
            if (!pcm && !floating) {
                error = "unsupported WAV encoding (format " + std::to_string(formatTag) + ", " +
                        std::to_string(bits) + " bits); use PCM or 32-bit float";
                return false;
            }
            if (format_.channels < 1 || format_.channels > 2) {
                error = std::to_string(format_.channels) + " channels; only mono and stereo play";
                return false;
            }
            if (format_.frequency < 1000 || format_.frequency > 384000) {
                error = "sample rate " + std::to_string(format_.frequency) + " Hz is out of range";
                return false;
            }
            // The checks above keep the divisor from being zero. 1000 bytes of 16-bit stereo make
            // 250 frames; a partial frame at the end is dropped.
            format_.samples = std::int64_t(size) / (bytesPerSample_ * format_.channels);
            return true;
        }
        // Chunks are padded to an even size.
        if (std::fseek(file_, body + long(size) + long(size & 1), SEEK_SET) != 0) {
            error = "damaged chunk list";
            return false;
        }
    }
}

std::size_t WavDecoder::Read(std::int16_t* out, std::size_t frames) {
    // Stops at the end of the data chunk, since chunks after it would otherwise be played as
    // sound. At the end this leaves 0 frames.
    frames = std::size_t(std::min<std::int64_t>(std::int64_t(frames), format_.samples - position_));
    const std::size_t frameBytes = std::size_t(bytesPerSample_ * format_.channels);
    raw_.resize(frames * frameBytes);
    const std::size_t got = std::fread(raw_.data(), frameBytes, frames, file_);
    const std::size_t values = got * std::size_t(format_.channels);
    for (std::size_t i = 0; i < values; ++i)
        out[i] = Convert(raw_.data() + i * std::size_t(bytesPerSample_), bytesPerSample_, isFloat_);
    position_ += std::int64_t(got);
    return got;
}

bool WavDecoder::Seek(std::int64_t frame) {
    if (frame < 0 || frame > format_.samples) return false;
    // Frame 100 of 16-bit stereo lies 400 bytes past dataOffset_. Seeking to the frame count
    // itself is allowed, and the next Read then returns 0.
    const long offset = dataOffset_ + long(frame * bytesPerSample_ * format_.channels);
    if (std::fseek(file_, offset, SEEK_SET) != 0) return false;
    // Changed only once the file has moved, so a failed seek leaves the old count.
    position_ = frame;
    return true;
}

}  // namespace engine
