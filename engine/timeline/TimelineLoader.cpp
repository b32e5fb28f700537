/*
 * Builds a timeline asset from JSON through the asset's and tracks' own Add calls, so content
 * files meet the same checks as timelines built in code. Load picks a fallback name and hands over
 * to FromJson, which reads the tracks in file order and then the duration. Bad input is recorded
 * as a fault on the reader and reading goes on, so one pass can collect many faults. Whether the
 * asset is handed out is decided once, after the last read.
 */
#include "engine/timeline/TimelineLoader.h"

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/camera/EaseCurve.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/JsonReader.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/AudioTrack.h"
#include "engine/timeline/CameraShotTrack.h"
#include "engine/timeline/LetterboxTrack.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TransformTrack.h"

namespace engine {
namespace {

enum class TrackType { Activation, Transform, CameraShot, Signal, Audio, Letterbox };

// Linear is the fallback, so a key may leave out its ease.
EaseCurve ReadEase(const JsonReader& key) {
    return key.Enum<EaseCurve>("ease",
                               {{"Linear", EaseCurve::Linear},
                                {"EaseIn", EaseCurve::EaseIn},
                                {"EaseOut", EaseCurve::EaseOut},
                                {"EaseInOut", EaseCurve::EaseInOut},
                                {"Step", EaseCurve::Step}},
                               EaseCurve::Linear);
}

// The size fault is recorded only when the key is present. Either way zero comes back, so the
// caller can carry on and find further faults.
Vector3 ReadVector(const JsonReader& reader, std::string_view key) {
    std::vector<JsonReader> items = reader.Array(key);
    if (items.size() != 3) {
        if (reader.Has(key)) reader.Fail(key, "expected three numbers");
        return Vec3::zero;
    }
    return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat()};
}

// Callers compare this count before and after a read to learn whether that read failed, which the
// returned value alone cannot tell them.
std::size_t Faults(const JsonReader& reader) {
    return reader.Errors().size();
}

// Runs one of the asset's own Add calls; what it refuses becomes a fault at this place.
void Checked(const JsonReader& place, const std::function<void()>& add) {
    // A clip starting at -1, for example, makes AddClip throw; the fault lands on that clip and
    // the caller's loop goes on to the next one. Exceptions of other types pass through.
    try {
        add();
    } catch (const std::invalid_argument& e) {
        place.Fail(e.what());
    }
}

void ReadClips(const JsonReader& track, SwitchTrack& into) {
    for (const JsonReader& clip : track.Array("clips"))
        Checked(clip, [&] { into.AddClip(clip.Float("start"), clip.Float("duration")); });
}

void ReadKeys(const JsonReader& track, std::string_view channel,
              const std::function<void(const JsonReader&, double, EaseCurve)>& add) {
    // Each channel is optional: a track may move an object without turning or scaling it.
    if (!track.Has(channel)) return;
    for (const JsonReader& key : track.Array(channel)) {
        double time = key.Float("time");
        EaseCurve ease = ReadEase(key);
        // The value is read inside add, so it and the track's own check of the key both run under
        // Checked.
        Checked(key, [&] { add(key, time, ease); });
    }
}

void ReadTransform(const JsonReader& track, TransformTrack& into) {
    into.worldSpace = track.Bool("worldSpace", false);
    ReadKeys(track, "position", [&](const JsonReader& key, double time, EaseCurve ease) {
        into.AddPositionKey(time, ReadVector(key, "value"), ease);
    });
    ReadKeys(track, "rotation", [&](const JsonReader& key, double time, EaseCurve ease) {
        into.AddEulerKey(time, ReadVector(key, "euler"), ease);
    });
    ReadKeys(track, "scale", [&](const JsonReader& key, double time, EaseCurve ease) {
        into.AddScaleKey(time, ReadVector(key, "value"), ease);
    });
}

void ReadTrack(const JsonReader& track, TimelineAsset& asset, std::size_t index) {
    const std::size_t faults = Faults(track);
    const TrackType type = track.Enum<TrackType>("type", {{"Activation", TrackType::Activation},
                                                          {"Transform", TrackType::Transform},
                                                          {"CameraShot", TrackType::CameraShot},
                                                          {"Signal", TrackType::Signal},
                                                          {"Audio", TrackType::Audio},
                                                          {"Letterbox", TrackType::Letterbox}});
    // Without a known type there is no telling which content to read, so the track is dropped
    // here. The count is compared with the one taken on entry because earlier tracks may have left
    // faults: 2 before and 2 after means this type was read well.
    if (Faults(track) != faults) return;
    // The index counts from 0 and the name from 1, so an unnamed track at index 2 becomes "Track
    // 3".
    std::string name = track.String("name", "Track " + std::to_string(index + 1));
    std::string binding = track.String("binding", "");
    // Each case must point this at its new track, since the shared muted flag is set through it
    // after the switch. A new TrackType needs a case that does the same.
    TimelineTrack* added = nullptr;
    switch (type) {
        case TrackType::Activation: {
            auto& t = asset.AddTrack<ActivationTrack>(name, binding);
            t.postPlayback = track.Enum<ActivationTrack::PostPlayback>(
                "postPlayback",
                {{"Revert", ActivationTrack::PostPlayback::Revert},
                 {"Active", ActivationTrack::PostPlayback::Active},
                 {"Inactive", ActivationTrack::PostPlayback::Inactive},
                 {"LeaveAsIs", ActivationTrack::PostPlayback::LeaveAsIs}},
                ActivationTrack::PostPlayback::Revert);
            ReadClips(track, t);
            added = &t;
            break;
        }
        case TrackType::Transform: {
            auto& t = asset.AddTrack<TransformTrack>(name, binding);
            ReadTransform(track, t);
            added = &t;
            break;
        }
        case TrackType::CameraShot: {
            auto& t = asset.AddTrack<CameraShotTrack>(name, binding);
            for (const JsonReader& shot : track.Array("shots"))
                Checked(shot, [&] {
                    // The two eases fall back to 0, a shot without easing; camera, start and
                    // duration are read without a fallback.
                    t.AddShot(shot.String("camera"), shot.Float("start"), shot.Float("duration"),
                              shot.Float("easeIn", 0), shot.Float("easeOut", 0));
                });
            added = &t;
            break;
        }
        case TrackType::Signal: {
            auto& t = asset.AddTrack<SignalTrack>(name, binding);
            for (const JsonReader& signal : track.Array("signals"))
                Checked(signal, [&] { t.AddSignal(signal.Float("time"), signal.String("name")); });
            added = &t;
            break;
        }
        case TrackType::Audio: {
            auto& t = asset.AddTrack<AudioTrack>(name, binding);
            for (const JsonReader& sound : track.Array("sounds")) {
                const std::size_t before = Faults(sound);
                std::string clipName = sound.String("clip");
                float start = sound.Float("start");
                float volume = sound.Float("volume", 1);
                // A sound with a fault in its own fields is passed over before the clip library is
                // asked for anything.
                if (Faults(sound) != before) continue;
                auto clip = AudioClips::Load(clipName);
                // A null clip records no fault, so the rest of the timeline still loads without
                // this sound.
                if (clip) Checked(sound, [&] { t.AddSound(start, clip, volume); });
            }
            added = &t;
            break;
        }
        case TrackType::Letterbox: {
            auto& t = asset.AddTrack<LetterboxTrack>(name, binding);
            ReadClips(track, t);
            added = &t;
            break;
        }
    }
    added->muted = track.Bool("muted", false);
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineLoader::Load(std::string_view resourcePath) {
    // "Timelines/Intro" has its last slash at 9, which leaves "Intro"; a path without a slash is
    // used whole. A "name" in the file takes precedence over this.
    std::size_t slash = resourcePath.rfind('/');
    std::string name(slash == std::string_view::npos ? resourcePath
                                                     : resourcePath.substr(slash + 1));
    return FromJson(JsonReader::FromResource(resourcePath), std::move(name));
}

std::shared_ptr<TimelineAsset> TimelineLoader::FromJson(const JsonReader& root, std::string name) {
    auto asset = std::make_shared<TimelineAsset>(root.String("name", name));
    std::vector<JsonReader> tracks = root.Array("tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) ReadTrack(tracks[i], *asset, i);
    // Leaving the duration out differs from giving 0: without one the asset follows its tracks'
    // ends, while 0 is set as a fixed length.
    if (root.Has("duration")) {
        float duration = root.Float("duration");
        // SetDuration throws on a negative value, so that case is turned into a fault beforehand.
        if (duration >= 0)
            asset->SetDuration(duration);
        else
            root.Fail("duration", "must be 0 or more");
    }
    // Asked only now because any read above may have added a fault. Returning null lets go of the
    // partly filled asset.
    if (!root.Ok()) {
        for (const std::string& error : root.Errors()) Log::Error(error);
        return nullptr;
    }
    return asset;
}

}  // namespace engine
