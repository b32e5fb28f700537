/*
 * Gives the factories their folders, places, paints and shared collider meshes, and connects
 * events to their targets in two phases. While the level is built, Register and Bind only note
 * names and pending bindings. ResolveBindings then turns ids into objects, so an entry may target
 * one that is built after it. The level, the kit and the noted events and bindings are held by
 * reference or pointer and must outlive that step.
 */
#include "game/level/LevelBuild.h"

#include <algorithm>

#include "engine/audio/AudioClips.h"
#include "engine/core/Bindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/Material.h"
#include "game/level/CourseKit.h"
#include "game/level/LevelFile.h"

namespace {

engine::Transform& Folder(const char* name, engine::GameObject& mission) {
    return engine::GameObject::Create(name, &mission.transform()).transform();
}

}  // namespace

LevelBuild::LevelBuild(const LevelFile& level, const CourseKit& kit, engine::GameObject& mission)
    : level(level),
      line(level.line),
      kit(kit),
      mission(mission),
      course(Folder("Course", mission)),
      pickables(Folder("Pickables", mission)),
      hazards(Folder("Hazards", mission)),
      markers(Folder("Markers", mission)) {}

// Moves the point along the road's own right and up axes and leaves the orientation as it was, so
// an offset follows bank and slope.
CourseLine::Pose LevelBuild::Spot(float along, float across, float above) const {
    CourseLine::Pose pose = line.At(along);
    pose.position = pose.At(across, above);
    return pose;
}

float LevelBuild::Width(const LevelFields& fields) const {
    return fields.Number("width", level.deckWidth);
}

std::shared_ptr<engine::Material> LevelBuild::Paint(const LevelFields& fields) const {
    const auto& names = LevelFile::PaintNames();
    // The level's own paint is an index into the names; at() throws if it is out of range.
    const std::string name = fields.Text("paint", names.at(std::size_t(level.paint)));
    const auto found = std::find(names.begin(), names.end(), name);
    // An unknown name falls back to the level's paint. The kit's deck list must keep the same
    // order as the names, since one index serves both.
    return kit.deck[found == names.end() ? level.paint : int(found - names.begin())];
}

std::shared_ptr<const engine::MeshColliderData> LevelBuild::ColliderMesh(
    const std::shared_ptr<const engine::Mesh>& mesh) {
    // A missing key makes an empty slot, and the reference lets the code below fill it in place.
    // The key is the mesh's address, so a mesh must stay alive as long as this cache is used.
    std::shared_ptr<const engine::MeshColliderData>& data = colliderMeshes_[mesh.get()];
    if (!data) {
        auto made = std::make_shared<engine::MeshColliderData>();
        made->vertices.reserve(mesh->vertices().size());
        for (const engine::MeshVertex& v : mesh->vertices()) made->vertices.push_back(v.position);
        made->indices = mesh->indices();
        data = std::move(made);
    }
    return data;
}

std::shared_ptr<const engine::AudioClip> LevelBuild::Clip(const std::string& clipName) {
    return clipName.empty() ? nullptr : engine::AudioClips::Load(clipName);
}

void LevelBuild::Register(const PlacedObject& placed, engine::GameObject& built, Events events) {
    // An entry without an id is still built and may have bindings, but no binding can target it.
    if (!placed.id.empty()) Name(placed.id, built);
    for (const LevelBinding& binding : placed.bindings) {
        auto offered = std::find_if(events.begin(), events.end(),
                                    [&](const auto& e) { return e.first == binding.event; });
        // The reader let through only the events the type declares; a factory that does not
        // offer one of them is a fault of the factory, said here rather than lost.
        if (offered == events.end() || !offered->second) {
            engine::Log::Error(level.file + ": " + placed.label + ": its factory offers no event " +
                               binding.event + "; the binding is left out");
            continue;
        }
        Bind(*offered->second, binding);
    }
}

void LevelBuild::Name(const std::string& id, engine::GameObject& object) {
    // A repeated id replaces the earlier object, and bindings to it then reach the later one.
    named_[id] = &object;
}

void LevelBuild::Bind(engine::Event<>& event, const LevelBinding& binding) {
    // Only addresses are kept: neither the event nor the binding may move or be destroyed before
    // ResolveBindings.
    pending_.push_back({&event, &binding});
}

void LevelBuild::ResolveBindings() {
    auto find = [&](const std::string& id) -> engine::GameObject* {
        // Tested before the names, so an entry with this id cannot take the mission's place.
        if (id == LevelFile::missionTarget) return &mission;
        auto it = named_.find(id);
        // An unknown id gives null, which is passed on as the target or argument.
        return it == named_.end() ? nullptr : it->second;
    };
    for (const Pending& p : pending_) {
        const LevelBinding& b = *p.binding;
        engine::ContentBinding bound;
        bound.target = find(b.target);
        bound.component = b.component;
        bound.operation = b.operation;
        using Kind = LevelBindingArgument::Kind;
        switch (b.argument.kind) {
            case Kind::None:
                break;
            case Kind::Bool:
                bound.argument = b.argument.flag;
                break;
            case Kind::Integer:
                bound.argument = b.argument.whole;
                break;
            case Kind::Number:
                bound.argument = b.argument.number;
                break;
            case Kind::Text:
                bound.argument = b.argument.text;
                break;
            case Kind::Object:
                // For an object argument the text holds an id, looked up in the same way as a
                // target.
                bound.argument = engine::Ref<engine::GameObject>(find(b.argument.text));
                break;
        }
        p.event->AddBinding(std::move(bound));
    }
    // Emptied so that another call would not add the same bindings twice.
    pending_.clear();
}
