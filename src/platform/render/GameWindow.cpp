#include "platform/render/GameWindow.h"

#include "platform/Log.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/render/WindowRenderer.h"

namespace lexiloop {

std::unique_ptr<IRenderer> GameWindow::Open(const std::string& title, int width, int height) {
    if (auto gpu = WindowRenderer::Create(title, width, height)) {
        if (gpu->Accelerated()) return gpu;
        Log::Info("[GameWindow] No accelerated renderer; drawing in software");
    } else {
        return nullptr;
    }
    return SoftwareWindow::Create(title, width, height);
}

}  // namespace lexiloop
