/*
 * Passes enable and disable on to the controller while the weak reference still resolves.
 */
#include "shell/intro/IntroSceneObject.h"

namespace lexiloop {

void IntroSceneObject::OnEnable() { if (auto* c = controller_.Get()) c->OnEnable(); }

void IntroSceneObject::OnDisable() { if (auto* c = controller_.Get()) c->OnDisable(); }

}  // namespace lexiloop
