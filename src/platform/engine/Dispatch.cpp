/*
 * Logs an exception caught elsewhere together with the place it escaped from.
 */
#include "platform/engine/Dispatch.h"

#include <stdexcept>
#include <string>

#include "platform/Log.h"

namespace lexiloop {

void ReportEscapedException(std::string_view where, std::exception_ptr error) {
    std::string message = "unknown exception";
    try {
        // Rethrowing gives access to the exception's type; a null pointer or an exception not
        // derived from std::exception keeps the default message.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    Log::Exception(message, std::string("[Engine] ") + std::string(where));
}

}  // namespace lexiloop
