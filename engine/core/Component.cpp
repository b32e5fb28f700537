/*
 * Forwards a component's calls to its game object, the world or the engine's schedulers. Routines
 * and timed calls are registered with this component as their owner, so stopping or cancelling
 * them all touches only its own. gameObject_ starts out null and is used unchecked, so these
 * methods can't be called from a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    // The change goes through the world because enabled_ alone does not say whether OnEnable has
    // been delivered.
    World::Current()->SetEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_->activeInHierarchy()) {
        // Routines end with their object's activity; one started on an inactive object
        // would never run, so say so instead of dropping it silently.
        Log::Warning("Routine not started: '" + gameObject_->name() + "' is inactive (" +
                     TypeName(*this) + ")");
        return RoutineHandle();
    }
    return RoutineHandle(Engine::Current().routines().Start(std::move(routine), this));
}

void Component::StopRoutine(RoutineHandle handle) {
    // A handle with id zero has nothing to stop and is ignored.
    if (handle.id()) Engine::Current().routines().Stop(handle.id());
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopAllOf(*this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    // The due time is absolute: a delay of 2 at time 10 is due at 12. The interval of -1 can't be
    // confused with a repeating call, which must have a positive one.
    Engine::Current().invoker().Add(*this, std::move(name), Time::time() + delay, -1,
                                    std::move(call));
}

void Component::InvokeRepeating(std::string name, float firstDelay, float interval,
                                std::function<void()> call) {
    // Written as a negation so that NaN is refused too; interval <= 0 would be false for it and
    // let it through.
    if (!(interval > 0)) {
        Log::Error("InvokeRepeating '" + name + "' needs a positive interval (" + TypeName(*this) +
                   " on '" + gameObject_->name() + "')");
        return;
    }
    Engine::Current().invoker().Add(*this, std::move(name), Time::time() + firstDelay, interval,
                                    std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    Engine::Current().invoker().Cancel(*this, name);
}
void Component::CancelInvoke() {
    Engine::Current().invoker().CancelAll(*this);
}
bool Component::IsInvoking(std::string_view name) const {
    return Engine::Current().invoker().IsPending(*this, name);
}
bool Component::IsInvoking() const {
    return Engine::Current().invoker().HasAny(*this);
}

}  // namespace engine
