#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

// The optional argument a content binding passes to its operation.
using BindingArgument =
    std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

// An event listener written in content: a scene or level file names a target object, a
// component type on it, an operation from the registration table and an argument.
struct ContentBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    BindingArgument argument;
};

// The registration table of operations that content may bind to events.
class Bindings {
public:
    using Operation = std::function<void(Component&, const BindingArgument&)>;

    // Registers `Type.operation`; the call receives the target's first component of Type.
    template <class T>
    static void Register(std::string type, std::string operation,
                         std::function<void(T&, const BindingArgument&)> call) {
        Add(
            std::move(type), std::move(operation),
            [](const GameObject& target) -> Component* { return FindOn<T>(target); },
            [call = std::move(call)](Component& c, const BindingArgument& a) {
                call(static_cast<T&>(c), a);
            });
    }
    static bool IsRegistered(std::string_view type, std::string_view operation);
    // Runs a binding; a missing target, component or operation is logged and skipped.
    static void Call(const ContentBinding& binding);

private:
    using Finder = Component* (*)(const GameObject&);
    template <class T>
    static Component* FindOn(const GameObject& target);
    static void Add(std::string type, std::string operation, Finder finder, Operation call);
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
Component* Bindings::FindOn(const GameObject& target) {
    return target.GetComponent<T>();
}
}  // namespace engine
