/*
 * Keeps a table from "Type.operation" names to a finder and a call, and runs content bindings
 * through it. A call looks up the operation, then the live target, then the component on it, and
 * the first that fails is logged and ends the call.
 */
#include "engine/core/Bindings.h"

#include <map>

#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Registered {
    Component* (*finder)(const GameObject&);
    Bindings::Operation call;
};

std::map<std::string, Registered, std::less<>>& Table() {
    // Built on first use, so a registration made during static initialisation finds it ready.
    static std::map<std::string, Registered, std::less<>> table;
    return table;
}

std::string Key(std::string_view type, std::string_view operation) {
    return std::string(type) + "." + std::string(operation);
}

}  // namespace

void Bindings::Add(std::string type, std::string operation, Finder finder, Operation call) {
    // Registering the same type and operation again replaces the earlier entry.
    Table()[Key(type, operation)] = Registered{finder, std::move(call)};
}

bool Bindings::IsRegistered(std::string_view type, std::string_view operation) {
    return Table().count(Key(type, operation)) != 0;
}

void Bindings::Call(const ContentBinding& binding) {
    std::string key = Key(binding.component, binding.operation);
    auto it = Table().find(key);
    if (it == Table().end()) {
        Log::Error("Event binding to unknown operation " + key);
        return;
    }
    GameObject* target = binding.target.TryGet();
    if (!target) {
        Log::Error("Event binding " + key + " has no live target object");
        return;
    }
    // The finder and the call were registered for the same type, which keeps the cast inside the
    // call valid.
    Component* component = it->second.finder(*target);
    if (!component) {
        Log::Error("Event binding " + key + ": '" + target->name() + "' has no " +
                   binding.component);
        return;
    }
    SafeCall(component, binding.operation.c_str(),
             [&] { it->second.call(*component, binding.argument); });
}

}  // namespace engine
