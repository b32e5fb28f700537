/*
 * Turns JSON documents into clips and controllers, either from resources or from text handed in.
 * Reading carries on past most faults, so that one load can report several of them, and the
 * collected faults are logged together at the end, where the caller gets null instead of a partly
 * built object. What the clip and controller classes reject by throwing is filed as a fault at its
 * place in the JSON, beside the reader's own. Clips named by a controller or a mirrored clip come
 * through a ClipSource, which keeps the parsing independent of where they are stored.
 */
#include "engine/anim/AnimationAssets.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

// Both prefixes are joined directly to the name, so the closing slash matters: "Walk" becomes
// "Animations/Clips/Walk".
constexpr std::string_view kClips = "Animations/Clips/";
constexpr std::string_view kControllers = "Animations/Controllers/";

// Runs a builder call and files what it throws against the place it came from.
template <class F>
void Checked(const JsonReader& at, std::string_view key, F&& build) {
    // Only std::invalid_argument counts as a content fault; other exceptions pass through to the
    // caller. What build was to set keeps its earlier value when it throws, and ReadClip and
    // ReadLayer test for that.
    try {
        build();
    } catch (const std::invalid_argument& e) {
        // An empty key files the message against the object itself, for calls such as AddState
        // where no single field is to blame.
        key.empty() ? at.Fail(e.what()) : at.Fail(key, e.what());
    }
}

// Logs the collected faults and tells whether there were some. Each path through the readers
// should reach it once for a root, since a second call would log the same lines again.
bool Failed(const JsonReader& root) {
    if (root.Ok()) return false;
    for (const std::string& line : root.Errors()) Log::Error(line);
    return true;
}

// A track passes the clip's interpolation as its fallback: in a clip set to "linear", a track with
// no setting of its own is linear, and one marked "step" steps.
Interpolation ReadInterpolation(const JsonReader& r, Interpolation fallback) {
    return r.Enum<Interpolation>("interpolation",
                                 {{"smooth", Interpolation::Smooth},
                                  {"linear", Interpolation::Linear},
                                  {"step", Interpolation::Step}},
                                 fallback);
}

// The type of the argument follows from which key is present. With two keys the fault is recorded
// and the first in the order int, float, string, bool is still returned, but the clip is then
// refused as a whole.
BindingArgument ReadArgument(const JsonReader& e) {
    int given = e.Has("int") + e.Has("float") + e.Has("string") + e.Has("bool");
    if (given > 1) e.Fail("an event passes one argument at most (int, float, string or bool)");
    if (e.Has("int")) return e.Int("int");
    if (e.Has("float")) return e.Float("float");
    if (e.Has("string")) return e.String("string");
    if (e.Has("bool")) return e.Bool("bool");
    return std::monostate{};
}

// Builds a clip in one of two ways: as the mirror of another clip, in which case the other fields
// are not read, or from its own length, tracks and events.
std::shared_ptr<const AnimationClip> ReadClip(const JsonReader& root, std::string_view name,
                                              const AnimationAssets::ClipSource& source) {
    if (root.Has("mirrorOf")) {
        const std::string other = root.String("mirrorOf");
        // A clip that names itself is never asked of source, which would otherwise start loading
        // the same clip again.
        std::shared_ptr<const AnimationClip> original = other == name ? nullptr : source(other);
        if (!original) root.Fail("mirrorOf", "clip '" + other + "' could not be loaded");
        if (Failed(root)) return nullptr;
        return std::make_shared<const AnimationClip>(original->Mirrored(std::string(name)));
    }

    std::shared_ptr<AnimationClip> clip;
    // The constructor throws for a length that is not above 0, which leaves clip null. Without a
    // clip there is nothing to key, so reading stops here.
    Checked(root, "length", [&] {
        clip = std::make_shared<AnimationClip>(std::string(name), root.Float("length"),
                                               root.Bool("loop", false));
    });
    if (!clip) {
        Failed(root);
        return nullptr;
    }
    const Interpolation interpolation = ReadInterpolation(root, Interpolation::Smooth);
    const struct {
        const char* key;
        Channel channel;
        // Scale multiplies, so its neutral value is 1 where the others use 0: a scale key with
        // only y = 2 becomes (1, 2, 1), while a position key with only y = 2 becomes (0, 2, 0).
        float unkeyed;  // the value of an axis a key leaves out
    } channels[] = {{"position", Channel::Position, 0},
                    {"rotation", Channel::Rotation, 0},
                    {"scale", Channel::Scale, 1}};
    for (const JsonReader& track : root.Array("tracks")) {
        const std::string target = track.String("target");
        const Interpolation own = ReadInterpolation(track, interpolation);
        bool keyed = false;
        for (const auto& ch : channels) {
            if (!track.Has(ch.key)) continue;
            keyed = true;
            std::vector<Keyframe> keys;
            for (const JsonReader& k : track.Array(ch.key))
                keys.push_back(
                    {k.Float("t"), Vector3(k.Float("x", ch.unkeyed), k.Float("y", ch.unkeyed),
                                           k.Float("z", ch.unkeyed))});
            // Once a fault is recorded the clip will be dropped, so curves are no longer built
            // from values that may be mere fallbacks. The loop goes on only to find further
            // faults.
            if (!root.Ok()) continue;
            Checked(track, ch.key, [&] { clip->Key(target, ch.channel, keys, own); });
        }
        if (!keyed) track.Fail("a track keys a position, a rotation or a scale");
    }
    if (root.Has("events")) {
        for (const JsonReader& e : root.Array("events")) {
            const std::string call = e.String("call");
            const std::size_t dot = call.find('.');
            // Refuses "Jump", ".Jump" and "Rider.", each of which lacks a half. The split is at
            // the first dot, so "A.b.c" gives the component "A" and the operation "b.c".
            if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
                e.Fail("call", "expected Component.operation");
                continue;
            }
            ClipEvent event{e.Float("t"), call.substr(0, dot), call.substr(dot + 1),
                            ReadArgument(e)};
            if (root.Ok()) Checked(e, "t", [&] { clip->AddEvent(std::move(event)); });
        }
    }
    if (Failed(root)) return nullptr;
    return clip;
}

// A state plays a single clip, a blend of clips, or nothing when it names neither. "clip" wins if
// both are given.
Motion ReadMotion(const JsonReader& state, const AnimationAssets::ClipSource& source) {
    auto clipNamed = [&](const JsonReader& at, std::string_view key) {
        const std::string name = at.String(key);
        std::shared_ptr<const AnimationClip> clip = name.empty() ? nullptr : source(name);
        // The fault recorded here is what keeps ReadLayer from adding a state whose clip is null.
        if (!clip) at.Fail(key, "clip '" + name + "' could not be loaded");
        return clip;
    };
    if (state.Has("clip")) return Motion::Clip(clipNamed(state, "clip"));
    if (!state.Has("blend")) return {};
    const JsonReader blend = state.Object("blend");
    std::vector<Motion::Child> children;
    for (const JsonReader& child : blend.Array("children"))
        children.push_back({clipNamed(child, "clip"), child.Float("threshold")});
    return Motion::Blend(blend.String("parameter"), std::move(children));
}

// Adds the layer first, because states and transitions are attached by its index, and then the
// states before the default state and the transitions that refer to them by name.
void ReadLayer(const JsonReader& l, AnimatorController& c,
               const AnimationAssets::ClipSource& source) {
    LayerSettings settings;
    settings.weight = l.Float("weight", 1);
    settings.blending = l.Enum<LayerBlending>(
        "blending", {{"override", LayerBlending::Override}, {"additive", LayerBlending::Additive}},
        LayerBlending::Override);
    if (l.Has("mask"))
        for (const JsonReader& joint : l.Array("mask")) settings.mask.push_back(joint.AsString());
    settings.ikPass = l.Bool("ikPass", false);
    int layer = -1;
    Checked(l, "name", [&] { layer = c.AddLayer(l.String("name"), settings); });
    // AddLayer threw and its fault is filed. Without an index the rest of the layer has nowhere to
    // go.
    if (layer < 0) return;

    for (const JsonReader& s : l.Array("states")) {
        const Motion motion = ReadMotion(s, source);
        StateSettings state{s.Float("speed", 1), s.String("speedParameter", ""),
                            s.String("timeParameter", "")};
        // The state is added only while no fault is recorded, so fallback values and null clips do
        // not reach the controller.
        if (l.Ok()) Checked(s, "", [&] { c.AddState(layer, s.String("name"), motion, state); });
    }
    if (l.Has("defaultState"))
        Checked(l, "defaultState", [&] { c.SetDefaultState(layer, l.String("defaultState")); });
    if (!l.Has("transitions")) return;
    for (const JsonReader& t : l.Array("transitions")) {
        std::vector<Condition> conditions;
        if (t.Has("conditions")) {
            for (const JsonReader& k : t.Array("conditions"))
                conditions.push_back(
                    {k.String("parameter"),
                     k.Enum<ConditionMode>("mode", {{"if", ConditionMode::If},
                                                    {"ifNot", ConditionMode::IfNot},
                                                    {"greater", ConditionMode::Greater},
                                                    {"less", ConditionMode::Less},
                                                    {"equals", ConditionMode::Equals},
                                                    {"notEqual", ConditionMode::NotEqual}}),
                     k.Float("threshold", 0)});
        }
        TransitionSettings settings;
        // An absent duration keeps the default of TransitionSettings, so that default is defined
        // in one place.
        settings.duration = t.Float("duration", settings.duration);
        // Assigned only when present, so a transition without an exit time stays distinct from one
        // whose exit time is 0.
        if (t.Has("exitTime")) settings.exitTime = t.Float("exitTime");
        settings.offset = t.Float("offset", 0);
        settings.canTransitionToSelf = t.Bool("canTransitionToSelf", false);
        if (l.Ok())
            Checked(t, "", [&] {
                c.AddTransition(layer, t.String("from"), t.String("to"), conditions, settings);
            });
    }
}

std::shared_ptr<const AnimatorController> ReadController(
    const JsonReader& root, std::string_view name, const AnimationAssets::ClipSource& source) {
    auto controller = std::make_shared<AnimatorController>(std::string(name));
    // A clip named by several states is one clip, loaded once.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> loaded;
    // Failures are remembered too: a clip that could not be loaded is stored as null, so ten
    // states naming it cause one load attempt and not ten.
    AnimationAssets::ClipSource once = [&](std::string_view clip) {
        auto it = loaded.find(clip);
        if (it == loaded.end()) it = loaded.emplace(std::string(clip), source(clip)).first;
        return it->second;
    };
    if (root.Has("parameters")) {
        // Parameters are read before the layers, whose blends and conditions refer to them by
        // name.
        for (const JsonReader& p : root.Array("parameters")) {
            const ParameterType type =
                p.Enum<ParameterType>("type", {{"float", ParameterType::Float},
                                               {"int", ParameterType::Int},
                                               {"bool", ParameterType::Bool},
                                               {"trigger", ParameterType::Trigger}});
            // Defaults of all types travel as one float: an int 3 becomes 3.0 and true becomes
            // 1.0. A trigger has no default to read and starts at 0.
            float value = 0;
            if (type == ParameterType::Float) value = p.Float("default", 0);
            if (type == ParameterType::Int) value = float(p.Int("default", 0));
            if (type == ParameterType::Bool) value = p.Bool("default", false) ? 1.0f : 0.0f;
            if (root.Ok())
                Checked(p, "name",
                        [&] { controller->AddParameter(p.String("name"), type, value); });
        }
    }
    for (const JsonReader& layer : root.Array("layers")) ReadLayer(layer, *controller, once);
    // Checked only when nothing else failed, since a layer that was refused also leaves the list
    // empty and has already been reported.
    if (root.Ok() && controller->layers().empty())
        root.Fail("layers", "a controller needs a layer");
    if (Failed(root)) return nullptr;
    return controller;
}

// The clip a mirror names is loaded with mayMirror false, so mirrors go one level deep. If A
// mirrors B and B mirrors A, loading A stops at B with a fault instead of recursing without end.
std::shared_ptr<const AnimationClip> LoadClipAt(std::string_view name, bool mayMirror) {
    const JsonReader root = JsonReader::FromResource(std::string(kClips) + std::string(name));
    if (!mayMirror && root.Has("mirrorOf")) {
        root.Fail("mirrorOf", "a clip that is itself a mirror cannot be mirrored");
        Failed(root);
        return nullptr;
    }
    return ReadClip(root, name, [](std::string_view other) { return LoadClipAt(other, false); });
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(std::string_view name) {
    return LoadClipAt(name, true);
}

// Clips are fetched with LoadClip, so a state may name a mirrored clip like any other.
std::shared_ptr<const AnimatorController> AnimationAssets::LoadController(std::string_view name) {
    return ReadController(JsonReader::FromResource(std::string(kControllers) + std::string(name)),
                          name, [](std::string_view clip) { return LoadClip(clip); });
}

// Applies the same reading rules as LoadClip, but a mirrored clip's original is whatever source
// returns for its name.
std::shared_ptr<const AnimationClip> AnimationAssets::ParseClip(std::string_view text,
                                                                std::string_view fileName,
                                                                std::string_view name,
                                                                const ClipSource& source) {
    return ReadClip(JsonReader(Resources::Parse(text, fileName), std::string(fileName)), name,
                    source);
}

std::shared_ptr<const AnimatorController> AnimationAssets::ParseController(
    std::string_view text, std::string_view fileName, std::string_view name,
    const ClipSource& source) {
    return ReadController(JsonReader(Resources::Parse(text, fileName), std::string(fileName)), name,
                          source);
}

}  // namespace engine
