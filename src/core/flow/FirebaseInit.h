#pragma once

namespace lexiloop {

class ICloudApp;

// The first gate of the start-up: checks that the cloud services can run and says so through
// `isReady`. Also shuts the default app instance down when the player quits. Borrows the app.
class FirebaseInit {
public:
    static FirebaseInit* Instance;

    explicit FirebaseInit(ICloudApp& app) : app_(app) {}
    FirebaseInit(const FirebaseInit&) = delete;
    FirebaseInit& operator=(const FirebaseInit&) = delete;

    // Starts the dependency check (again, after one that failed); `isReady` turns true in a later
    // frame if all is available.
    void Start();
    void ShutdownDefaultApp();

    bool isReady = false;

private:
    ICloudApp& app_;
    bool checking_ = false;
};

}  // namespace lexiloop
