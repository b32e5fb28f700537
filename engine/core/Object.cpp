/*
 * Turns type information into readable names for log lines and for the message of
 * MissingReferenceError.
 */
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

std::string DemangledName(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle allocates its result with malloc, so it needs free, which accepts the null of
    // a failed call.
    std::free(readable);
    // Engine types read better without their namespace in the log.
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

std::string TypeName(const Object& object) {
    // Object has virtual functions, so typeid yields the object's dynamic type.
    return DemangledName(typeid(object).name());
}

}  // namespace engine

namespace engine {

void ThrowMissingReference(const std::type_info& type) {
    throw MissingReferenceError("the " + DemangledName(type.name()) +
                                " was destroyed or never set, but is still being used");
}

}  // namespace engine
