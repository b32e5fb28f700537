/*
 * Plays voices on a limited set of OpenAL sources: those that rank highest hold a source (real),
 * the rest only advance a frame cursor (virtual) and can take a source later at the right place.
 * Start adds a voice without a source; Update then does the work in a fixed order: listener,
 * polling, removal of finished voices, ranking and assignment, parameters, and starting new
 * sources. In-memory clips share one OpenAL buffer per clip, while each streaming voice has its
 * own decoder and buffer queue. The context must stay current until the mixer is destroyed.
 */
#include "engine/audio/AudioMixer.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A stream keeps about 1.5 s queued at 44.1 kHz, so even a long frame never starves it.
constexpr int kStreamBuffers = 4;
constexpr std::size_t kStreamChunkFrames = 16384;

ALenum FormatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// The engine's frame is left-handed (+Z forward), OpenAL's right-handed (-Z forward):
// mirroring Z maps one onto the other and keeps right on the right.
void ToAl(const Vector3& v, ALfloat* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// What a real voice last told its OpenAL source, so unchanged values cost no calls.
struct Params {
    // No gain or pitch of zero or more equals -1, so the first Send after a promotion goes through
    // in full.
    float gain = -1;
    float pitch = -1;
    bool looping = false;
    bool spatial = false;
    Vector3 position{0, 0, 0};
    float minDistance = 0;
    float maxDistance = 0;
    bool operator==(const Params&) const = default;
};

struct QueuedChunk {
    ALuint buffer;
    std::int64_t start;  // clip frame of the chunk's first frame
};

// A voice is virtual (its place kept in cursor), real (its place read back from OpenAL) or done.
// The decoder, queue and spare buffers are in use only while a streamed voice is real; Release
// clears them.
struct Voice {
    AudioMixer::VoiceId id = 0;
    Ref<AudioSource> owner;
    std::shared_ptr<const AudioClip> clip;
    float scale = 1;
    bool followsLoop = false;
    bool fresh = true;  // started since the last update: begins at the clip's start
    bool done = false;
    double cursor = 0;  // frames into the clip, kept while virtual

    int priority = 0;
    float audibility = 0;

    int slot = -1;  // index of its hardware source, -1 while virtual
    Params sent;

    std::unique_ptr<ClipDecoder> decoder;
    std::deque<QueuedChunk> queue;
    // Buffers generated for the stream but not queued on its source.
    std::vector<ALuint> spare;
    // Clip frame the decoder delivers next; equals the clip's length once the end is reached.
    std::int64_t decodeAt = 0;
    bool ended = false;  // a non-looping stream has decoded its last frame

    bool real() const { return slot >= 0; }
    // Read from the owner at each call, so switching loop takes effect on a playing voice. A voice
    // whose owner is gone does not loop.
    bool loops() const {
        AudioSource* source = owner.TryGet();
        return followsLoop && source && source->loop();
    }
};

}  // namespace

struct AudioMixer::Impl {
    struct CachedBuffer {
        // Weak, so the cache does not keep a clip alive once nothing else holds it.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    bool hasContext = false;
    bool spatializeExtension = false;
    std::vector<ALuint> sources;
    // Indexes into sources that no voice holds, used as a stack.
    std::vector<int> freeSlots;
    std::vector<std::unique_ptr<Voice>> voices;
    // Voices not yet done. The pointers survive growth of voices because each Voice has its own
    // allocation.
    std::unordered_map<VoiceId, Voice*> byId;
    VoiceId nextId = 1;
    std::vector<Ref<AudioListener>> listeners;
    Vector3 listenerPosition{0, 0, 0};
    std::unordered_map<const AudioClip*, CachedBuffer> buffers;
    // One decoding area for all streams: alBufferData copies the frames, so the next chunk may
    // overwrite it.
    std::vector<std::int16_t> scratch;
    std::vector<ALuint> toPlay;
    std::vector<Voice*> order;

    ALuint source(const Voice& v) const { return sources[std::size_t(v.slot)]; }

    // The id is forgotten at once, but the voice stays in voices until Update removes it. That
    // lets Update finish voices while looping over the list.
    void Finish(Voice& v) {
        if (v.real()) Release(v);
        v.done = true;
        byId.erase(v.id);
    }

    // OpenAL refuses to delete a buffer that is still attached to a source, so detaching comes
    // before deleting. An in-memory clip's buffer is only detached, since it belongs to the cache
    // and other voices may be using it. Clearing sent makes the next promotion, perhaps onto
    // another source, send every value again.
    void Release(Voice& v) {
        const ALuint src = source(v);
        alSourceStop(src);
        alSourcei(src, AL_BUFFER, 0);  // also unqueues a stream's buffers
        for (const QueuedChunk& chunk : v.queue) v.spare.push_back(chunk.buffer);
        if (!v.spare.empty()) alDeleteBuffers(ALsizei(v.spare.size()), v.spare.data());
        v.queue.clear();
        v.spare.clear();
        v.decoder.reset();
        freeSlots.push_back(v.slot);
        v.slot = -1;
        v.sent = Params{};
    }

    // Where a real voice is in its clip. A stream's offset counts from the start of the
    // oldest chunk still queued.
    std::int64_t RealFrame(const Voice& v) const {
        ALint offset = 0;
        alGetSourcei(source(v), AL_SAMPLE_OFFSET, &offset);
        if (!v.clip->streamed()) return offset;
        if (v.queue.empty()) return v.decodeAt % v.clip->samples();
        // The modulo covers a chunk that runs over the loop point: in a clip of 500000 frames, a
        // chunk starting at 491520 with offset 10000 is at 501520, which is frame 1520 of the next
        // pass.
        return (v.queue.front().start + offset) % v.clip->samples();
    }

    // Uploads a clip on first use and shares the buffer afterwards; returns 0 on failure. The map
    // is keyed by address, so a hit counts only if the weak pointer still leads to this same clip.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto found = buffers.find(clip.get());
        if (found != buffers.end()) {
            if (found->second.clip.lock() == clip) return found->second.buffer;
            alDeleteBuffers(1, &found->second.buffer);  // a dead clip's address, reused
            buffers.erase(found);
        }
        // Clears any earlier error, so the check below sees only what this upload caused.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const auto& data = clip->data();
        alBufferData(buffer, FormatOf(clip->channels()), data.data(),
                     ALsizei(data.size() * sizeof(std::int16_t)), clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            if (buffer) alDeleteBuffers(1, &buffer);
            Log::Error("Audio clip '" + clip->name() + "' could not be loaded into OpenAL");
            return 0;
        }
        buffers[clip.get()] = {clip, buffer};
        return buffer;
    }

    // A voice holds its clip through a shared_ptr, so an expired clip is on no source and its
    // buffer can be deleted.
    void SweepBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Decodes the next chunk of a stream into buffer and queues it; false when nothing
    // was left to decode.
    bool FillChunk(Voice& v, ALuint buffer) {
        const int channels = v.clip->channels();
        scratch.resize(kStreamChunkFrames * std::size_t(channels));
        const std::int64_t start = v.decodeAt;
        std::size_t got = 0;
        // Keeps the loop from spinning: if the first read after a rewind yields nothing, the
        // stream ends instead of rewinding again.
        bool justRewound = false;
        while (got < kStreamChunkFrames) {
            const std::size_t n = v.decoder->Read(scratch.data() + got * std::size_t(channels),
                                                  kStreamChunkFrames - got);
            got += n;
            v.decodeAt += std::int64_t(n);
            if (n > 0) justRewound = false;
            if (n > 0 && v.decodeAt < v.clip->samples()) continue;
            // The end: a looping stream goes on from its first frame within the same chunk,
            // which is what makes a well-cut loop seamless.
            if (!v.loops() || justRewound || !v.decoder->Seek(0)) {
                v.ended = true;
                break;
            }
            // With 500000 frames and a chunk begun at 491520, 8480 frames fill the chunk up to the
            // end and the remaining 7904 come from the start of the clip.
            v.decodeAt = 0;
            justRewound = true;
        }
        if (got == 0) return false;
        alBufferData(buffer, FormatOf(channels), scratch.data(),
                     ALsizei(got * std::size_t(channels) * sizeof(std::int16_t)),
                     v.clip->frequency());
        alSourceQueueBuffers(source(v), 1, &buffer);
        v.queue.push_back({buffer, start});
        return true;
    }

    void Refill(Voice& v) {
        if (v.ended && v.loops()) v.ended = false;  // looping was switched back on
        while (!v.ended && !v.spare.empty()) {
            // The buffer leaves spare only after it was queued; on failure it stays there for
            // Release to delete.
            if (!FillChunk(v, v.spare.back())) break;
            v.spare.pop_back();
        }
    }

    // Takes back played buffers, refills them, and only then looks at the state. An empty queue
    // after the refill therefore means there was nothing left to decode, while a stopped source
    // with chunks queued has merely run dry.
    void PollStream(Voice& v) {
        const ALuint src = source(v);
        ALint processed = 0;
        alGetSourcei(src, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !v.queue.empty(); --processed) {
            ALuint buffer = v.queue.front().buffer;
            alSourceUnqueueBuffers(src, 1, &buffer);
            v.queue.pop_front();
            v.spare.push_back(buffer);
        }
        Refill(v);
        ALint state = 0;
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return;
        if (v.queue.empty()) {
            Finish(v);  // played to its end
        } else {
            alSourcePlay(src);  // starved by a long frame: carry on from what is queued
        }
    }

    void PollStatic(Voice& v) {
        ALint state = 0;
        alGetSourcei(source(v), AL_SOURCE_STATE, &state);
        // A looping source does not stop by itself, so this state means a clip that played to its
        // end.
        if (state == AL_STOPPED) Finish(v);
    }

    // Moves a virtual voice as if it were heard. Half a second at pitch 2 and 44100 Hz is 44100
    // frames; in a looping clip of 30000 frames, a cursor at 0 lands on 14100.
    void Advance(Voice& v, float seconds) {
        v.cursor += double(seconds) * v.owner->pitch() * v.clip->frequency();
        const double length = double(v.clip->samples());
        if (v.cursor < length) return;
        if (v.loops())
            v.cursor = std::fmod(v.cursor, length);
        else
            Finish(v);
    }

    Params Wanted(const Voice& v) const {
        const AudioSource& s = *v.owner;
        Params p;
        p.gain = s.mute() ? 0.0f : s.volume() * v.scale;
        p.pitch = s.pitch();
        // Streams loop in FillChunk instead: a looping OpenAL source reports no buffers as
        // processed, so its queue could not be refilled.
        p.looping = !v.clip->streamed() && v.loops();
        p.spatial = s.spatial();
        // Left at the defaults otherwise, so a moving owner of a non-spatial voice causes no
        // sends.
        if (p.spatial) {
            p.position = s.transform().position();
            p.minDistance = s.minDistance();
            p.maxDistance = s.maxDistance();
        }
        return p;
    }

    void Send(Voice& v, const Params& p) {
        if (p == v.sent) return;
        const ALuint src = source(v);
        alSourcef(src, AL_GAIN, p.gain);
        alSourcef(src, AL_PITCH, p.pitch);
        alSourcei(src, AL_LOOPING, p.looping ? AL_TRUE : AL_FALSE);
        // A non-spatial source sits at the listener's own position with no rolloff, so distance
        // and direction do not affect it.
        alSourcei(src, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        if (spatializeExtension)
            alSourcei(src, AL_SOURCE_SPATIALIZE_SOFT, p.spatial ? AL_TRUE : AL_FALSE);
        ALfloat position[3] = {0, 0, 0};
        if (p.spatial) ToAl(p.position, position);
        alSourcefv(src, AL_POSITION, position);
        alSourcef(src, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
        if (p.spatial) {
            alSourcef(src, AL_REFERENCE_DISTANCE, p.minDistance);
            alSourcef(src, AL_MAX_DISTANCE, p.maxDistance);
        }
        v.sent = p;
    }

    // Gives a virtual voice a source and prepares it at its cursor. Needs a free slot, which
    // Assign ensures by demoting first. Each failure goes through Finish, which also returns the
    // slot.
    void Promote(Voice& v) {
        v.slot = freeSlots.back();
        freeSlots.pop_back();
        const ALuint src = source(v);
        if (!v.clip->streamed()) {
            const ALuint buffer = BufferFor(v.clip);
            if (!buffer) return Finish(v);
            alSourcei(src, AL_BUFFER, ALint(buffer));
            Send(v, Wanted(v));
            // Set before the source plays, the offset takes effect when it starts.
            alSourcei(src, AL_SAMPLE_OFFSET, ALint(v.cursor));
        } else {
            std::string error;
            v.decoder = ClipDecoder::Open(v.clip->path(), error);
            const auto frame = std::int64_t(v.cursor);
            if (!v.decoder || !v.decoder->Seek(frame)) {
                Log::Error("Audio clip '" + v.clip->name() + "' stopped streaming from " +
                           v.clip->path() + ": " + (error.empty() ? "cannot seek" : error));
                return Finish(v);
            }
            v.decodeAt = frame;
            v.ended = false;
            // All buffers begin as spare; when little of the clip is left, Refill queues fewer and
            // the rest stay here.
            v.spare.resize(kStreamBuffers);
            alGenBuffers(kStreamBuffers, v.spare.data());
            Refill(v);
            if (v.queue.empty()) return Finish(v);
            Send(v, Wanted(v));
        }
        // Only noted here; Update starts all new sources with one call.
        toPlay.push_back(src);
    }

    // The place must be read before Release, which stops the source and empties the queue it is
    // computed from.
    void Demote(Voice& v) {
        v.cursor = double(RealFrame(v));
        Release(v);
    }

    // With volume 0.8, scale 1, minimum distance 2 and maximum 50, a source 8 away gets 0.8 * 2 /
    // 8 = 0.2; one closer than 2 keeps 0.8.
    void Rank(Voice& v) const {
        const AudioSource& s = *v.owner;
        v.priority = s.priority();
        float gain = s.mute() ? 0.0f : s.volume() * v.scale;
        if (s.spatial()) {
            // The same inverse-distance law the hardware applies.
            const float d = std::clamp(glm::distance(listenerPosition, s.transform().position()),
                                       s.minDistance(), s.maxDistance());
            gain *= s.minDistance() / d;
        }
        v.audibility = gain;
    }

    // A lower priority number wins, then the louder voice. The id settles what is left, so no two
    // voices tie and the order is strict, as nth_element requires.
    static bool Better(const Voice* a, const Voice* b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        if (a->audibility != b->audibility) return a->audibility > b->audibility;
        if (a->real() != b->real()) return a->real();  // no swapping between equals
        return a->id < b->id;
    }

    // Ranks all voices and gives the sources to the best. With 32 sources and 40 voices, the 8
    // worst lose theirs before the best 32 are promoted, so a free slot exists for each promotion.
    // With no sources the limit is 0 and everything stays virtual.
    void Assign() {
        order.clear();
        for (auto& v : voices) {
            Rank(*v);
            order.push_back(v.get());
        }
        const std::size_t limit = std::min(order.size(), sources.size());
        if (order.size() > limit) {
            // Only the split into best and rest matters, so a full sort is not needed.
            std::nth_element(order.begin(), order.begin() + std::ptrdiff_t(limit), order.end(),
                             Better);
            for (std::size_t i = limit; i < order.size(); ++i)
                if (order[i]->real()) Demote(*order[i]);
        }
        for (std::size_t i = 0; i < limit; ++i)
            if (!order[i]->real()) Promote(*order[i]);
    }

    // Searches from the back, since the last listener enabled is last in the list; disabled ones
    // are passed over.
    void ApplyListener() {
        std::erase_if(listeners, [](const Ref<AudioListener>& l) { return !l; });
        const AudioListener* active = nullptr;
        for (auto it = listeners.rbegin(); it != listeners.rend() && !active; ++it)
            if ((*it)->isActiveAndEnabled()) active = it->TryGet();
        Vector3 forward = Vec3::forward, up = Vec3::up;
        listenerPosition = Vec3::zero;
        if (active) {
            listenerPosition = active->transform().position();
            forward = active->transform().forward();
            up = active->transform().up();
        }
        // The position is set even without OpenAL, because Rank measures distances from it.
        if (!hasContext) return;
        ALfloat position[3], orientation[6];
        ToAl(listenerPosition, position);
        ToAl(forward, orientation);
        ToAl(up, orientation + 3);
        alListenerfv(AL_POSITION, position);
        alListenerfv(AL_ORIENTATION, orientation);
    }
};

AudioMixer::AudioMixer(bool hasContext, int realVoiceLimit) : impl_(std::make_unique<Impl>()) {
    impl_->hasContext = hasContext;
    if (!hasContext) return;
    impl_->spatializeExtension = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Turns off OpenAL's Doppler shift, so pitch depends only on what Send passes.
    alDopplerFactor(0);
    alGetError();
    const int limit = std::clamp(realVoiceLimit, 0, maxRealVoices);
    for (int i = 0; i < limit; ++i) {
        ALuint src = 0;
        alGenSources(1, &src);
        if (alGetError() != AL_NO_ERROR) break;  // a sound card may offer fewer
        impl_->sources.push_back(src);
    }
    // Pushed in reverse so that slot 0 is on top and handed out first.
    for (int i = int(impl_->sources.size()) - 1; i >= 0; --i) impl_->freeSlots.push_back(i);
}

// Voices let go of their buffers first, then the sources go, then the cached buffers, which by
// then are attached to nothing.
AudioMixer::~AudioMixer() {
    for (auto& v : impl_->voices)
        if (v->real()) impl_->Release(*v);
    impl_->voices.clear();
    if (!impl_->sources.empty())
        alDeleteSources(ALsizei(impl_->sources.size()), impl_->sources.data());
    for (auto& [clip, cached] : impl_->buffers) alDeleteBuffers(1, &cached.buffer);
}

// Makes no OpenAL call: the voice starts out virtual at frame 0 and can get a source in the next
// Update. Returns 0 when there is nothing to play; ids count up from 1.
AudioMixer::VoiceId AudioMixer::Start(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                                      float volumeScale, bool followsLoop) {
    if (!clip || clip->samples() <= 0) return 0;
    auto voice = std::make_unique<Voice>();
    voice->id = impl_->nextId++;
    voice->owner = Ref<AudioSource>(owner);
    voice->clip = std::move(clip);
    voice->scale = std::clamp(volumeScale, 0.0f, 1.0f);
    voice->followsLoop = followsLoop;
    impl_->byId[voice->id] = voice.get();
    impl_->voices.push_back(std::move(voice));
    return impl_->voices.back()->id;
}

// An id that is unknown or already finished is ignored.
void AudioMixer::Stop(VoiceId voice) {
    if (auto found = impl_->byId.find(voice); found != impl_->byId.end())
        impl_->Finish(*found->second);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    return impl_->byId.count(voice) > 0;
}

// Seconds into the clip, from OpenAL for a real voice and from the cursor for a virtual one; 0
// once the voice has finished.
double AudioMixer::Time(VoiceId voice) const {
    auto found = impl_->byId.find(voice);
    if (found == impl_->byId.end()) return 0;
    const Voice& v = *found->second;
    const double frame = v.real() ? double(impl_->RealFrame(v)) : v.cursor;
    return frame / v.clip->frequency();
}

bool AudioMixer::IsReal(VoiceId voice) const {
    auto found = impl_->byId.find(voice);
    return found != impl_->byId.end() && found->second->real();
}

void AudioMixer::AddListener(AudioListener& listener) {
    // Removing first avoids a double entry and moves a listener that is enabled again to the end,
    // where it takes precedence.
    RemoveListener(listener);
    impl_->listeners.emplace_back(listener);
}

void AudioMixer::RemoveListener(AudioListener& listener) {
    std::erase_if(impl_->listeners,
                  [&](const Ref<AudioListener>& l) { return l.TryGet() == &listener; });
}

// The listener comes first because ranking uses its position, and polling comes before Assign so
// that finished voices free their sources for others in the same frame.
void AudioMixer::Update(float seconds) {
    Impl& m = *impl_;
    m.ApplyListener();
    for (auto& v : m.voices) {
        if (v->done) continue;
        if (!v->owner) {
            m.Finish(*v);
        } else if (v->real()) {
            v->clip->streamed() ? m.PollStream(*v) : m.PollStatic(*v);
        } else if (!v->fresh) {
            m.Advance(*v, seconds);
        }
        v->fresh = false;
    }
    // Must precede Assign, which reads each voice's owner and so relies on voices with a dead
    // owner being gone.
    std::erase_if(m.voices, [](const std::unique_ptr<Voice>& v) { return v->done; });
    m.Assign();
    // Newly promoted voices were sent their values in Promote, so unless something changed since,
    // Send returns early for them.
    for (auto& v : m.voices)
        if (v->real()) m.Send(*v, m.Wanted(*v));
    if (!m.toPlay.empty()) {
        // One call starts the whole set at the same moment, so sounds begun in one frame stay
        // together.
        alSourcePlayv(ALsizei(m.toPlay.size()), m.toPlay.data());
        m.toPlay.clear();
    }
    m.SweepBuffers();
}

// Includes voices that have finished but await removal in the next Update.
std::size_t AudioMixer::voiceCount() const {
    return impl_->voices.size();
}

int AudioMixer::realVoiceCount() const {
    return int(impl_->sources.size() - impl_->freeSlots.size());
}

// The number of sources actually created, which may be below the limit asked for and is 0 without
// a context.
int AudioMixer::realVoiceLimit() const {
    return int(impl_->sources.size());
}

}  // namespace engine
