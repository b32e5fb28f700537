#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: the objects whose root belongs to it. Several scenes are loaded at once
// (additive loads, the persistent scene); one of them is the active scene.
class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // True once the scene was built and activated, until it is unloaded.
    bool isLoaded() const { return loaded_; }
    bool isPersistent() const { return persistent_; }
    std::uint64_t handle() const { return handle_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }

private:
    friend class World;
    friend class SceneManager;
    Scene(std::string name, int buildIndex, std::uint64_t handle)
        : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

    std::string name_;
    int buildIndex_ = -1;
    std::uint64_t handle_ = 0;
    bool loaded_ = false;
    bool dormant_ = true;  // being built: its objects wait unawakened
    bool persistent_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
