#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class CameraBrain;
class CameraShake;
class Letterbox;
class LookAtCamera;
class VirtualCamera;

// The camera components that are enabled on active objects, as they register themselves in
// OnEnable and leave in OnDisable, in the order they were enabled. The camera system reads
// only these lists. No GL: it exists in headless runs too.
class CameraWorld {
public:
    template <class T>
    class List {
    public:
        void Add(T& item) {
            if (std::find(items_.begin(), items_.end(), &item) == items_.end())
                items_.push_back(&item);
        }
        void Remove(T& item) { std::erase(items_, &item); }
        const std::vector<T*>& items() const { return items_; }

    private:
        std::vector<T*> items_;
    };

    static CameraWorld& Get();

    // The live camera for a brain that listens to these layers: the highest priority among
    // the enabled virtual cameras on those layers, the most recently activated at equal
    // priority; null when there is none.
    VirtualCamera* Live(std::uint32_t layerMask) const;
    // A fresh number for "most recently activated"; each call is larger than the last.
    std::uint64_t NextActivation() { return ++activations_; }

    List<VirtualCamera> virtualCameras;
    List<CameraBrain> brains;
    List<LookAtCamera> lookAtCameras;
    List<CameraShake> shakes;
    List<Letterbox> letterboxes;

private:
    std::uint64_t activations_ = 0;
};

}  // namespace engine
