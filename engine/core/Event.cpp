/*
 * Hands out process-wide listener ids, from 1 so that 0 stays empty, and logs exceptions from
 * listeners.
 */
#include "engine/core/Event.h"

#include <atomic>

#include "engine/core/Dispatch.h"

namespace engine::detail {

std::uint64_t NextListenerId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void ReportListenerError(std::exception_ptr error) {
    ReportCallbackError(nullptr, "event listener", error);
}

}  // namespace engine::detail
