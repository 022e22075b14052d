/*
 * Runs the asynchronous dependency check and raises isReady on success. checking_ blocks a second
 * check while one is pending and is cleared on every outcome, so the loader's retry can call Start
 * again.
 */
#include "core/flow/FirebaseInit.h"

#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/cloud/ICloudApp.h"

namespace lexiloop {

FirebaseInit* FirebaseInit::Instance = nullptr;

void FirebaseInit::Start() {
    if (isReady || checking_) return;
    checking_ = true;
    try {
        app_.CheckAndFixDependenciesAsync([this](DependencyStatus status) {
            checking_ = false;
            if (status == DependencyStatus::Available) {
                isReady = true;
                return;
            }
            Log::Error("[FirebaseInit] Could not resolve all cloud dependencies: UnavailableOther");
        });
    } catch (const std::exception& e) {
        // Left set after a throw, checking_ would turn every later Start into a no-op.
        checking_ = false;
        Log::Error(std::string("[FirebaseInit] Cloud dependency check failed: ") + e.what());
    }
}

void FirebaseInit::ShutdownDefaultApp() { app_.Shutdown(); }

}  // namespace lexiloop
