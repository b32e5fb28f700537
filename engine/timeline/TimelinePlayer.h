#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/TimeMode.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class SignalReceiver;
class TimelineAsset;
class TimelineTrack;
class TrackInstance;
struct TimelineFrame;

enum class TimelineWrapMode {
    Hold,  // stays on the last frame, playing, until stopped
    None,  // stops at the end
};

enum class PlayState { Stopped, Playing, Paused };

// Plays a timeline asset on the objects its tracks are bound to. The time advances in
// phase 5 of the frame (with the animation, before LateUpdate), on the scaled or unscaled
// clock times the speed, through the TimelineSystem (the engine needs one). The frame in
// which Play or Resume is called shows time as it is then; each later frame adds its
// delta, so an event at time t happens on the frame at which t seconds have passed.
//
// Notifications: `played` on Play and Resume, `paused` on Pause, `stopped` once whenever
// playback ends: played through (wrap mode None), skipped, stopped, or the player's object
// deactivated. What the tracks leave behind (activation states, the camera, the bars) is
// settled before `stopped` is raised. Signals fire once each time the playhead passes
// them while playing; moving the time by hand (SetTime, Skip) passes over them.
class TimelinePlayer : public Component {
public:
    bool playOnAwake = false;  // plays each time its object becomes active
    TimelineWrapMode wrapMode = TimelineWrapMode::None;
    TimeMode timeMode = TimeMode::Scaled;

    TimelinePlayer();
    explicit TimelinePlayer(std::shared_ptr<const TimelineAsset> asset);
    ~TimelinePlayer() override;

    const std::shared_ptr<const TimelineAsset>& asset() const { return asset_; }
    // A new asset stops the one playing first.
    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    float speed() const { return speed_; }
    void SetSpeed(float speed);  // 0 or more; 0 holds the time still

    // From the current time (0 after a stop). Playing already: nothing; paused: resumes.
    void Play();
    void Pause();
    void Resume();
    // Ends playback and puts the time back to 0.
    void Stop();
    // Jumps to the end and stops, in either wrap mode; signals on the way are passed over.
    void Skip();

    double time() const { return time_; }
    // Clamped to 0..duration. While playing or paused the tracks show the new time at once;
    // reaching the end in wrap mode None stops. Stopped, it only sets where Play starts.
    void SetTime(double seconds);
    double duration() const;
    PlayState state() const { return state_; }
    bool isPlaying() const { return state_ == PlayState::Playing; }

    // The object a binding key stands for, before any path. Null removes the key.
    void SetBinding(std::string key, GameObject* object);
    // The object for a track's binding or a shot's camera (see TimelineTrack); null when
    // none is found.
    GameObject* Resolve(std::string_view key) const;

    Event<> played;
    Event<> paused;
    Event<> stopped;
    Event<const std::string&> signalFired;

    // One frame of playback; the timeline system calls it for every player.
    void Tick();

    // For tracks: the object of a track's binding, logging once when it is required and
    // missing.
    GameObject* BoundObject(const TimelineTrack& track, bool required);
    // Logs once per track and text.
    void ReportUnbound(const TimelineTrack& track, std::string_view what);
    // Raises a signal to the player's listeners and the receiver (if any).
    void RaiseSignal(const std::string& name, SignalReceiver* receiver);
    // Changes whenever playback starts or ends, so a track that raised something can tell
    // that a listener stopped or restarted the player meanwhile.
    std::uint64_t playSerial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin();
    void Evaluate(const TimelineFrame& frame);
    void End();
    // Moves the playhead from where it is to `to` and stops at the end if it should.
    void MoveTo(double to, bool jumped, bool stopAtEnd);

    std::shared_ptr<const TimelineAsset> asset_;
    std::shared_ptr<const TimelineAsset> playing_;  // kept while its tracks play
    std::vector<std::shared_ptr<TrackInstance>> instances_;
    std::map<std::string, Ref<GameObject>, std::less<>> bindings_;
    std::set<std::string, std::less<>> reported_;
    PlayState state_ = PlayState::Stopped;
    double time_ = 0;
    float speed_ = 1;
    std::uint64_t serial_ = 0;
    long startedFrame_ = -1;  // the frame of the last Play or Resume
    bool warnedNoSystem_ = false;
};

}  // namespace engine
