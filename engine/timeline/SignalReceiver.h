#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// Turns a timeline's signals into reactions on an object: each signal name has an event,
// to which code adds listeners and content adds bindings.
class SignalReceiver : public Component {
public:
    // The reaction to a signal of this name (an empty one on first use).
    Event<>& Reaction(std::string_view signal);
    // Raises the reaction to that signal; a signal without one does nothing.
    void Receive(std::string_view signal);

private:
    std::map<std::string, Event<>, std::less<>> reactions_;
};

}  // namespace engine
