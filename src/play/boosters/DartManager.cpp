#include "play/boosters/DartManager.h"

namespace lexiloop {

DartManager* DartManager::Instance = nullptr;

}  // namespace lexiloop
