/*
 * Connects co_await to the scheduler: the wait functions only describe a wait in a RoutineWait,
 * which the scheduler files once the routine has suspended, while awaiting a Routine or a
 * RoutineHandle links two routines by id.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine {

// Release hands the frame over, so the Routine being awaited no longer destroys it; a false result
// resumes the parent at once.
bool Routine::await_suspend(Handle parent) {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    return scheduler->StartChild(Release(), parent.promise().id);
}

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    return id_ && scheduler && scheduler->IsRunning(id_);
}

void RoutineHandle::await_suspend(Routine::Handle waiting) const {
    RoutineScheduler::Current()->WaitFor(waiting.promise().id, id_);
}

using Kind = RoutineWait::Kind;

detail::WaitAwaiter NextFrame() {
    return {RoutineWait{Kind::NextFrame, 0, {}, 0}};
}

// NaN fails seconds == seconds and becomes 0, since a NaN due time would never compare as reached.
detail::WaitAwaiter WaitForSeconds(float seconds) {
    // The due time is fixed when the routine parks; `until` holds the duration till then.
    return {RoutineWait{Kind::ScaledSeconds, seconds == seconds ? double(seconds) : 0.0, {}, 0}};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {RoutineWait{Kind::RealSeconds, seconds == seconds ? double(seconds) : 0.0, {}, 0}};
}

detail::WaitAwaiter WaitForFixedUpdate() {
    return {RoutineWait{Kind::FixedStep, 0, {}, 0}};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait{Kind::Condition, 0, std::move(condition), 0}};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine
