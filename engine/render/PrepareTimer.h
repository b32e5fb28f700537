#pragma once

#include <chrono>

namespace engine {

// Adds the CPU time of a scope (culling, sorting, uploads) to a running total in ms.
class PrepareTimer {
public:
    explicit PrepareTimer(double& totalMs)
        : total_(totalMs), start_(std::chrono::steady_clock::now()) {}
    ~PrepareTimer() {
        total_ +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                .count();
    }
    PrepareTimer(const PrepareTimer&) = delete;
    PrepareTimer& operator=(const PrepareTimer&) = delete;

private:
    double& total_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
