/*
 * Turns an exception caught around game code into one error log line that says where it happened
 * and what it was.
 */
#include "engine/core/Dispatch.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

void ReportCallbackError(const Component* component, const char* callback,
                         std::exception_ptr error) {
    std::string what;
    try {
        // An exception_ptr hides its type, so it is rethrown here for the catch clauses to sort.
        std::rethrow_exception(error);
    } catch (const MissingReferenceError& e) {
        what = std::string("missing reference: ") + e.what();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    // Without a component, as for event listeners, the callback name alone says where.
    std::string where = component ? TypeName(*component) + "." + callback + " on '" +
                                        component->gameObject().name() + "'"
                                  : std::string(callback);
    Log::Error("Exception in " + where + ": " + what);
}

}  // namespace engine
