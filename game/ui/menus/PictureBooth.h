#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/menus/PictureSheets.h"

struct CourseKit;

namespace engine {
class Camera;
class GameObject;
class Transform;
struct RenderSettings;
struct Sprite;
}  // namespace engine

// Where the menus' pictures of bikes and courses are taken. A subject is built, never
// awake, under a holder the booth hands out (so no physics, sound or game logic of it ever
// runs); the shot copies only what shows of it, its mesh renderers, onto a stage of its own
// far from every scene, on a layer only the stage's camera draws, and the camera draws it
// into a cell of a picture sheet. Once the camera has drawn its picture the stage goes; the
// picture stays with its sprite. The booth lives as long as the run's scenes do, across loads.
class PictureBooth : public engine::Component {
public:
    // No other camera of the game draws this layer.
    static constexpr int layer = 30;

    static inline engine::Ref<PictureBooth> instance;

    struct Shot {
        engine::Quaternion rotation{1, 0, 0, 0};  // the camera's
        float fieldOfView = 30;
        // Room round the subject: 1.1 leaves a tenth of the picture's half-width free.
        float margin = 1.1f;
        // The camera's ambient light, sky and fog; none: the active scene's.
        std::shared_ptr<const engine::RenderSettings> look;
    };

    // The booth of this run, made on first use.
    static PictureBooth& Get();

    // An object that never wakes, to build a subject under.
    engine::GameObject& Holder();
    // Copies what shows of holder's subjects onto a new stage with a camera framed round
    // them, which draws into cell with the next frame; holder goes. False when nothing of
    // them shows: then there is no stage either.
    bool Shoot(engine::GameObject& holder, const Shot& shot, const PictureSheets::Cell& cell);

    // Pictures taken in this run, by what they show; none where there is no picture.
    std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> pictures;
    // The sheets the pictures are drawn on, by kind.
    std::map<std::string, PictureSheets, std::less<>> sheets;
    // The meshes and materials of the courses, shared by their pictures so each is sent to
    // the GPU once.
    std::shared_ptr<const CourseKit> courseKit;

    // Stages waiting for their camera to draw.
    int pendingShots() const { return int(stages_.size()); }

    // Where a camera of this rotation and vertical field of view stands to see every point,
    // centred and as close as it can, in a picture of this aspect, with margin as in Shot.
    static engine::Vector3 Frame(const std::vector<engine::Vector3>& points,
                                 const engine::Quaternion& rotation, float fieldOfView,
                                 float aspect, float margin);
    // Copies the enabled mesh renderers of subject and of its active descendants under
    // parent, keeping their local poses; adds the corners of their world bounds to corners.
    static void CopyVisible(const engine::Transform& subject, engine::Transform& parent,
                            std::vector<engine::Vector3>& corners);

    void Awake() override;
    void Update() override;

private:
    struct Stage {
        engine::Ref<engine::GameObject> stage;
        engine::Ref<engine::Camera> camera;
    };
    std::vector<Stage> stages_;
    engine::Ref<engine::GameObject> workshop_;
    int nextSlot_ = 0;
};
