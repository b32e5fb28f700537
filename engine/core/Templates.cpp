/*
 * Keeps a process-wide table of named factories and builds object trees from it; Build does the
 * work for both Instantiate overloads, which differ only in whether they pass a pose.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::map<std::string, Templates::Factory, std::less<>>& Registry() {
    // Built on first use, so Register can run from another file's static initializers. std::less<>
    // lets find take a string_view without making a string.
    static std::map<std::string, Templates::Factory, std::less<>> registry;
    return registry;
}

// Ends the activation batch however the factory leaves.
struct Batch {
    World& world;
    explicit Batch(World& w) : world(w) { world.BeginBatch(); }
    ~Batch() { world.EndBatch(); }
};

GameObject* Build(std::string_view name, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Template not found: " + std::string(name));
        return nullptr;
    }
    // Covers the pose calls too, so Awake sees the final position. The tree wakes in Batch's
    // destructor, on return, or when an outer batch ends.
    Batch batch(*World::Current());
    GameObject& root = it->second(parent);
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    return &root;
}

}  // namespace

void Templates::Register(std::string name, Factory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

bool Templates::Exists(std::string_view name) {
    return Registry().count(name) != 0;
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    return Build(name, parent, nullptr, nullptr);
}

GameObject* Templates::Instantiate(std::string_view name, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent) {
    return Build(name, parent, &position, &rotation);
}

}  // namespace engine
