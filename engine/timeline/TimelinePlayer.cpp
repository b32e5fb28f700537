/*
 * Moves one timeline's playhead and passes each move to the track instances made for this
 * playback. Begin creates them, Tick, SetTime and Skip move the time through MoveTo, Evaluate
 * hands them the resulting frame in track order, and End stops them and resets the time. Listeners
 * called on the way may stop or restart the player, so every start and end raises serial_; Begin,
 * MoveTo and Evaluate compare it after calling out and give up when it has changed.
 */
#include "engine/timeline/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/timeline/TimelineTrack.h"

namespace engine {
namespace {

// Takes the path without its leading '/': "Course/Gate" looks for a root named "Course", then for
// "Gate" below it. Roots may share a name, so when one lacks the rest of the path the search goes
// on to the next.
GameObject* FindFromRoot(std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& scene : Engine::Current().world().scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* found = root->transform().Find(path.substr(slash + 1)))
                return &found->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

TimelinePlayer::TimelinePlayer() = default;

TimelinePlayer::TimelinePlayer(std::shared_ptr<const TimelineAsset> asset)
    : asset_(std::move(asset)) {}

TimelinePlayer::~TimelinePlayer() {
    // The system's list holds plain pointers, so the player must be off it before it is gone.
    TimelineSystem::Remove(*this);
}

void TimelinePlayer::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    Stop();
    asset_ = std::move(asset);
    // Needed even after Stop, which does nothing on a stopped player and so keeps a time set by
    // SetTime.
    time_ = 0;
}

void TimelinePlayer::SetSpeed(float speed) {
    // Negative speeds become 0, so Tick cannot run the time backwards; NaN and infinity become 1.
    speed_ = std::isfinite(speed) ? std::max(speed, 0.0f) : 1.0f;
}

double TimelinePlayer::duration() const {
    return asset_ ? asset_->duration() : 0.0;
}

void TimelinePlayer::Play() {
    if (state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) {
        Resume();
        return;
    }
    const std::string who = "TimelinePlayer on '" + gameObject().name() + "': ";
    if (!asset_) {
        Log::Warning(who + "no timeline to play");
        return;
    }
    if (!gameObject().activeInHierarchy() || !enabled()) {
        Log::Warning(who + "cannot play while its object is inactive or it is disabled");
        return;
    }
    if (!TimelineSystem::Find() && !warnedNoSystem_) {
        warnedNoSystem_ = true;
        Log::Warning(who + "the engine has no TimelineSystem, so the time will not advance");
    }
    Begin();
}

void TimelinePlayer::Begin() {
    TimelineSystem::Add(*this);
    playing_ = asset_;
    // The time may have been set while the duration was longer, so it is brought back into range.
    time_ = std::clamp(time_, 0.0, duration());
    instances_.clear();
    for (const auto& track : playing_->tracks()) {
        if (track->muted) continue;
        if (std::unique_ptr<TrackInstance> instance = track->Instantiate(*this))
            instances_.push_back(std::move(instance));
    }
    state_ = PlayState::Playing;
    // Tick skips the frame noted here, so the delta that led up to Play is not counted: played in
    // frame 10, the time first advances in frame 11.
    startedFrame_ = Time::frameCount();
    const std::uint64_t serial = ++serial_;
    played.Invoke();
    // If serial_ became 5 above and a listener calls Stop, End makes it 6 and the first evaluation
    // is left out.
    if (serial_ != serial) return;
    // from and to are equal here, so includeFrom is what lets a signal exactly at the starting
    // time fire.
    Evaluate({time_, time_, duration(), true, false});
}

void TimelinePlayer::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    // A copy, because ending playback meanwhile would empty instances_ under the loop.
    auto instances = instances_;
    for (auto& instance : instances) instance->Pause();
    paused.Invoke();
}

void TimelinePlayer::Resume() {
    if (state_ != PlayState::Paused) return;
    state_ = PlayState::Playing;
    startedFrame_ = Time::frameCount();
    played.Invoke();
}

void TimelinePlayer::Stop() {
    if (state_ != PlayState::Stopped) End();
}

void TimelinePlayer::Skip() {
    if (state_ == PlayState::Stopped) return;
    // stopAtEnd is false because the next line ends playback in both wrap modes, unless a callback
    // has ended it already.
    MoveTo(duration(), true, false);
    if (state_ != PlayState::Stopped) End();
}

void TimelinePlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warning("TimelinePlayer on '" + gameObject().name() +
                     "': ignored a time that is not a number");
        return;
    }
    seconds = std::clamp(seconds, 0.0, duration());
    if (state_ == PlayState::Stopped) {
        time_ = seconds;
        return;
    }
    // In wrap mode None, moving to the very end stops the player, so time() reads 0 afterwards.
    MoveTo(seconds, true, wrapMode == TimelineWrapMode::None);
}

void TimelinePlayer::Tick() {
    if (state_ != PlayState::Playing || startedFrame_ == Time::frameCount()) return;
    const double step = double(FrameDelta(timeMode)) * double(speed_);
    const double end = duration();
    // A standing clock needs no new evaluation, but at the end the call must go through, or a
    // player in wrap mode None started there with speed 0 would not stop.
    if (step <= 0 && time_ < end) return;
    MoveTo(std::min(time_ + step, end), false, wrapMode == TimelineWrapMode::None);
}

void TimelinePlayer::MoveTo(double to, bool jumped, bool stopAtEnd) {
    const double from = time_;
    const double end = duration();
    if (!jumped && from >= end && to >= end) {
        // Held on the last frame: nothing new happens there.
        if (stopAtEnd) End();
        return;
    }
    // Set before evaluating, so a listener that asks for time() gets the new one.
    time_ = to;
    const std::uint64_t serial = serial_;
    Evaluate({from, to, end, false, jumped});
    // A changed serial means a listener ended or restarted playback, and a new run must not be
    // ended on behalf of the old one.
    if (serial_ == serial && stopAtEnd && to >= end) End();
}

void TimelinePlayer::Evaluate(const TimelineFrame& frame) {
    const std::uint64_t serial = serial_;
    // Copies: a listener may stop the player or give it another timeline, which drops the
    // instances and the asset their tracks belong to.
    auto keep = playing_;
    auto instances = instances_;
    for (auto& instance : instances) {
        instance->Evaluate(frame);
        if (serial_ != serial) return;
    }
}

void TimelinePlayer::End() {
    // State and serial change before anything is called, so a nested Stop does nothing and an
    // Evaluate loop further up the stack quits.
    state_ = PlayState::Stopped;
    ++serial_;
    auto instances = std::move(instances_);
    instances_.clear();
    for (auto& instance : instances) instance->Stop();
    // Instances go before the asset reference, as their tracks belong to that asset.
    instances.clear();
    playing_.reset();
    time_ = 0;
    // Raised last, with everything reset, so a listener can call Play at once and start from 0.
    stopped.Invoke();
}

void TimelinePlayer::SetBinding(std::string key, GameObject* object) {
    if (object)
        bindings_[std::move(key)] = object;
    else
        bindings_.erase(key);
}

GameObject* TimelinePlayer::Resolve(std::string_view key) const {
    if (key.empty()) return nullptr;
    // A key with a binding is settled here: even if its object is gone, the key is not tried as a
    // path.
    if (auto it = bindings_.find(key); it != bindings_.end()) return it->second.TryGet();
    if (key.front() == '/') return FindFromRoot(key.substr(1));
    Transform* found = transform().Find(key);
    return found ? &found->gameObject() : nullptr;
}

GameObject* TimelinePlayer::BoundObject(const TimelineTrack& track, bool required) {
    GameObject* object = Resolve(track.binding);
    if (!object && required)
        ReportUnbound(
            track, track.binding.empty() ? "no binding" : "no object at '" + track.binding + "'");
    return object;
}

void TimelinePlayer::ReportUnbound(const TimelineTrack& track, std::string_view what) {
    std::string key = track.name + '\n' + std::string(what);
    // reported_ is not emptied on stop or on a change of asset, so replaying does not repeat a
    // warning. Tracks with the same name and text share one entry.
    if (!reported_.insert(key).second) return;
    Log::Warning("Timeline '" + (asset_ ? asset_->name() : std::string()) + "' on '" +
                 gameObject().name() + "', track '" + track.name + "': " + std::string(what) +
                 "; the track does nothing");
}

void TimelinePlayer::RaiseSignal(const std::string& name, SignalReceiver* receiver) {
    signalFired.Invoke(name);
    if (receiver) receiver->Receive(name);
}

void TimelinePlayer::OnEnable() {
    TimelineSystem::Add(*this);
    // OnDisable stops playback and so zeroes the time; enabling again starts over unless SetTime
    // was called in between.
    if (playOnAwake) Play();
}

void TimelinePlayer::OnDisable() {
    Stop();
    TimelineSystem::Remove(*this);
}

}  // namespace engine
