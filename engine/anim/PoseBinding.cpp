/*
 * Ties clip tracks to transforms and mixes sampled clips into one pose. Bind resolves target names
 * to a list of joints and builds tables that lead from a clip's tracks and a layer's mask to that
 * list. For a pose, BeginPose clears the accumulated change, AddLayer mixes in one layer on top of
 * those added before it, and Apply writes the result. The change is relative to a rest transform
 * that is remembered across rebinding.
 */
#include "engine/anim/PoseBinding.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Depth first: a child's whole subtree is searched before its next sibling, which decides between
// duplicate names. The starting transform itself is not compared.
Transform* FindDescendant(Transform& t, const std::string& name) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// A quaternion and its negative are the same rotation but would cancel in a weighted sum, so the
// form with w not negative is used for adding up.
Quaternion Hemisphere(const Quaternion& q) {
    return q.w < 0 ? -q : q;
}

}  // namespace

Transform* PoseBinding::Resolve(Transform& root, const std::string& target) {
    if (target.empty()) return &root;
    if (target.find('/') != std::string::npos) return root.Find(target);
    return FindDescendant(root, target);
}

// Returns the existing index when the transform is already listed, so tracks of several clips that
// name one target share a joint.
int PoseBinding::JointOf(Transform& t) {
    for (std::size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i].transform == &t) return int(i);
    Joint j;
    j.transform = Ref<Transform>(t);
    auto rest = std::find_if(rests_.begin(), rests_.end(),
                             [&](const Rest& r) { return r.transform == &t; });
    // Rest is read only the first time a transform is met. On a later bind it may hold an animated
    // pose, which must not become its rest.
    if (rest == rests_.end()) {
        rests_.push_back({Ref<Transform>(t), t.localPosition(), t.localRotation(), t.localScale()});
        rest = rests_.end() - 1;
    }
    j.restPosition = rest->position;
    j.restRotation = rest->rotation;
    j.restScale = rest->scale;
    joints_.push_back(j);
    return int(joints_.size()) - 1;
}

std::vector<std::string> PoseBinding::Bind(Transform& root, const AnimatorController* controller,
                                           const std::vector<Transform*>& extra) {
    std::vector<Joint> old = std::move(joints_);
    joints_.clear();
    trackJoints_.clear();
    masked_.clear();
    std::vector<std::string> missing;
    std::erase_if(rests_, [](const Rest& r) { return !r.transform; });

    if (controller) {
        for (const auto& clip : controller->clips()) {
            // One entry per track in track order, because AddLayer looks joints up by track index;
            // an unresolved track holds -1 to keep the others aligned.
            std::vector<int>& tracks = trackJoints_.emplace_back();
            for (const ClipTrack& track : clip->tracks()) {
                Transform* t = Resolve(root, track.target);
                if (!t) {
                    missing.push_back("clip '" + clip->name() + "' animates '" + track.target +
                                      "'");
                    tracks.push_back(-1);
                    continue;
                }
                const int j = JointOf(*t);
                joints_[std::size_t(j)].position |= track.position.has_value();
                joints_[std::size_t(j)].rotation |= track.rotation.has_value();
                joints_[std::size_t(j)].scale |= track.scale.has_value();
                tracks.push_back(j);
            }
        }
    }
    // Extra transforms count as rotated even without a track, so Apply writes their rotation too.
    for (Transform* t : extra)
        if (t) joints_[std::size_t(JointOf(*t))].rotation = true;

    // What only the old controller moved goes back to rest.
    for (const Joint& o : old) {
        Transform* t = o.transform.TryGet();
        if (!t) continue;
        auto kept = std::find_if(joints_.begin(), joints_.end(),
                                 [&](const Joint& j) { return j.transform == t; });
        if (o.position && (kept == joints_.end() || !kept->position))
            t->SetLocalPosition(o.restPosition);
        if (o.rotation && (kept == joints_.end() || !kept->rotation))
            t->SetLocalRotation(o.restRotation);
        if (o.scale && (kept == joints_.end() || !kept->scale)) t->SetLocalScale(o.restScale);
    }

    if (controller) {
        for (const AnimatorLayer& layer : controller->layers()) {
            // Sized by the joints, so this must follow the loops that add them. A layer without a
            // mask starts with all joints at 1.
            std::vector<char>& mask =
                masked_.emplace_back(joints_.size(), layer.settings.mask.empty());
            for (const std::string& name : layer.settings.mask) {
                Transform* top = Resolve(root, name);
                if (!top) {
                    missing.push_back("layer '" + layer.name + "' masks '" + name + "'");
                    continue;
                }
                for (std::size_t j = 0; j < joints_.size(); ++j)
                    if (Transform* t = joints_[j].transform.TryGet(); t && t->IsChildOf(*top))
                        mask[j] = 1;
            }
        }
    }
    sums_.assign(joints_.size(), Sum{});
    return missing;
}

void PoseBinding::BeginPose() {
    for (Joint& j : joints_) {
        j.offset = Vector3(0);
        j.turn = Math::Identity();
        j.factor = Vector3(1);
    }
}

void PoseBinding::AddLayer(const AnimatorController& controller, int layer,
                           const std::vector<ClipSample>& samples, float weight) {
    float playing = 0;
    for (const ClipSample& s : samples) playing += s.weight;
    if (playing <= 0) return;
    const bool base = layer == 0;
    const LayerBlending blending = controller.layers()[std::size_t(layer)].settings.blending;

    for (Sum& s : sums_) s = Sum{Vector3(0), Quaternion(0, 0, 0, 0), Vector3(0), 0};
    for (const ClipSample& s : samples) {
        const AnimationClip& clip = *controller.clips()[std::size_t(s.clip)];
        const std::vector<int>& joints = trackJoints_[std::size_t(s.clip)];
        for (std::size_t i = 0; i < clip.tracks().size(); ++i) {
            if (joints[i] < 0) continue;
            const ClipTrack& track = clip.tracks()[i];
            Sum& sum = sums_[std::size_t(joints[i])];
            sum.weight += s.weight;
            if (track.position) sum.offset += s.weight * track.position->Evaluate(s.time);
            // A track without a rotation adds identity, so its weight counts as no turn.
            sum.turn += s.weight * (track.rotation
                                        ? Hemisphere(Math::Euler(track.rotation->Evaluate(s.time)))
                                        : Math::Identity());
            sum.factor += s.weight * (track.scale ? track.scale->Evaluate(s.time) : Vector3(1));
        }
    }

    // The base layer mixes towards rest where its clips do not reach; the layers above act
    // only as far as they play something.
    const float total = base ? 1.0f : playing;
    // A layer above the base at weight 0.5 whose samples sum to 0.8 has an influence of 0.4; the
    // base ignores the weight passed in.
    const float influence = base ? 1.0f : Math::Clamp01(weight) * playing;
    const std::vector<char>& mask = masked_[std::size_t(layer)];
    for (std::size_t j = 0; j < joints_.size(); ++j) {
        if (!mask[j]) continue;
        Sum& sum = sums_[j];
        // The share that does not reach this joint counts as no change. If a clip at 0.6 scales by
        // 2 and another at 0.4 has no track here, the factor is (1.2 + 0.4) / 1 = 1.6.
        const float rest = std::max(0.0f, total - sum.weight);
        Quaternion turn = sum.turn + rest * Math::Identity();
        const float length = glm::length(turn);
        turn = length > 1e-6f ? turn / length : Math::Identity();
        const Vector3 offset = sum.offset / total;
        const Vector3 factor = (sum.factor + Vector3(rest)) / total;

        Joint& joint = joints_[j];
        // Builds on the layers below: a factor of 1.5 at influence 0.5 multiplies by 1.25. An
        // additive base layer is mixed like an overriding one.
        if (blending == LayerBlending::Additive && !base) {
            joint.offset += offset * influence;
            joint.turn = joint.turn * Math::Slerp(Math::Identity(), turn, influence);
            joint.factor *= Vector3(1) + (factor - Vector3(1)) * influence;
        } else {
            // Moves from the result of the layers below towards this one. A joint in the mask that
            // the layer's clips do not reach is drawn towards rest.
            joint.offset = Math::Lerp(joint.offset, offset, influence);
            joint.turn = Math::Slerp(joint.turn, turn, influence);
            joint.factor = Math::Lerp(joint.factor, factor, influence);
        }
    }
}

// Channels that Bind did not flag are left alone. The turn is multiplied on the right, so it acts
// in the joint's rest axes.
void PoseBinding::Apply() {
    for (Joint& j : joints_) {
        Transform* t = j.transform.TryGet();
        if (!t) continue;
        if (j.position) t->SetLocalPosition(j.restPosition + j.offset);
        if (j.rotation) t->SetLocalRotation(j.restRotation * j.turn);
        if (j.scale) t->SetLocalScale(j.restScale * j.factor);
    }
}

}  // namespace engine
