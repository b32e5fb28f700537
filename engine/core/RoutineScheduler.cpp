/*
 * Keeps a record for each unfinished routine and drives it through Resume, which runs the body to
 * its next suspension, Park, which files the wait in a list or heap, and Finish, which destroys
 * the coroutine frame. Filed entries hold an id and a wait number rather than pointers, so an
 * ended routine may leave stale entries, which Waiting filters out later. Routine bodies can call
 * back into the scheduler, so records are looked up again after running one.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
RoutineScheduler* current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() {
    return current;
}

RoutineScheduler::RoutineScheduler() {
    current = this;
}

RoutineScheduler::~RoutineScheduler() {
    // Runs while current is still set, so destructors of routine locals can still query a
    // RoutineHandle.
    Clear();
    if (current == this) current = nullptr;
}

std::uint64_t RoutineScheduler::Register(Routine::Handle handle, const Component* owner,
                                         Scene* scene, std::uint64_t parent) {
    std::uint64_t id = nextId_++;
    handle.promise().id = id;
    Record r;
    r.handle = handle;
    r.owner = owner;
    if (owner) r.ownerLife = owner->lifeToken();
    r.creationScene = scene;
    r.parent = parent;
    records_.emplace(id, std::move(r));
    return id;
}

std::uint64_t RoutineScheduler::Start(Routine routine, const Component* owner, Scene* scene) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    std::uint64_t id = Register(h, owner, scene, 0);
    Resume(id);
    return id;
}

bool RoutineScheduler::StartChild(Routine::Handle child, std::uint64_t parentId) {
    auto parent = records_.find(parentId);
    if (parent == records_.end()) {
        child.destroy();
        return false;
    }
    std::uint64_t id =
        Register(child, parent->second.owner, parent->second.creationScene, parentId);
    // Register may have rehashed the map and invalidated the iterator, so the parent is looked up
    // again.
    records_.at(parentId).child = id;
    Resume(id);
    if (!records_.count(id)) return false;  // the child ended without waiting
    WaitFor(parentId, id);
    return true;
}

void RoutineScheduler::WaitFor(std::uint64_t waiting, std::uint64_t awaited) {
    auto w = records_.find(waiting);
    if (w == records_.end()) return;
    w->second.handle.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0, {}, awaited};
    auto a = records_.find(awaited);
    if (a != records_.end()) a->second.waiters.push_back(waiting);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    return records_.count(id) != 0;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    // Set before the child is stopped: the child's Finish reaches this routine as a waiter and
    // must end it, not resume it.
    it->second.stopRequested = true;
    if (std::uint64_t child = it->second.child) Stop(child);
    it = records_.find(id);
    // A routine that stops itself (or its owner) ends when it next suspends.
    if (it != records_.end() && !it->second.running) Finish(id, true);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    std::vector<std::uint64_t> ids;
    for (auto& [id, r] : records_)
        if (r.owner == &owner) ids.push_back(id);
    // All are flagged before the first is stopped, so that a routine waiting for another in the
    // group is not resumed by its end.
    for (std::uint64_t id : ids) records_.at(id).stopRequested = true;
    for (std::uint64_t id : ids) Stop(id);
}

void RoutineScheduler::Resume(std::uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    if (it->second.ownerLife && !it->second.ownerLife->alive) {
        Finish(id, false);
        return;
    }
    it->second.running = true;
    Routine::Handle h = it->second.handle;
    World* world = World::Current();
    // The body runs with the routine's own creation scene; the previous one is put back
    // afterwards, which also lets resumes nest.
    Scene* previous = world ? world->SwapCreationScene(it->second.creationScene) : nullptr;
    h.resume();
    if (world) world->SwapCreationScene(previous);

    Record& r = records_.at(id);
    r.running = false;
    if (auto error = h.promise().error) {
        h.promise().error = nullptr;
        const Component* owner = r.ownerLife && r.ownerLife->alive ? r.owner : nullptr;
        ReportCallbackError(owner, "routine", error);
        Finish(id, true);
        return;
    }
    if (h.done() || r.stopRequested) {
        Finish(id, true);
        return;
    }
    Park(id);
}

void RoutineScheduler::Park(std::uint64_t id) {
    Record& r = records_.at(id);
    // Raising waitSeq makes entries left from earlier waits stale.
    Entry entry{id, ++r.waitSeq};
    r.suspendedFrame = Time::frameCount();
    RoutineWait& w = r.handle.promise().wait;
    using Kind = RoutineWait::Kind;
    switch (w.kind) {
        case Kind::ScaledSeconds:
            // The duration becomes a due time here: 0.5 parked at time 12 is due at 12.5.
            // timerOrder_ makes equal due times resume in parking order.
            scaledTimers_.push({Time::time() + w.until, timerOrder_++, entry});
            break;
        case Kind::RealSeconds:
            realTimers_.push({Time::unscaledTime() + w.until, timerOrder_++, entry});
            break;
        case Kind::FixedStep:
            fixed_.push_back(entry);
            break;
        case Kind::Condition:
            conditions_.push_back(entry);
            break;
        case Kind::Routine:
            // Registered with the awaited routine, which resumes it when it ends.
            if (!IsRunning(w.routine)) nextFrame_.push_back(entry);
            break;
        case Kind::None:
        case Kind::NextFrame:
            nextFrame_.push_back(entry);
            break;
    }
}

void RoutineScheduler::Finish(std::uint64_t id, bool resumeWaiters) {
    // The record leaves the map first, so calls made back into the scheduler while the child stops
    // or the frame is destroyed find this routine already ended.
    auto node = records_.extract(id);
    if (node.empty()) return;
    Record r = std::move(node.mapped());
    if (r.child) Stop(r.child);
    if (r.parent) {
        auto p = records_.find(r.parent);
        if (p != records_.end() && p->second.child == id) p->second.child = 0;
    }
    r.handle.destroy();
    if (!resumeWaiters) return;
    for (std::uint64_t waiter : r.waiters) {
        auto w = records_.find(waiter);
        // A coroutine that is already running must not be resumed again.
        if (w == records_.end() || w->second.running) continue;
        if (w->second.stopRequested)
            Finish(waiter, true);
        else
            Resume(waiter);
    }
}

const RoutineScheduler::Record* RoutineScheduler::Waiting(const Entry& e) const {
    auto it = records_.find(e.id);
    if (it == records_.end() || it->second.waitSeq != e.seq || it->second.running) return nullptr;
    return &it->second;
}

void RoutineScheduler::ResumeList(std::vector<Entry>& list, long frame) {
    // Works on a moved-out list, since resumed routines may park again and append to the member.
    auto entries = std::move(list);
    list.clear();
    for (const Entry& e : entries) {
        const Record* r = Waiting(e);
        if (!r) continue;
        // A routine that parked during this frame waits at least until the next one.
        if (frame >= 0 && r->suspendedFrame >= frame)
            list.push_back(e);
        else
            Resume(e.id);
    }
}

void RoutineScheduler::ResumeTimers(TimerHeap& heap, double now, long frame) {
    // Timers parked this frame are set aside until the loop ends; put straight back, they would be
    // popped again forever. WaitForSeconds(0) parked in frame 10 is due at once but resumes in
    // frame 11.
    std::vector<Timer> tooEarly;
    while (!heap.empty() && heap.top().until <= now) {
        Timer t = heap.top();
        heap.pop();
        const Record* r = Waiting(t.entry);
        if (!r) continue;
        if (r->suspendedFrame >= frame)
            tooEarly.push_back(t);
        else
            Resume(t.entry.id);
    }
    for (auto& t : tooEarly) heap.push(t);
}

void RoutineScheduler::ResumeConditions(long frame) {
    auto entries = std::move(conditions_);
    conditions_.clear();
    for (const Entry& e : entries) {
        const Record* r = Waiting(e);
        if (!r) continue;
        if (r->suspendedFrame >= frame) {
            conditions_.push_back(e);
            continue;
        }
        bool ready = false;
        const Component* owner = r->ownerLife && r->ownerLife->alive ? r->owner : nullptr;
        // The condition may start or end routines: keep no pointer into the records.
        Routine::Handle h = r->handle;
        // Cleared only after the condition returns, so a throw leaves it true and ends the
        // routine.
        bool failed = true;
        SafeCall(owner, "routine condition", [&] {
            ready = h.promise().wait.condition();
            failed = false;
        });
        if (failed)
            Finish(e.id, true);
        else if (ready)
            Resume(e.id);
        else
            conditions_.push_back(e);
    }
}

// frame must count like Time::frameCount(), which Park stores: the same-frame checks compare the
// two to hold back a routine that parks again during this call.
void RoutineScheduler::ResumeFrame(long frame, double scaledTime, double unscaledTime) {
    ResumeList(nextFrame_, frame);
    ResumeTimers(scaledTimers_, scaledTime, frame);
    ResumeTimers(realTimers_, unscaledTime, frame);
    ResumeConditions(frame);
}

void RoutineScheduler::ResumeFixed(long) {
    // The -1 turns the same-frame check off, so a routine that waits again after one step can
    // resume on the next step even within the same frame.
    ResumeList(fixed_, -1);
}

void RoutineScheduler::Clear() {
    // Emptying the map first makes these routines read as ended while their frames are destroyed.
    // nextId_ is not reset, so old handles cannot match a later routine.
    auto records = std::move(records_);
    records_.clear();
    for (auto& [id, r] : records) r.handle.destroy();
    nextFrame_.clear();
    fixed_.clear();
    conditions_.clear();
    scaledTimers_ = {};
    realTimers_ = {};
}

}  // namespace engine
