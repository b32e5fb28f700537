#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Base of a singleton component T (class T : public GenericSingletonClass<T>). The first live
// T stays and survives scene loads; a later one removes its own object. Instance finds or
// creates one on demand. A T that overrides Awake calls GenericSingletonClass<T>::Awake first.
template <class T>
class GenericSingletonClass : public engine::Component {
public:
    static inline engine::Ref<T> instance;

    static T& Instance() {
        if (!instance) {
            instance = engine::GameObject::FindObjectOfType<T>();
            if (!instance) {
                auto& object = engine::GameObject::Create(TypeName());
                instance = &object.AddComponent<T>();
            }
        }
        return *instance;
    }

    void Awake() override {
        if (instance && instance != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(gameObject());
    }

private:
    // T's own name, without the namespaces around it.
    static std::string TypeName() {
        std::string name = engine::DemangledName(typeid(T).name());
        std::size_t scope = name.rfind("::", name.find('<'));
        return scope == std::string::npos ? name : name.substr(scope + 2);
    }
};
