#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace engine::test {

// Puts an environment variable back as it was when the test is done with it.
class SavedEnv {
public:
    explicit SavedEnv(const char* name) : name_(name) {
        if (const char* value = getenv(name)) value_ = value;
    }
    ~SavedEnv() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }
    SavedEnv(const SavedEnv&) = delete;
    SavedEnv& operator=(const SavedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

}  // namespace engine::test
