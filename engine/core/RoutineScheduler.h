#pragma once

#include <cstdint>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Scene;
class World;

// Owns every running routine and resumes each at the point of the frame its wait names.
// Waiting costs nothing but the wait's own bookkeeping: timers sit in heaps ordered by due
// time; only conditions are evaluated each frame.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Runs the routine's body at once up to its first wait. owner may be null (engine
    // routines); creationScene, when set, receives the objects the routine creates at the
    // root (scene builders).
    std::uint64_t Start(Routine routine, const Component* owner, Scene* creationScene = nullptr);
    // `co_await child` inside the routine `parentId`: true when the parent must suspend.
    bool StartChild(Routine::Handle child, std::uint64_t parentId);
    void WaitFor(std::uint64_t waiting, std::uint64_t awaited);
    void Stop(std::uint64_t id);
    void StopAllOf(const Component& owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t count() const { return records_.size(); }

    // Frame phase 4: next-frame, timer and condition waits.
    void ResumeFrame(long frame, double scaledTime, double unscaledTime);
    // After each fixed step.
    void ResumeFixed(long frame);
    void Clear();

    static RoutineScheduler* Current();

private:
    struct Record {
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::shared_ptr<LifeToken> ownerLife;
        Scene* creationScene = nullptr;
        std::uint64_t parent = 0;  // a child routine runs on behalf of its parent
        std::uint64_t child = 0;
        std::vector<std::uint64_t> waiters;
        std::uint64_t waitSeq = 0;
        long suspendedFrame = 0;
        bool running = false;
        bool stopRequested = false;
    };
    struct Entry {
        std::uint64_t id;
        std::uint64_t seq;
    };
    struct Timer {
        double until;
        std::uint64_t order;
        Entry entry;
        bool operator>(const Timer& o) const {
            return until != o.until ? until > o.until : order > o.order;
        }
    };
    using TimerHeap = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

    std::uint64_t Register(Routine::Handle handle, const Component* owner, Scene* scene,
                           std::uint64_t parent);
    void Resume(std::uint64_t id);
    void Park(std::uint64_t id);
    void Finish(std::uint64_t id, bool resumeWaiters);
    const Record* Waiting(const Entry& e) const;
    void ResumeTimers(TimerHeap& heap, double now, long frame);
    // frame < 0: no same-frame guard (fixed steps).
    void ResumeList(std::vector<Entry>& list, long frame);
    void ResumeConditions(long frame);

    std::unordered_map<std::uint64_t, Record> records_;
    std::vector<Entry> nextFrame_, fixed_, conditions_;
    TimerHeap scaledTimers_, realTimers_;
    std::uint64_t nextId_ = 1;
    std::uint64_t timerOrder_ = 0;
};

}  // namespace engine
