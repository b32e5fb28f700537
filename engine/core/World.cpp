#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Dispatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Invoker.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
World* current = nullptr;

// Depth first, parents before children, this object first.
void Subtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) Subtree(child->gameObject(), out);
}
}  // namespace

World* World::Current() {
    return current;
}

World::World(RoutineScheduler& routines, Invoker& invoker)
    : routines_(routines), invoker_(invoker) {
    current = this;
    // Objects made before any scene was loaded live in an untitled, live scene, which the
    // first single load replaces.
    Scene& untitled = CreateScene("Untitled", -1);
    untitled.dormant_ = false;
    untitled.loaded_ = true;
    activeScene_ = &untitled;
}

World::~World() {
    Shutdown();
    if (current == this) current = nullptr;
}

void World::Shutdown() {
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    activeScene_ = persistent_ = creationScene_ = nullptr;
    delayedDestroys_.clear();
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(
        std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex, nextSceneHandle_++)));
    return *scenes_.back();
}

Scene& World::PersistentScene() {
    if (!persistent_) {
        persistent_ = &CreateScene("DontDestroyOnLoad", -1);
        persistent_->dormant_ = false;
        persistent_->loaded_ = true;
        persistent_->persistent_ = true;
    }
    return *persistent_;
}

Scene* World::SwapCreationScene(Scene* scene) {
    Scene* previous = creationScene_;
    creationScene_ = scene;
    return previous;
}

void World::ActivateScene(Scene& scene) {
    scene.dormant_ = false;
    scene.loaded_ = true;
    auto roots = scene.roots_;
    for (GameObject* root : roots)
        if (root->IsAlive() && &SceneOf(*root) == &scene) Refresh(*root);
    RunStarts();
}

void World::UnloadScene(Scene& scene) {
    // Nothing made in the scene from here on wakes (an OnDestroy creating an object in it,
    // the active scene): it goes with the scene, silently, instead of outliving it.
    scene.dormant_ = true;
    while (!scene.roots_.empty()) {
        auto roots = scene.roots_;
        for (GameObject* root : roots)
            if (root->IsAlive()) DestroyNow(*root);
    }
    if (activeScene_ == &scene) activeScene_ = nullptr;
    if (persistent_ == &scene) persistent_ = nullptr;
    if (creationScene_ == &scene) creationScene_ = nullptr;
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
}

void World::BeginBatch() {
    ++batchDepth_;
}

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    auto batch = std::move(batch_);
    batch_.clear();
    for (GameObject* o : batch) o->held_ = false;
    // Activate each tree once, from its topmost new object.
    for (GameObject* o : batch) {
        if (!o->IsAlive()) continue;
        GameObject* parent = o->parentObject();
        bool parentNew = parent && std::find(batch.begin(), batch.end(), parent) != batch.end();
        if (!parentNew) Refresh(*o);
    }
}

GameObject& World::NewObject(std::string name, Transform* parent, Scene* scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this));
    GameObject& object = *owned;
    object.worldSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (batchDepth_ > 0) {
        object.held_ = true;
        batch_.push_back(&object);
    }
    Attach(object, std::make_unique<Transform>());
    object.transform_ = static_cast<Transform*>(object.components_.front().get());
    if (parent) {
        // A child made under a tree already queued for destruction goes with it.
        object.destroyQueued_ = parent->gameObject().destroyQueued_;
        object.transform_->parent_ = parent;
        parent->children_.push_back(object.transform_);
    } else {
        Scene* target = scene ? scene : creationScene();
        AddRoot(target ? *target : PersistentScene(), object);
    }
    Refresh(object);
    return object;
}

void World::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = &object;
    c.updateSlot_ = updateList_.size();
    updateList_.push_back(&c);
    object.components_.push_back(std::move(component));
    // A component added at run time to a live object wakes at once.
    if (object.transform_ && !IsDormant(object)) Deliver(object);
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    // A tree being torn down (its OnDisable may switch things off) gets no more callbacks.
    if (object.destroyQueued_) return;
    Refresh(object);
}

void World::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    if (!IsDormant(component.gameObject())) Deliver(component.gameObject());
}

bool World::IsDormant(const GameObject& object) const {
    const GameObject* root = &object;
    while (GameObject* p = root->parentObject()) root = p;
    // A root taken out of its scene is on its way out: nothing more wakes in it.
    return object.held_ || !root->scene_ || root->scene_->dormant_;
}

Scene& World::SceneOf(const GameObject& object) const {
    const GameObject* root = &object;
    while (GameObject* p = root->parentObject()) root = p;
    return *root->scene_;
}

void World::AddRoot(Scene& scene, GameObject& object) {
    object.scene_ = &scene;
    scene.roots_.push_back(&object);
}

void World::RemoveRoot(GameObject& object) {
    if (object.scene_) std::erase(object.scene_->roots_, &object);
    object.scene_ = nullptr;
}

void World::Reparent(GameObject& object, Transform* oldParent) {
    // Unparented objects stay in the scene they were in; parented ones belong to their
    // new root's scene.
    Scene* previous = oldParent ? &SceneOf(oldParent->gameObject()) : object.scene_;
    if (!oldParent) RemoveRoot(object);
    if (!object.transform_->parent_) AddRoot(previous ? *previous : PersistentScene(), object);
    Refresh(object);
}

void World::MakePersistent(GameObject& object) {
    GameObject* root = &object;
    while (GameObject* p = root->parentObject()) root = p;
    if (root->scene_ == &PersistentScene()) return;
    RemoveRoot(*root);
    AddRoot(PersistentScene(), *root);
    // A tree moved out of a scene being built wakes now, like any live object.
    Refresh(*root);
}

void World::Refresh(GameObject& object) {
    // The whole tree knows whether it is active before any of it wakes, so an Awake or
    // OnEnable that scans its children sees them as they now are.
    std::vector<GameObject*> tree;
    UpdateActiveInHierarchy(object, tree);
    for (GameObject* o : tree)
        if (!IsDormant(*o)) Deliver(*o);
}

void World::UpdateActiveInHierarchy(GameObject& object, std::vector<GameObject*>& tree) {
    GameObject* parent = object.parentObject();
    object.activeInHierarchy_ = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    tree.push_back(&object);
    for (Transform* child : object.transform_->children_)
        if (child->IsAlive()) UpdateActiveInHierarchy(child->gameObject(), tree);
}

void World::Deliver(GameObject& object) {
    // Callbacks may add components or change the object's state: re-read both each step.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyQueued_ && !c->enabledDelivered_) continue;
        if (object.activeInHierarchy_ && !c->awoken_) {
            c->awoken_ = true;
            SafeCall(c, "Awake", [c] { c->Awake(); });
        }
        bool want = object.activeInHierarchy_ && c->enabled_ && c->awoken_;
        if (want && !c->enabledDelivered_) {
            c->enabledDelivered_ = true;
            SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
            if (!c->started_ && !c->pendingStart_) {
                c->pendingStart_ = true;
                pendingStart_.push_back(c);
            }
        } else if (!want && c->enabledDelivered_) {
            c->enabledDelivered_ = false;
            SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
        }
        if (!object.activeInHierarchy_) routines_.StopAllOf(*c);
    }
}

void World::QueueDestroy(GameObject& object) {
    if (object.destroyQueued_) return;
    // The whole tree stops taking part in the frame at once (a singleton's discarded copy
    // never starts); it is released at the end of the frame.
    std::vector<GameObject*> tree;
    Subtree(object, tree);
    for (GameObject* o : tree) o->destroyQueued_ = true;
    destroyObjects_.push_back({object.lifeToken(), &object});
}

bool World::Runs(const Component* c) {
    return c && c->started_ && c->enabledDelivered_ && !c->destroyQueued_ &&
           !c->gameObject_->destroyQueued_;
}

void World::QueueDestroy(Component& component) {
    if (&component == component.gameObject().transform_) {
        Log::Error("Destroying a Transform is not allowed; destroy its object instead ('" +
                   component.gameObject().name() + "')");
        return;
    }
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyComponents_.push_back({component.lifeToken(), &component});
}

void World::DestroyLater(GameObject& object, double due) {
    delayedDestroys_.push_back({object.lifeToken(), &object, nullptr, due});
}

void World::DestroyLater(Component& component, double due) {
    delayedDestroys_.push_back({component.lifeToken(), nullptr, &component, due});
}

void World::RunDelayedDestroys(double now) {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (!d.life->alive) return true;
        if (d.due > now) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        if (!d.life->alive) continue;
        if (d.object)
            QueueDestroy(*d.object);
        else
            QueueDestroy(*d.component);
    }
}

void World::RunStarts() {
    // Components created during this phase start in it too, so no component ever
    // updates before it has started.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            c->pendingStart_ = false;
            if (c->started_ || !c->enabledDelivered_ || c->destroyQueued_ ||
                c->gameObject_->destroyQueued_)
                continue;
            c->started_ = true;
            SafeCall(c, "Start", [c] { c->Start(); });
        }
    }
}

void World::RunFixedUpdate() {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (Runs(c)) SafeCall(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
}

void World::RunUpdate() {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (Runs(c)) SafeCall(c, "Update", [c] { c->Update(); });
    }
}

void World::RunLateUpdate() {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (Runs(c)) SafeCall(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
}

void World::ForEachEnabled(const std::function<void(Component&)>& fn) {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->enabledDelivered_) fn(*c);
    }
}

void World::ReleaseDestroyed() {
    // Destroy callbacks may destroy more: loop until nothing is queued.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (const auto& c : components)
            if (c.life->alive) DestroyNow(*c.target);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (const auto& o : objects)
            if (o.life->alive) DestroyNow(*o.target);
    }
    if (updateListHasHoles_) {
        std::erase(updateList_, nullptr);
        for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = i;
        updateListHasHoles_ = false;
    }
}

void World::Retire(Component& c) {
    // Released before its Start came round (made and destroyed in the same frame).
    if (c.pendingStart_) {
        std::erase(pendingStart_, &c);
        c.pendingStart_ = false;
    }
    routines_.StopAllOf(c);
    invoker_.CancelAll(c);
    updateList_[c.updateSlot_] = nullptr;
    updateListHasHoles_ = true;
    c.MarkDestroyed();
}

void World::DestroyNow(Component& c) {
    GameObject& object = c.gameObject();
    if (c.enabledDelivered_) {
        c.enabledDelivered_ = false;
        SafeCall(&c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.awoken_) SafeCall(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    Retire(c);
    std::erase_if(object.components_, [&](const auto& owned) { return owned.get() == &c; });
}

void World::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    Subtree(object, tree);
    // Detach first, so the callbacks below already see the tree gone from its parent.
    if (Transform* parent = object.transform_->parent_) {
        std::erase(parent->children_, object.transform_);
        object.transform_->parent_ = nullptr;
    } else {
        RemoveRoot(object);
    }
    for (GameObject* o : tree) o->destroyQueued_ = true;
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->enabledDelivered_) continue;
            c->enabledDelivered_ = false;
            SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
        }
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    for (GameObject* o : tree) {
        for (auto& c : o->components_)
            if (c->IsAlive()) Retire(*c);
        o->MarkDestroyed();
    }
    // Children created by OnDestroy callbacks went under a dying parent: take them too.
    for (GameObject* o : tree) {
        auto children = o->transform_->children_;
        for (Transform* child : children)
            if (child->gameObject().IsAlive()) DestroyNow(child->gameObject());
    }
    for (GameObject* o : tree) Free(*o);
}

void World::Free(GameObject& object) {
    std::size_t slot = object.worldSlot_;
    std::swap(objects_[slot], objects_.back());
    objects_[slot]->worldSlot_ = slot;
    objects_.pop_back();
}

}  // namespace engine
