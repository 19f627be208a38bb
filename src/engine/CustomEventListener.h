/*
 * Declares a listener of the Custom kind that ties an event name to a callback. The name changes
 * only through init, while onEvent is public and can be replaced directly.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/EventListener.h"

class InputEvent;

// Called for `EventDispatcher::dispatchCustomEvent` with its name.
class CustomEventListener : public EventListener {
public:
    static CustomEventListener* create(const std::string& eventName, std::function<void(InputEvent*)> callback);

    const std::string& getEventName() const { return eventName_; }
    std::function<void(InputEvent*)> onEvent;

    CustomEventListener() : EventListener(Kind::Custom) {}
    bool init(const std::string& eventName, std::function<void(InputEvent*)> callback);

private:
    std::string eventName_;
};
