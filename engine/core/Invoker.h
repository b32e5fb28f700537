#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

// Delayed and repeating calls by name, in scaled time, owned by a component: they keep
// running while its object is inactive and end when the component is destroyed.
class Invoker {
public:
    void Add(const Component& owner, std::string name, double due, float interval,
             std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    bool HasAny(const Component& owner) const;
    // Runs every call that is due at scaled time `now`, in order of due time. A call
    // added during this pass runs on a later frame at the earliest.
    void RunDue(double now, long frame);
    void Clear() { calls_.clear(); }

private:
    struct Call {
        std::uint64_t seq;
        const Component* owner;
        std::shared_ptr<LifeToken> ownerLife;
        std::string name;
        double due;
        float interval;  // < 0: once
        long addedFrame;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Call>> calls_;
    std::uint64_t nextSeq_ = 1;
};

}  // namespace engine
