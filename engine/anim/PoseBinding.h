#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/LayerPlayback.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// The transforms an animator moves and their rest poses, and the pose of one frame built
// from its layers' clips and written to them.
class PoseBinding {
public:
    // The transform a track or mask names below root (see ClipTrack::target); null if none.
    static Transform* Resolve(Transform& root, const std::string& target);

    // Finds every track of the controller's clips and every mask joint under root, and also
    // binds the extra transforms given (a figure's joints, so that IK always starts from the
    // animated pose). A transform keeps the rest pose it had when it was first bound, so a
    // controller swapped in later starts from the same rest; transforms the old controller
    // moved and the new one does not go back to it. Returns the targets not found.
    std::vector<std::string> Bind(Transform& root, const AnimatorController* controller,
                                  const std::vector<Transform*>& extra);

    // A frame's pose: start from the rest pose, then layer by layer in order.
    void BeginPose();
    void AddLayer(const AnimatorController& controller, int layer,
                  const std::vector<ClipSample>& samples, float weight);
    // Writes the pose into the transforms that are still alive.
    void Apply();

private:
    struct Joint {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
        bool position = false, rotation = false, scale = false;  // channels written
        // This frame's pose relative to rest.
        Vector3 offset;
        Quaternion turn;
        Vector3 factor;
    };
    struct Sum {
        Vector3 offset;
        Quaternion turn;
        Vector3 factor;
        float weight;
    };
    struct Rest {
        Ref<Transform> transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    int JointOf(Transform& t);

    std::vector<Joint> joints_;
    std::vector<std::vector<int>> trackJoints_;  // per clip of the controller, per track
    std::vector<std::vector<char>> masked_;      // per layer, per joint: the layer moves it
    std::vector<Sum> sums_;
    std::vector<Rest> rests_;  // every transform ever bound
};

}  // namespace engine
