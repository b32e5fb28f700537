/*
 * Decodes Ogg Vorbis through an stb_vorbis handle that the decoder owns from Open until its
 * destructor. Open fills in the format and refuses streams the engine cannot play; Read and Seek
 * then move the handle's own position, so no frame counter is kept here.
 */
#include "engine/audio/OggDecoder.h"

// Debian's libstb carries the implementation; this include only declares it.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

std::unique_ptr<OggDecoder> OggDecoder::Open(const std::string& path, std::string& error) {
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &code, nullptr);
    if (!vorbis) {
        error =
            code == VORBIS_file_open_failure
                ? "cannot open the file"
                : "not a readable Ogg Vorbis file (stb_vorbis error " + std::to_string(code) + ")";
        return nullptr;
    }
    // The decoder takes the handle before the checks below, so each early return also closes it.
    std::unique_ptr<OggDecoder> decoder(new OggDecoder);
    decoder->vorbis_ = vorbis;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    decoder->format_.channels = info.channels;
    decoder->format_.frequency = int(info.sample_rate);
    decoder->format_.samples = stb_vorbis_stream_length_in_samples(vorbis);
    if (info.channels < 1 || info.channels > 2) {
        error = std::to_string(info.channels) + " channels; only mono and stereo play";
        return nullptr;
    }
    if (decoder->format_.samples <= 0) {
        error = "the stream holds no samples";
        return nullptr;
    }
    return decoder;
}

OggDecoder::~OggDecoder() {
    if (vorbis_) stb_vorbis_close(vorbis_);
}

std::size_t OggDecoder::Read(std::int16_t* out, std::size_t frames) {
    const int channels = format_.channels;
    std::size_t done = 0;
    // stb_vorbis hands out at most one Vorbis frame per call, so keep asking.
    while (done < frames) {
        // The size passed is in 16-bit values but the result is in frames. With 400 of 1000 stereo
        // frames done, writing resumes at value 800 with room for 1200.
        int got = stb_vorbis_get_samples_short_interleaved(
            vorbis_, channels, out + done * std::size_t(channels),
            int((frames - done) * std::size_t(channels)));
        // Zero means the end of the stream, so the caller gets a short count.
        if (got <= 0) break;
        done += std::size_t(got);
    }
    return done;
}

bool OggDecoder::Seek(std::int64_t frame) {
    if (frame < 0 || frame > format_.samples) return false;
    if (frame == 0) return stb_vorbis_seek_start(vorbis_) != 0;
    return stb_vorbis_seek(vorbis_, unsigned(frame)) != 0;
}

}  // namespace engine
