#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when game code uses a handle whose object was destroyed (or never set). The
// engine catches it at the callback boundary and logs it; it never ends the process.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shared by an object and every handle to it: the object clears it when it is destroyed,
// so handles outlive their object safely and read as none.
struct LifeToken {
    bool alive = true;
};

// Base of everything a handle can point at: scene objects and components.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Only meaningful while the object's memory exists, i.e. until the end of the frame
    // that releases it: code that keeps an object across frames holds a Ref instead.
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

protected:
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

// The readable (demangled) type name of an object, for log lines.
std::string TypeName(const Object& object);
std::string DemangledName(const char* mangled);

}  // namespace engine
