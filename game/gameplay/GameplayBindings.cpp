/*
 * Maps the operation names that content uses to calls on gameplay components. Each registered
 * callable receives the target component and a BindingArgument variant, takes out the type its
 * method needs, and then makes the call. An argument of the wrong type is logged and the call
 * dropped, so a content mistake leaves the target untouched. Two templates cover methods that take
 * nothing or a bool; operations that convert or look up their argument have a lambda of their own.
 */
#include "game/gameplay/GameplayBindings.h"

#include <string>
#include <variant>

#include "engine/core/Bindings.h"
#include "engine/core/Log.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/gameplay/CutScene.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/Objective.h"
#include "game/gameplay/SubObjective.h"

using namespace engine;

namespace {

void WrongArgument(const std::string& operation, const char* expected) {
    Log::Error("Event binding " + operation + " needs " + expected + "; the call is skipped");
}

// Registers an operation that takes no argument.
template <class T>
void RegisterPlain(const char* type, const char* operation, void (T::*call)()) {
    // The argument is ignored whatever it holds, so a binding that passes one still makes the
    // call.
    Bindings::Register<T>(type, operation,
                          [call](T& target, const BindingArgument&) { (target.*call)(); });
}

template <class T>
void RegisterBool(const char* type, const char* operation, void (T::*call)(bool)) {
    const std::string name = std::string(type) + "." + operation;
    // The lambda holds its own copy of the joined name, so the error text does not depend on this
    // function's locals. get_if matches the exact type: an int 1 is refused, not read as true.
    Bindings::Register<T>(type, operation, [call, name](T& target, const BindingArgument& a) {
        if (const bool* value = std::get_if<bool>(&a))
            (target.*call)(*value);
        else
            WrongArgument(name, "a true/false argument");
    });
}

}  // namespace

void RegisterGameplayBindings() {
    RegisterPlain<SubObjective>("SubObjective", "CompleteSubObjective",
                                &SubObjective::CompleteSubObjective);
    RegisterBool<Objective>("Objective", "CompleteObjective", &Objective::CompleteObjective);
    RegisterBool<Mission>("Mission", "CompleteMission", &Mission::CompleteMission);
    RegisterBool<Mission>("Mission", "SetActiveRampColliders", &Mission::SetActiveRampColliders);
    // The float is tried first, then the int, which is converted: 12 becomes 12.0f. A bool matches
    // neither and ends in the error.
    Bindings::Register<Mission>("Mission", "SetPathSpeed",
                                [](Mission& mission, const BindingArgument& a) {
                                    // Level files may write a whole number of metres a second.
                                    if (const float* speed = std::get_if<float>(&a))
                                        mission.SetPathSpeed(*speed);
                                    else if (const int* whole = std::get_if<int>(&a))
                                        mission.SetPathSpeed(float(*whole));
                                    else
                                        WrongArgument("Mission.SetPathSpeed", "a number");
                                });
    Bindings::Register<Mission>(
        "Mission", "AssignRout", [](Mission& mission, const BindingArgument& a) {
            // The variant's type is tested before the reference inside it, and both before
            // GetComponent. A wrong type, an empty reference and an object without a path thus all
            // give a null path and one message.
            const Ref<GameObject>* object = std::get_if<Ref<GameObject>>(&a);
            WaypointPath* path =
                object && *object ? (*object)->GetComponent<WaypointPath>() : nullptr;
            if (path)
                mission.AssignRout(*path);
            else
                WrongArgument("Mission.AssignRout", "a live object with a WaypointPath");
        });
    RegisterPlain<CutScene>("CutScene", "Play", &CutScene::Play);
    RegisterPlain<CutScene>("CutScene", "Skip", &CutScene::Skip);
}
