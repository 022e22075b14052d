/*
 * Answers key questions by searching short lists; BeginFrame empties downs_ each frame but leaves
 * pressed_ alone.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace lexiloop {

bool Input::GetKeyDown(Key key) const { return std::find(downs_.begin(), downs_.end(), key) != downs_.end(); }

bool Input::GetKey(Key key) const { return std::find(pressed_.begin(), pressed_.end(), key) != pressed_.end(); }

}  // namespace lexiloop
