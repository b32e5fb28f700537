#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
class World;

// A scene object: name, tag, layer, active flag, a transform and an ordered list of
// components. It is active in the hierarchy when it and all its parents are active.
class GameObject : public Object {
public:
    // A new active object at the root of the current scene (the scene being built, else
    // the active scene), or under parent.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject& Create(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Awake/OnEnable (or OnDisable) of every affected component run inside this call.
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, parents before children; this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* parentObject() const;

    // Every object of the loaded scenes, depth first in scene and hierarchy order.
    static std::vector<GameObject*> AllObjects(bool includeInactive);
    // An active object by name, or by a path from a root ("Canvas/MainMenu/button_Play").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class World;
    friend class Transform;
    GameObject(std::string name, World& world);
    void Attach(std::unique_ptr<Component> component);
    void CollectSubtree(std::vector<const GameObject*>& out, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool held_ = false;  // created inside an activation batch that has not ended
    World& world_;
    Scene* scene_ = nullptr;  // meaningful on roots; children belong to their root's scene
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t worldSlot_ = 0;
};

// Destroys at the end of the frame, or after delay seconds of scaled time.
void Destroy(GameObject& object, float delay = 0);
void Destroy(Component& component, float delay = 0);
// Moves the object's root into the persistent scene, which no load replaces.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<const GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    for (const GameObject* o : objects)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<const GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    std::vector<T*> out;
    for (const GameObject* o : objects)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject())
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* o : AllObjects(includeInactive))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* o : AllObjects(includeInactive))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace engine
