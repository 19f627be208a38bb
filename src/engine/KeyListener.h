#pragma once
#include <functional>

#include "engine/EventListener.h"

class InputEvent;

// Keys go to every enabled key listener in dispatch order.
class KeyListener : public EventListener {
public:
    static constexpr int kKeyBack = 6;  // the platform's back / escape key

    static KeyListener* create();

    std::function<void(int keyCode, InputEvent*)> onKeyPressed;
    std::function<void(int keyCode, InputEvent*)> onKeyReleased;

    KeyListener() : EventListener(Kind::Key) {}
    bool init() { return true; }
};
