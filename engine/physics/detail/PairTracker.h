#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

// A contact between two colliders; the normal points from the pair's high side towards
// its low side (the sides are ordered by serial).
struct RawContact {
    Vector3 point;
    Vector3 normal;
    float separation;
    float impulse;
};

// Which collider pairs touch this step, compared with the last: enters, stays and exits.
// Pairs are keyed by the colliders' serials, so the order of reports follows the order the
// colliders joined the world and never Bullet's internal order.
class PairTracker {
public:
    struct Key {
        std::uint64_t low, high;
        auto operator<=>(const Key&) const = default;
    };
    enum class Change { Enter, Stay, Exit };

    static Key KeyOf(std::uint64_t a, std::uint64_t b) { return a < b ? Key{a, b} : Key{b, a}; }

    // Notes the pair as touching this step; its contacts can be added to what it returns.
    std::vector<RawContact>& Touch(const Key& key) { return current_[key]; }

    // Calls report(key, change, contacts) in key order. A pair that stopped touching
    // reports an exit only while both colliders are still in the world (live(serial)):
    // one that was disabled or destroyed leaves silently.
    template <class Live, class Report>
    void Finish(Live live, Report report) {
        std::vector<Key> now;
        now.reserve(current_.size());
        static const std::vector<RawContact> none;
        auto past = previous_.begin();
        for (auto& [key, contacts] : current_) {
            for (; past != previous_.end() && *past < key; ++past)
                if (live(past->low) && live(past->high)) report(*past, Change::Exit, none);
            bool stayed = past != previous_.end() && *past == key;
            if (stayed) ++past;
            report(key, stayed ? Change::Stay : Change::Enter, contacts);
            now.push_back(key);
        }
        for (; past != previous_.end(); ++past)
            if (live(past->low) && live(past->high)) report(*past, Change::Exit, none);
        previous_ = std::move(now);
        current_.clear();
    }

private:
    std::map<Key, std::vector<RawContact>> current_;
    std::vector<Key> previous_;  // sorted
};

}  // namespace engine::detail
