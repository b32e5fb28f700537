/*
 * Loads sound files through AudioClip and AudioClips and checks what comes back: exact samples for
 * good files, a null clip and a logged reason for bad ones. The first two suites are tables that
 * build a file image in memory, write it to a temporary folder and call AudioClip::FromFile.
 * NamedClips goes one level higher, pointing the asset roots at its folder and loading by bare
 * name. Roots and loaded clips are static state that outlives a test, so its constructor and
 * destructor both clear them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/platform/AssetPaths.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

// Narrows each value to one byte and appends it, so zero bytes are kept and 0xC0 gives the same
// bit pattern whether char is signed or not.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += char(v);
    return out;
}

// One encoding and the samples it must give. formatTag is the WAV header's code, 1 for integer PCM
// and 3 for float; expected is interleaved, left before right.
struct DecodeCase {
    const char* label;
    int formatTag;
    int channels;
    int bits;
    std::string data;
    std::vector<std::int16_t> expected;
};

class WavDecoding : public AudioTest, public ::testing::WithParamInterface<DecodeCase> {
protected:
    TempDir folder;
};

// Every encoding the decoder accepts ends up as the same 16-bit values.
TEST_P(WavDecoding, SamplesComeOutAsSixteenBits) {
    const DecodeCase& c = GetParam();
    auto clip = AudioClip::FromFile(
        c.label,
        WriteFile(folder, "clip.wav", RiffWave(c.formatTag, c.channels, 22050, c.bits, c.data)));
    // The log is checked for being empty first, because back() on an empty container is undefined.
    ASSERT_TRUE(clip) << (log.empty() ? "" : log.back());
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_FALSE(clip->streamed());
    EXPECT_EQ(clip->data(), c.expected);
    // samples() counts per channel: the stereo case holds 4 values, so 4 / 2 = 2.
    EXPECT_EQ(clip->samples(), std::int64_t(c.expected.size()) / c.channels);
}

// Multi-byte data is little-endian and keeps its top 16 bits: 12 00 40 is 0x400012, giving 0x4000
// = 16384. 8-bit data is unsigned around 128, so 0xC0 gives (192 - 128) * 256 = 16384. Floats
// scale by 32767, so -1.0 becomes -32767, not -32768.
INSTANTIATE_TEST_SUITE_P(
    Table, WavDecoding,
    ::testing::Values(
        DecodeCase{
            "pcm16", 1, 1, 16, Bytes({0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F}), {16384, -16384, 32767}},
        DecodeCase{"pcm8", 1, 1, 8, Bytes({0x80, 0xC0, 0x00}), {0, 16384, -32768}},
        DecodeCase{"pcm24", 1, 1, 24, Bytes({0x12, 0x00, 0x40, 0x34, 0x00, 0xC0}), {16384, -16384}},
        DecodeCase{"pcm32", 1, 1, 32, Bytes({0, 0, 0x00, 0x40, 0, 0, 0x00, 0xC0}), {16384, -16384}},
        // 0.5, -1.0 and 2.0 (clipped) as 32-bit floats.
        DecodeCase{"float",
                   3,
                   1,
                   32,
                   Bytes({0, 0, 0, 0x3F, 0, 0, 0x80, 0xBF, 0, 0, 0, 0x40}),
                   {16384, -32767, 32767}},
        DecodeCase{"stereo",
                   1,
                   2,
                   16,
                   Bytes({0x00, 0x40, 0x00, 0xC0, 0x01, 0x00, 0x02, 0x00}),
                   {16384, -16384, 1, 2}}),
    [](const auto& info) { return info.param.label; });

// reason is a fragment that the logged message must contain, not the whole message.
struct BadCase {
    const char* label;
    std::string bytes;
    const char* reason;
};

class BadClip : public AudioTest, public ::testing::WithParamInterface<BadCase> {
protected:
    TempDir folder;
};

// A file that cannot be played is refused with its clip name, the file and why; it never
// half-plays.
TEST_P(BadClip, IsRefusedWithItsNameAndTheReason) {
    const std::string path = WriteFile(folder, "bad.wav", GetParam().bytes);
    EXPECT_FALSE(AudioClip::FromFile("crash_bang", path));
    ASSERT_EQ(CountLogged("crash_bang"), 1);
    EXPECT_TRUE(Logged(path));
    EXPECT_TRUE(Logged(GetParam().reason)) << log.back();
}

// Two mono 16-bit samples, 0 and 1, so cases using it are refused for their header and not for
// lacking sound.
const std::string kPcm = Bytes({0, 0, 1, 0});

// The explicit lengths 12 and 20 keep the zero bytes inside the literals, which would otherwise
// end at the first one. Truncated declares 4000 data bytes but carries 4. NoDataChunk has a
// complete 16-byte fmt chunk, so the search for data runs off the end.
INSTANTIATE_TEST_SUITE_P(
    Table, BadClip,
    ::testing::Values(
        BadCase{"Empty", "", "neither a WAV nor an Ogg Vorbis file"},
        BadCase{"Text", "hello, this is not a sound", "neither a WAV nor an Ogg"},
        BadCase{"RiffNotWave", std::string("RIFF\x04\0\0\0AVI ", 12), "not a RIFF WAVE file"},
        BadCase{"Truncated", RiffWave(1, 1, 44100, 16, kPcm, 4000), "truncated"},
        BadCase{"Adpcm", RiffWave(2, 1, 44100, 4, kPcm), "unsupported WAV encoding"},
        BadCase{"TwelveBits", RiffWave(1, 1, 44100, 12, kPcm), "unsupported WAV"},
        BadCase{"ThreeChannels", RiffWave(1, 3, 44100, 16, Bytes({0, 0, 0, 0, 0, 0})),
                "3 channels"},
        BadCase{"NoSamples", RiffWave(1, 1, 44100, 16, ""), "holds no sound"},
        BadCase{"ZeroRate", RiffWave(1, 1, 0, 16, kPcm), "out of range"},
        BadCase{"NoDataChunk",
                std::string("RIFF\x10\0\0\0WAVEfmt \x10\0\0\0", 20) + std::string(16, '\x01'),
                "no data chunk"},
        BadCase{"BrokenOgg", "OggS" + std::string(200, '\x5A'), "Ogg Vorbis"}),
    [](const auto& info) { return info.param.label; });

class NamedClips : public AudioTest {
protected:
    NamedClips() {
        AssetPaths::SetRoots({folder.path().string()});
        // A clip or a miss remembered from another folder would otherwise answer for this one.
        AudioClips::Clear();
    }
    ~NamedClips() override {
        AudioClips::Clear();
        AssetPaths::ResetRoots();
    }
    TempDir folder;
};

TEST_F(NamedClips, ANameIsReadOnceAndShared) {
    WriteFile(folder, "Audio/blip.wav", RiffWave(1, 1, 44100, 16, kPcm));
    auto first = AudioClips::Load("blip");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "blip");
    // Compares pointers, so a second decode with equal samples would fail.
    EXPECT_EQ(AudioClips::Load("blip"), first);
}

TEST_F(NamedClips, AMissingClipIsLoggedOnceAndPlaysNothing) {
    EXPECT_FALSE(AudioClips::Load("no_such_sound"));
    EXPECT_FALSE(AudioClips::Load("no_such_sound"));
    // The miss is remembered as well, so the second Load stays quiet.
    EXPECT_EQ(CountLogged("no_such_sound"), 1);

    AudioSource& source = Source(AudioClips::Load("no_such_sound"));
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    Frames(1);
    EXPECT_EQ(Rms(Render(2).left), 0);
}

TEST_F(NamedClips, NamesNeverLeaveTheAudioFolder) {
    // Both files exist, so a refusal comes from the rule on names and not from a failed lookup.
    WriteFile(folder, "secret.wav", RiffWave(1, 1, 44100, 16, kPcm));
    WriteFile(folder, "Audio/dotted.name.wav", RiffWave(1, 1, 44100, 16, kPcm));
    for (const char* name : {"../secret", "/etc/passwd", "dotted.name", "blip.wav"}) {
        EXPECT_FALSE(AudioClips::Load(name)) << name;
        EXPECT_TRUE(Logged(std::string("'") + name + "' is not a valid clip name")) << name;
    }
    EXPECT_FALSE(AudioClips::Load(""));  // no clip: nothing to report
    EXPECT_EQ(CountLogged("''"), 0);
}

TEST_F(NamedClips, AnOggFileIsFoundByNameToo) {
    WriteFile(folder, "Audio/broken.ogg", "OggS" + std::string(100, '\x11'));
    EXPECT_FALSE(AudioClips::Load("broken"));
    // The log naming broken.ogg shows that the lookup reached the file and only the decoding
    // failed.
    EXPECT_TRUE(Logged("Audio clip 'broken'"));
    EXPECT_TRUE(Logged("broken.ogg"));
}

}  // namespace
}  // namespace engine::test
