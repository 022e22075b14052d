#pragma once

namespace lexiloop {

class Node;
class Text;

// What the home screen says once every progress level is done: a note that the player has
// finished them all and where to go on (the chapters to replay, the daily puzzle). Its nodes
// belong to the home screen's root; this only points at them.
class IntroFinishedNotice {
public:
    static constexpr const char* PLAY_BUTTON_TEXT = "REPLAY";

    static IntroFinishedNotice Create(Node& introUI);
    // Shown exactly while `level` (the next progress level) is past the last one.
    void Refresh(int level);
    bool IsShown() const;

    Node* root = nullptr;
    Text* title = nullptr;
    Text* message = nullptr;
};

}  // namespace lexiloop
