#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// The two shapes of advert callback: a plain notice, and a failure carrying the network's
// error code and text.
using AdAction = std::function<void()>;
using AdErrorAction = std::function<void(std::int32_t code, const std::string& message)>;

// A listener field left empty means "not interested": calling it does nothing.
template <class Callback, class... Args>
void RunAdCallback(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}
