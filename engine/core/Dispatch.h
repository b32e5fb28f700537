#pragma once

#include <exception>

namespace engine {

class Component;

// Logs an exception that escaped a callback, naming the component's type, the callback and
// the object, so one faulty component never stops the frame.
void ReportCallbackError(const Component* component, const char* callback,
                         std::exception_ptr error);

// Every call from the engine into game code goes through here.
template <class F>
void SafeCall(const Component* component, const char* callback, F&& call) {
    try {
        call();
    } catch (...) {
        ReportCallbackError(component, callback, std::current_exception());
    }
}

}  // namespace engine
