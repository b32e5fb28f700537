/*
 * Raises named signals through the player as the playhead crosses their times. Signals are kept
 * sorted by time, and each playback's instance raises those in the frame's span, earliest first. A
 * jump raises none of the signals it passes.
 */
#include "engine/timeline/SignalTrack.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/TimelinePlayer.h"

namespace engine {
namespace {

class SignalInstance : public TrackInstance {
public:
    SignalInstance(const SignalTrack& track, TimelinePlayer& player, SignalReceiver* receiver)
        : track_(track), player_(player), receiver_(receiver) {}

    void Evaluate(const TimelineFrame& frame) override {
        if (frame.jumped) return;
        // Remembered because a listener run by RaiseSignal can change the player's state in the
        // middle of this loop.
        const auto serial = player_.playSerial();
        for (const SignalTrack::Signal& s : track_.signals()) {
            if (s.time > frame.to) break;
            // The span excludes its beginning unless includeFrom is set, so a signal at 2.0 raised
            // by a frame ending there is not raised again by the next.
            if (s.time < frame.from || (s.time == frame.from && !frame.includeFrom)) continue;
            player_.RaiseSignal(s.name, receiver_.TryGet());
            // A listener stopped or restarted the player: the rest belong to no playback.
            if (player_.playSerial() != serial) return;
        }
    }

private:
    const SignalTrack& track_;
    TimelinePlayer& player_;
    Ref<SignalReceiver> receiver_;
};

}  // namespace

SignalTrack& SignalTrack::AddSignal(double time, std::string name) {
    if (!std::isfinite(time) || time < 0)
        throw std::invalid_argument("a signal's time must be 0 or more");
    if (name.empty()) throw std::invalid_argument("a signal needs a name");
    // Signals at the same time keep the order they were added in.
    auto at = std::upper_bound(signals_.begin(), signals_.end(), time,
                               [](double t, const Signal& s) { return t < s.time; });
    signals_.insert(at, {time, std::move(name)});
    return *this;
}

double SignalTrack::End() const {
    // The list is sorted, so the last signal has the latest time.
    return signals_.empty() ? 0.0 : signals_.back().time;
}

std::unique_ptr<TrackInstance> SignalTrack::Instantiate(TimelinePlayer& player) const {
    GameObject* target = binding.empty() ? &player.gameObject() : player.BoundObject(*this, true);
    if (!target) return nullptr;
    // The receiver may be null: the signal still goes through the player, so a missing one is not
    // reported here.
    return std::make_unique<SignalInstance>(*this, player, target->GetComponent<SignalReceiver>());
}

}  // namespace engine
