/*
 * Holds the shared service pointer, null until some code sets it.
 */
#include "platform/QuitService.h"

namespace lexiloop {

QuitService* QuitService::Instance = nullptr;

}  // namespace lexiloop
