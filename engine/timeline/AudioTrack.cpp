/*
 * Plays a timeline's sounds as one-shots when the playhead crosses their starts. The track keeps
 * its sounds sorted by start and makes an instance per playback, tied to one AudioSource. Each
 * frame the instance plays the starts inside the frame's span, and it stops the source on a jump,
 * pause or stop.
 */
#include "engine/timeline/AudioTrack.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/TimelinePlayer.h"

namespace engine {
namespace {

class AudioInstance : public TrackInstance {
public:
    AudioInstance(const AudioTrack& track, AudioSource& source) : track_(track), source_(source) {}

    void Evaluate(const TimelineFrame& frame) override {
        AudioSource* source = source_.TryGet();
        if (!source) return;
        if (frame.jumped) {
            Silence();
            return;
        }
        for (const AudioTrack::Sound& s : track_.sounds()) {
            if (s.start > frame.to) break;
            // A start exactly at frame.from counts only with includeFrom. Going from 1.0 to 1.5, a
            // sound at 1.5 plays now and is skipped by the next frame, which begins at 1.5, so it
            // is not heard twice.
            if (s.start < frame.from || (s.start == frame.from && !frame.includeFrom)) continue;
            source->PlayOneShot(s.clip, s.volume);
            started_ = true;
        }
    }

    void Pause() override { Silence(); }
    void Stop() override { Silence(); }

private:
    void Silence() {
        // Leaves the source alone unless this track has played something on it since the last
        // silencing.
        if (!started_) return;
        if (AudioSource* source = source_.TryGet()) source->Stop();
        started_ = false;
    }

    const AudioTrack& track_;
    Ref<AudioSource> source_;
    bool started_ = false;
};

}  // namespace

AudioTrack& AudioTrack::AddSound(double start, std::shared_ptr<const AudioClip> clip,
                                 float volume) {
    if (!std::isfinite(start) || start < 0)
        throw std::invalid_argument("a sound's start must be 0 or more");
    if (!clip) throw std::invalid_argument("a sound needs a clip");
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(volume >= 0 && volume <= 1)) throw std::invalid_argument("a sound's volume is 0..1");
    // Keeps the order Evaluate's early break relies on; sounds with equal starts stay in the order
    // added.
    auto at = std::upper_bound(sounds_.begin(), sounds_.end(), start,
                               [](double t, const Sound& s) { return t < s.start; });
    sounds_.insert(at, {start, std::move(clip), volume});
    return *this;
}

double AudioTrack::End() const {
    double end = 0;
    // The last sound to start need not be the last to finish: 10 seconds from 0 outlasts 2 seconds
    // from 5.
    for (const Sound& s : sounds_) end = std::max(end, s.start + double(s.clip->length()));
    return end;
}

std::unique_ptr<TrackInstance> AudioTrack::Instantiate(TimelinePlayer& player) const {
    GameObject* target = binding.empty() ? &player.gameObject() : player.BoundObject(*this, true);
    if (!target) return nullptr;
    AudioSource* source = target->GetComponent<AudioSource>();
    if (!source) {
        player.ReportUnbound(*this, "no AudioSource on '" + target->name() + "'");
        return nullptr;
    }
    return std::make_unique<AudioInstance>(*this, *source);
}

}  // namespace engine
