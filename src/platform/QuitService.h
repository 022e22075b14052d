#pragma once
// Ending the app on the game's request. Game code asks; whoever runs the frames (the desktop
// frame loop, the headless driver) sees the request and stops after the frame.

namespace lexiloop {

class QuitService {
public:
    static QuitService* Instance;

    void Quit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

}  // namespace lexiloop
