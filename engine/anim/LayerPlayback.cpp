#include "engine/anim/LayerPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Calls f(clip, weight) for each clip a state's motion plays at a weight above 0: a blend
// mixes the two children around the parameter's value and holds its ends beyond them.
template <class F>
void ForEachClip(const AnimatorState& state, const AnimatorParameters& parameters, F&& f) {
    if (state.clip >= 0) {
        f(state.clip, 1.0f);
        return;
    }
    const auto& blend = state.blend;
    if (blend.empty()) return;
    const float v = parameters.Float(state.blendParameter);
    if (!(v > blend.front().second)) {  // NaN holds the first child too
        f(blend.front().first, 1.0f);
        return;
    }
    for (std::size_t i = 0; i + 1 < blend.size(); ++i) {
        if (v >= blend[i + 1].second) continue;
        const float t = (v - blend[i].second) / (blend[i + 1].second - blend[i].second);
        f(blend[i].first, 1 - t);
        if (t > 0) f(blend[i + 1].first, t);
        return;
    }
    f(blend.back().first, 1.0f);
}

// Seconds of one pass of the state's motion: a blend's length mixes its children's. A
// state with nothing to play passes its normalised time in seconds.
float Length(const AnimatorController& controller, const AnimatorState& state,
             const AnimatorParameters& parameters) {
    float length = 0;
    ForEachClip(state, parameters, [&](int clip, float w) {
        length += w * controller.clips()[std::size_t(clip)]->length();
    });
    return length > 0 ? length : 1.0f;
}

// The clip whose events a state raises: its own, or a blend's strongest child, so a blend of
// walk and run steps once per foot.
const AnimationClip* EventClip(const AnimatorController& controller, const AnimatorState& state,
                               const AnimatorParameters& parameters) {
    int best = -1;
    float bestWeight = -1;
    ForEachClip(state, parameters, [&](int clip, float w) {
        if (w > bestWeight) best = clip, bestWeight = w;
    });
    return best < 0 ? nullptr : controller.clips()[std::size_t(best)].get();
}

bool Loops(const AnimatorController& controller, const AnimatorState& state) {
    if (state.clip >= 0) return controller.clips()[std::size_t(state.clip)]->loop();
    if (!state.blend.empty()) return controller.clips()[std::size_t(state.blend[0].first)]->loop();
    return true;
}

// Whether a moment `at` (normalised, in every loop from 0 on when looping) lies in the span
// the state advanced over.
bool Crossed(const LayerPlayback::Playing& p, bool loop, double at) {
    if (!loop) return p.time >= at;
    double k = std::ceil(p.previous - at);
    if (k < 0) k = 0;
    if (!p.fromStart && at + k <= p.previous) k += 1;
    return at + k <= p.time;
}

}  // namespace

void LayerPlayback::Reset(const AnimatorLayer& layer) {
    playing_.clear();
    if (layer.states.empty()) return;
    CrossFade(layer.defaultState, 0, 0);
}

void LayerPlayback::CrossFade(int state, float seconds, double normalizedTime) {
    Playing next;
    next.state = state;
    next.time = next.previous = normalizedTime;
    if (seconds <= 0 || playing_.empty()) {
        next.weight = 1;
        playing_.clear();
        playing_.push_back(next);
        return;
    }
    for (Playing& p : playing_) p.fadeStart = p.weight;
    playing_.push_back(next);
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
}

void LayerPlayback::Advance(const AnimatorController& controller, const AnimatorState& state,
                            const AnimatorParameters& parameters, float deltaTime, Playing& p,
                            std::vector<const ClipEvent*>& events) const {
    p.fromStart = p.fresh;
    p.fresh = false;
    if (state.timeParameter >= 0) {
        p.previous = p.fromStart ? parameters.Float(state.timeParameter) : p.time;
        p.time = parameters.Float(state.timeParameter);
    } else {
        float rate = state.speed;
        if (state.speedParameter >= 0) rate *= parameters.Float(state.speedParameter);
        p.previous = p.time;
        p.time += double(deltaTime) * rate / Length(controller, state, parameters);
    }

    const AnimationClip* clip = EventClip(controller, state, parameters);
    if (!clip || clip->events().empty() || p.time < p.previous) return;
    const double length = clip->length();
    double from = p.previous * length, to = p.time * length;
    if (!clip->loop()) {
        from = std::clamp(from, 0.0, length);
        to = std::clamp(to, 0.0, length);
    }
    // A long frame that spans several loops raises each event once, not once per loop; an
    // event at the end of a looping clip ends each loop and does not open the first.
    struct Passed {
        double at, loop;
        const ClipEvent* event;
    };
    std::vector<Passed> passed;
    for (const ClipEvent& e : clip->events()) {
        double k = 0;
        if (clip->loop()) {
            k = std::max(0.0, std::ceil((from - e.time) / length));
            if (!p.fromStart && e.time + k * length <= from) k += 1;
        }
        const double at = e.time + k * length;
        if ((p.fromStart ? at >= from : at > from) && at <= to) passed.push_back({at, k, &e});
    }
    // Across a loop's seam the old loop's last events come before the new loop's first.
    std::stable_sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) {
        return a.at < b.at || (a.at == b.at && a.loop < b.loop);
    });
    for (const Passed& e : passed) events.push_back(e.event);
}

bool LayerPlayback::Fires(const AnimatorController& controller, const AnimatorState& state,
                          const AnimatorTransition& transition,
                          const AnimatorParameters& parameters) const {
    if (transition.settings.exitTime &&
        !Crossed(playing_.back(), Loops(controller, state), *transition.settings.exitTime))
        return false;
    return parameters.HoldAll(transition.conditions);
}

void LayerPlayback::Update(const AnimatorController& controller, int layer,
                           AnimatorParameters& parameters, float deltaTime,
                           std::vector<const ClipEvent*>& events) {
    if (playing_.empty()) return;
    const AnimatorLayer& l = controller.layers()[std::size_t(layer)];

    if (playing_.size() > 1) {
        fadeElapsed_ += std::abs(deltaTime);
        const float t = fadeSeconds_ > 0 ? std::min(1.0f, fadeElapsed_ / fadeSeconds_) : 1.0f;
        for (Playing& p : playing_) p.weight = p.fadeStart * (1 - t);
        playing_.back().weight = t;
        if (t >= 1) playing_.erase(playing_.begin(), playing_.end() - 1);
    }
    for (Playing& p : playing_)
        Advance(controller, l.states[std::size_t(p.state)], parameters, deltaTime, p, events);

    const int currentState = playing_.back().state;
    const AnimatorState& state = l.states[std::size_t(currentState)];
    auto fire = [&](const AnimatorTransition& t) {
        parameters.ConsumeTriggers(t);
        CrossFade(t.to, t.settings.duration, t.settings.offset);
    };
    for (const AnimatorTransition& t : l.anyStateTransitions) {
        if (t.to == currentState && !t.settings.canTransitionToSelf) continue;
        if (Fires(controller, state, t, parameters)) return fire(t);
    }
    for (const AnimatorTransition& t : state.transitions)
        if (Fires(controller, state, t, parameters)) return fire(t);
}

void LayerPlayback::Collect(const AnimatorController& controller, int layer,
                            const AnimatorParameters& parameters,
                            std::vector<ClipSample>& out) const {
    const AnimatorLayer& l = controller.layers()[std::size_t(layer)];
    for (const Playing& p : playing_) {
        if (p.weight <= 0) continue;
        ForEachClip(l.states[std::size_t(p.state)], parameters, [&](int clip, float w) {
            const AnimationClip& c = *controller.clips()[std::size_t(clip)];
            // Wrapped in double first: hours of a looping idle keep their precision.
            const double pass = c.loop() ? p.time - std::floor(p.time) : p.time;
            out.push_back({clip, float(pass * c.length()), p.weight * w});
        });
    }
}

AnimatorStateInfo LayerPlayback::CurrentInfo(const AnimatorController& controller, int layer,
                                             const AnimatorParameters& parameters) const {
    if (playing_.empty()) return {};
    const Playing& p = playing_.back();
    const AnimatorState& state =
        controller.layers()[std::size_t(layer)].states[std::size_t(p.state)];
    return {state.name, p.time, Length(controller, state, parameters), Loops(controller, state)};
}

int LayerPlayback::ClipCount(const AnimatorController& controller, int layer,
                             const AnimatorParameters& parameters) const {
    const AnimatorLayer& l = controller.layers()[std::size_t(layer)];
    int count = 0;
    for (const Playing& p : playing_)
        ForEachClip(l.states[std::size_t(p.state)], parameters, [&](int, float) { ++count; });
    return count;
}

}  // namespace engine
