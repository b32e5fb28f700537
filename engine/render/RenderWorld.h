#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

// The renderer components that are enabled on active objects, as they register themselves
// in OnEnable and leave in OnDisable. The renderer reads only these lists, so a disabled or
// inactive object costs nothing and draws nothing. No GL: it exists in headless runs too.
class RenderWorld {
public:
    // A list with constant-time removal: each item remembers its place.
    template <class T>
    class List {
    public:
        void Add(T& item) {
            if (item.renderSlot_ < items_.size() && items_[item.renderSlot_] == &item) return;
            item.renderSlot_ = items_.size();
            item.renderSequence_ = ++sequence_;
            items_.push_back(&item);
        }
        void Remove(T& item) {
            std::size_t slot = item.renderSlot_;
            if (slot >= items_.size() || items_[slot] != &item) return;
            items_[slot] = items_.back();
            items_[slot]->renderSlot_ = slot;
            items_.pop_back();
            item.renderSlot_ = npos;
        }
        const std::vector<T*>& items() const { return items_; }

    private:
        std::vector<T*> items_;
        std::uint64_t sequence_ = 0;
    };

    static constexpr std::size_t npos = ~std::size_t(0);

    static RenderWorld& Get();

    List<MeshRenderer> renderers;
    List<Light> lights;
    List<Camera> cameras;
    List<ParticleSystem> particleSystems;
};

// Mixed into each renderer component: its place in its RenderWorld list.
class RenderListed {
public:
    // Order of registration; breaks ties (cameras of equal depth draw in the order they
    // were enabled).
    std::uint64_t renderSequence() const { return renderSequence_; }

private:
    template <class T>
    friend class RenderWorld::List;

    std::size_t renderSlot_ = RenderWorld::npos;
    std::uint64_t renderSequence_ = 0;
};

}  // namespace engine
