#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Vector2.h"

namespace lexiloop {

enum class Key { Escape, Backspace, Return, Space, Left, Right, Up, Down, F1, Other };

// The input of one frame. The platform layer (or a test) feeds raw events in screen pixels of the
// game view (y down); the engine routes them at the start of the next Step and answers per-frame
// questions: is the primary touch held, where is it, did the back key go down this frame.
class Input {
public:
    struct Event {
        enum class Type { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text };
        Type type;
        Vector2 position{};
        float wheel = 0;
        Key key = Key::Other;
        std::string text;
    };

    void PointerDown(Vector2 screen) { Push(Event::Type::PointerDown, screen); }
    void PointerMove(Vector2 screen) { Push(Event::Type::PointerMove, screen); }
    void PointerUp(Vector2 screen) { Push(Event::Type::PointerUp, screen); }
    // Positive scrolls the content up (the wheel turned away from the player).
    void Wheel(float amount) { Push(Event::Type::Wheel, pointer_, amount); }
    void KeyDown(Key key) { Push(Event::Type::KeyDown, {}, 0, key); }
    void KeyUp(Key key) { Push(Event::Type::KeyUp, {}, 0, key); }
    void Text(std::string utf8) { Push(Event::Type::Text, {}, 0, Key::Other, std::move(utf8)); }

    bool IsPrimaryHeld() const { return held_; }
    Vector2 pointerPosition() const { return pointer_; }
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    // The device back key (Escape on the desktop) went down this frame.
    bool GetBackKeyDown() const { return GetKeyDown(Key::Escape); }
    // Text typed this frame, in order (UTF-8 pieces).
    const std::vector<std::string>& typedText() const { return typed_; }
    // Also called for every typed piece as it is routed (desktop letter typing).
    std::function<void(const std::string&)> onText;

private:
    friend class Engine;
    friend class EventSystem;
    void Push(Event::Type type, Vector2 position, float wheel = 0, Key key = Key::Other, std::string text = {}) {
        queue_.push_back(Event{type, position, wheel, key, std::move(text)});
    }
    std::vector<Event> TakeQueue() { auto q = std::move(queue_); queue_.clear(); return q; }
    void BeginFrame() { downs_.clear(); typed_.clear(); }

    std::vector<Event> queue_;
    bool held_ = false;
    Vector2 pointer_{};
    std::vector<Key> downs_;
    std::vector<Key> pressed_;
    std::vector<std::string> typed_;
};

}  // namespace lexiloop
