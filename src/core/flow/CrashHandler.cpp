/*
 * Listens to the log and passes on only exceptions: on the main thread at once, from other threads
 * through the main-thread queue. A report becomes an analytics event and then the error popup, or
 * a quit when there is no popup. Reports are dropped until the routine from Start has seen both
 * sign-in and analytics ready.
 */
#include "core/flow/CrashHandler.h"

#include <memory>
#include <thread>

#include "platform/QuitService.h"
#include "platform/cloud/MainThreadQueue.h"
#include "platform/engine/Engine.h"
#include "services/analytics/LogManager.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "shell/popups/ErrorPopup.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
// Taken during static initialisation, so HandleLog relies on that running on the main thread.
const std::thread::id MAIN_THREAD = std::this_thread::get_id();
}

void CrashHandler::Awake() {
    token_ = Log::Subscribe([this](std::string_view message, std::string_view context, LogKind kind) {
        HandleLog(message, context, kind);
    });
    isReady = true;
}

void CrashHandler::Start() {
    engine().routines().Start(&node(), [this]() -> Routine {
        co_await WaitUntil([] {
            return FirebaseAuthManager::Instance && FirebaseAuthManager::Instance->isLoggedIn && LogManager::Instance &&
                   LogManager::Instance->isReady;
        });
        isFirebaseReady = true;
        userId = FirebaseAuthManager::Instance->GetUserId();
    });
}

void CrashHandler::OnDestroy() {
    // isReady also means "subscribed": the destructor may call this a second time, and the cleared
    // flag makes that call harmless.
    if (isReady) Log::Unsubscribe(token_);
    isReady = false;
}

void CrashHandler::HandleLog(std::string_view message, std::string_view, LogKind kind) {
    if (kind != LogKind::Exception) return;
    std::string text(message);
    if (std::this_thread::get_id() == MAIN_THREAD) {
        Report(text);
        return;
    }
    // Analytics and popups are main-thread work.
    Weak<Behaviour> self(this);
    // The text was copied because the view may not outlive this call; the weak reference drops the
    // report if the handler is gone by then.
    mainThread_.Post([self, text] {
        if (auto* handler = static_cast<CrashHandler*>(self.Get())) handler->Report(text);
    });
}

void CrashHandler::Report(const std::string& message) {
    if (!isFirebaseReady || !LogManager::Instance) return;
    LogManager::Instance->Log("Exception: " + message);
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->errorPopup) {
        popups->AnimateShowPopup(*popups->errorPopup, [] {});
    } else if (QuitService::Instance) {
        QuitService::Instance->Quit();
    }
}

}  // namespace lexiloop
