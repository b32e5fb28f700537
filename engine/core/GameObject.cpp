/*
 * Lets game code create, look up, activate and destroy scene objects, while the World does the
 * bookkeeping. The static calls and free functions reach the world through CurrentWorld and throw
 * when there is none; member calls use the world the object was created with. Lookups keep no
 * index: they walk the loaded scenes from their roots each time, so their cost grows with the
 * number of objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

World& CurrentWorld() {
    World* world = World::Current();
    if (!world) throw std::logic_error("no engine is running: scene objects need one");
    return *world;
}

void Collect(GameObject* object, bool includeInactive, std::vector<GameObject*>& out) {
    // An inactive parent makes its whole subtree inactive, so stopping here skips no active
    // object.
    if (!includeInactive && !object->activeInHierarchy()) return;
    out.push_back(object);
    for (Transform* child : object->transform().children())
        Collect(&child->gameObject(), includeInactive, out);
}

}  // namespace

GameObject::GameObject(std::string name, World& world) : name_(std::move(name)), world_(world) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CurrentWorld().NewObject(std::move(name), parent, nullptr);
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
    return CurrentWorld().NewObject(std::move(name), nullptr, &scene);
}

Scene& GameObject::scene() const {
    return world_.SceneOf(*this);
}

// Null for a root, which ends the upward walk of GetComponentInParent. The transform is checked
// because the constructor leaves it null.
GameObject* GameObject::parentObject() const {
    Transform* p = transform_ ? transform_->parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    world_.SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    world_.Attach(*this, std::move(component));
}

// Same order as Collect, but const and starting at this object, so an inactive start gives an
// empty result unless includeInactive is set.
void GameObject::CollectSubtree(std::vector<const GameObject*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(this);
    for (Transform* child : transform_->children())
        child->gameObject().CollectSubtree(out, includeInactive);
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (auto& scene : CurrentWorld().scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) Collect(root, includeInactive, out);
    }
    return out;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    std::string_view path = nameOrPath.starts_with('/') ? nameOrPath.substr(1) : nameOrPath;
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* o : AllObjects(false))
            if (o->name() == path) return o;
        return nullptr;
    }
    // "/Canvas/MainMenu/Play" has lost its leading slash by now and splits into root "Canvas" and
    // rest "MainMenu/Play".
    std::string_view rootName = path.substr(0, slash), rest = path.substr(slash + 1);
    for (auto& scene : CurrentWorld().scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            // Root names may repeat, so a path that fails under one root, or ends at an inactive
            // object, is tried under the next.
            if (root->name() != rootName || !root->activeInHierarchy()) continue;
            Transform* t = root->transform().Find(rest);
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* o : AllObjects(false))
        if (o->CompareTag(tag)) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : AllObjects(false))
        if (o->CompareTag(tag)) out.push_back(o);
    return out;
}

void Destroy(GameObject& object, float delay) {
    World& world = CurrentWorld();
    // The due time is absolute: at scaled time 12 a delay of 3 gives 15. Zero and negative delays
    // are queued at once.
    if (delay > 0)
        world.DestroyLater(object, Time::time() + delay);
    else
        world.QueueDestroy(object);
}

void Destroy(Component& component, float delay) {
    World& world = CurrentWorld();
    if (delay > 0)
        world.DestroyLater(component, Time::time() + delay);
    else
        world.QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    CurrentWorld().MakePersistent(object);
}

}  // namespace engine
