#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

[[noreturn]] void ThrowMissingReference(const std::type_info& type);

// A non-owning handle to a scene object or component. A handle to a destroyed object
// reads as none, exactly like an empty one; using it throws MissingReferenceError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->lifeToken() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.TryGet()), life_(ptr_ ? ptr_->lifeToken() : nullptr) {}

    explicit operator bool() const { return life_ && life_->alive; }
    // The object, or nullptr when the handle is empty or its object was destroyed.
    T* TryGet() const { return *this ? ptr_ : nullptr; }
    T* Get() const {
        if (!*this) ThrowMissingReference(typeid(T));
        return ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const void*>(a.TryGet()) == static_cast<const void*>(b.TryGet());
    }
    friend bool operator==(const Ref& a, const T* b) { return a.TryGet() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// A handle of a derived type, none when the object is of another type.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.TryGet()));
}

}  // namespace engine
