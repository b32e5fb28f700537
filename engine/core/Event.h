#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Object.h"

namespace engine {

// Identifies one listener for RemoveListener.
struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

namespace detail {
std::uint64_t NextListenerId();
void ReportListenerError(std::exception_ptr error);
}  // namespace detail

// An ordered list of listeners. Raising calls a snapshot of the list, so listeners added
// or removed during a raise take effect from the next one; a listener that throws is
// logged and the rest still run. Listeners come from code (AddListener) and from content
// (AddBinding); RemoveAllListeners removes the code listeners only.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId AddListener(Callback callback) { return Add(std::move(callback), nullptr, {}); }
    // Dropped once owner is destroyed.
    ListenerId AddListener(const Object& owner, Callback callback) {
        return Add(std::move(callback), &owner, {});
    }
    // Under a key (owner plus name), so an owner can remove its own binding in one call.
    ListenerId AddListener(const Object& owner, std::string key, Callback callback) {
        return Add(std::move(callback), &owner, std::move(key));
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [&](const auto& l) { return l->id == id.value; });
    }
    void RemoveListener(const Object& owner, std::string_view key) {
        std::erase_if(listeners_, [&](const auto& l) {
            return l->owner.get() == owner.lifeToken().get() && l->key == key;
        });
    }
    void RemoveAllListeners() { listeners_.clear(); }

    void AddBinding(ContentBinding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<ContentBinding>& bindings() const { return bindings_; }

    // Live code listeners plus content bindings.
    std::size_t listenerCount() const {
        std::size_t n = bindings_.size();
        for (auto& l : listeners_) n += l->Live() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const auto& l) { return !l->Live(); });
        Raise(listeners_, bindings_, args...);
    }

    // Raises, then removes every listener of both kinds: the one-shot events.
    void InvokeOnce(Args... args) {
        Raise(std::exchange(listeners_, {}), std::exchange(bindings_, {}), args...);
    }

private:
    struct Listener {
        std::uint64_t id;
        Callback callback;
        std::shared_ptr<LifeToken> owner;  // empty for listeners without an owner
        std::string key;
        bool Live() const { return !owner || owner->alive; }
    };

    ListenerId Add(Callback callback, const Object* owner, std::string key) {
        auto l = std::make_shared<Listener>();
        l->id = detail::NextListenerId();
        l->callback = std::move(callback);
        if (owner) l->owner = owner->lifeToken();
        l->key = std::move(key);
        listeners_.push_back(l);
        return ListenerId{l->id};
    }

    // Takes its lists by value: that copy is the snapshot a raise works on.
    static void Raise(std::vector<std::shared_ptr<Listener>> snapshot,
                      std::vector<ContentBinding> bound, Args... args) {
        for (auto& l : snapshot) {
            if (!l->Live()) continue;
            try {
                l->callback(args...);
            } catch (...) {
                detail::ReportListenerError(std::current_exception());
            }
        }
        for (auto& b : bound) Bindings::Call(b);
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    std::vector<ContentBinding> bindings_;
};

}  // namespace engine
