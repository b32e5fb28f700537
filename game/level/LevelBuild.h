#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/level/CourseLine.h"

namespace engine {
class AudioClip;
class GameObject;
class Mesh;
class Transform;
struct Material;
struct MeshColliderData;
}  // namespace engine

struct CourseKit;
struct LevelBinding;
struct LevelFile;
class LevelFields;
struct PlacedObject;

// What the factories of a level's pieces and objects build with and into: the level and its
// course line, the kit, the folders of the mission's subtree, and the registry of ids, whose
// events get their content bindings once everything exists.
class LevelBuild {
public:
    using Events = std::vector<std::pair<std::string, engine::Event<>*>>;

    LevelBuild(const LevelFile& level, const CourseKit& kit, engine::GameObject& mission);

    const LevelFile& level;
    const CourseLine& line;
    const CourseKit& kit;
    engine::GameObject& mission;  // the target "mission" of bindings
    engine::Transform& course;    // the track
    engine::Transform& pickables;
    engine::Transform& hazards;
    engine::Transform& markers;  // checkpoints, triggers, the finish gate

    // The pose of the course a distance along it, moved across and above the road.
    CourseLine::Pose Spot(float along, float across = 0, float above = 0) const;
    // A field "width" of the entry, else the level's deck width.
    float Width(const LevelFields& fields) const;
    // A field "paint" of the entry, else the level's deck colour.
    std::shared_ptr<engine::Material> Paint(const LevelFields& fields) const;
    // One collider mesh per kit mesh, shared by every collider made from it.
    std::shared_ptr<const engine::MeshColliderData> ColliderMesh(
        const std::shared_ptr<const engine::Mesh>& mesh);
    // A clip of the settings' sound catalogue by its name there.
    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& clipName);

    // Names what an entry built, so bindings can target it and use it as an argument, and
    // offers the events its bindings may use.
    void Register(const PlacedObject& placed, engine::GameObject& built, Events events = {});
    // Names a goal or another object that is not an entry of the file.
    void Name(const std::string& id, engine::GameObject& object);
    // The binding is added to the event once everything is built.
    void Bind(engine::Event<>& event, const LevelBinding& binding);

    // Adds every binding of every registered entry, and those given with Bind, resolving
    // targets and object arguments by id. Call once, after the whole level is built.
    void ResolveBindings();

private:
    struct Pending {
        engine::Event<>* event;
        const LevelBinding* binding;
    };

    std::map<std::string, engine::GameObject*, std::less<>> named_;
    std::vector<Pending> pending_;
    std::map<const engine::Mesh*, std::shared_ptr<const engine::MeshColliderData>> colliderMeshes_;
};
