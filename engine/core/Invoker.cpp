/*
 * Keeps the pending calls of all components in one list and runs the due ones once a frame.
 * Entries are shared pointers so that RunDue can work on its own list while callbacks add or
 * cancel calls; the cancelled flag carries a cancellation into that running pass.
 */
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Time.h"

namespace engine {

void Invoker::Add(const Component& owner, std::string name, double due, float interval,
                  std::function<void()> call) {
    auto c = std::make_shared<Call>(Call{nextSeq_++, &owner, owner.lifeToken(), std::move(name),
                                         due, interval, 0, std::move(call)});
    c->addedFrame = Time::frameCount();
    calls_.push_back(std::move(c));
}

void Invoker::Cancel(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c->owner == &owner && c->name == name) c->cancelled = true;
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

void Invoker::CancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c->owner == &owner) c->cancelled = true;
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

bool Invoker::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return c->owner == &owner && c->name == name && !c->cancelled && c->ownerLife->alive;
    });
}

bool Invoker::HasAny(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return c->owner == &owner && !c->cancelled && c->ownerLife->alive;
    });
}

void Invoker::RunDue(double now, long frame) {
    std::erase_if(calls_, [](const auto& c) { return c->cancelled || !c->ownerLife->alive; });
    std::vector<std::shared_ptr<Call>> due;
    // The frame test holds back a call added earlier in this same frame, even if its due time has
    // passed.
    for (auto& c : calls_)
        if (c->due <= now && c->addedFrame < frame) due.push_back(c);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (auto& c : due) {
        // An earlier call of this pass may have cancelled this one or ended its owner.
        if (c->cancelled || !c->ownerLife->alive) continue;
        // Settled before the call, so inside it a one-shot no longer counts as pending and may add
        // itself again under the same name. A repeating call runs at most once a pass: with due
        // 1.0, interval 0.5 and now 2.2 it runs once and is left due at 1.5 for the next frame.
        if (c->interval < 0)
            c->cancelled = true;
        else
            c->due += c->interval;
        SafeCall(c->owner, c->name.c_str(), [&] { c->call(); });
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

}  // namespace engine
