#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

// Records every log line while alive and keeps stderr quiet for faults provoked on purpose.
class LogCapture {
public:
    LogCapture() {
        Log::SetEchoToStderr(false);
        id_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            (level == LogLevel::Error ? errors : other).emplace_back(text);
        });
    }
    ~LogCapture() {
        Log::RemoveListener(id_);
        Log::SetEchoToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The error lines that contain every one of the fragments.
    int ErrorsWith(std::initializer_list<std::string_view> fragments) const {
        int count = 0;
        for (const std::string& line : errors) {
            bool all = true;
            for (std::string_view fragment : fragments)
                all = all && line.find(fragment) != std::string::npos;
            count += all;
        }
        return count;
    }

    std::vector<std::string> errors;
    std::vector<std::string> other;

private:
    int id_ = 0;
};

}  // namespace engine::test
