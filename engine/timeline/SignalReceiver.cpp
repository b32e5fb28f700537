/*
 * Keeps one event per signal name, created when a reaction is asked for and not when an unknown
 * signal arrives.
 */
#include "engine/timeline/SignalReceiver.h"

namespace engine {

Event<>& SignalReceiver::Reaction(std::string_view signal) {
    auto it = reactions_.find(signal);
    if (it == reactions_.end()) it = reactions_.emplace(std::string(signal), Event<>()).first;
    return it->second;
}

void SignalReceiver::Receive(std::string_view signal) {
    auto it = reactions_.find(signal);
    if (it != reactions_.end()) it->second.Invoke();
}

}  // namespace engine
