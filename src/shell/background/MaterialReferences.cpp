#include "shell/background/MaterialReferences.h"

namespace lexiloop {

MaterialReferences* MaterialReferences::Instance = nullptr;

}  // namespace lexiloop
