/*
 * Stores an event name together with the function to run for it, moving the function along to
 * avoid needless copies.
 */
#include "engine/CustomEventListener.h"

CustomEventListener* CustomEventListener::create(const std::string& eventName,
                                                 std::function<void(InputEvent*)> callback) {
    return makeAutoreleased<CustomEventListener>(eventName, std::move(callback));
}

bool CustomEventListener::init(const std::string& eventName, std::function<void(InputEvent*)> callback) {
    eventName_ = eventName;
    onEvent = std::move(callback);
    return true;
}
