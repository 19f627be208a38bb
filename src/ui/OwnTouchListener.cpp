#include "ui/OwnTouchListener.h"

#include "engine/EventDispatcher.h"
#include "engine/SceneDirector.h"
#include "engine/TouchListener.h"

void OwnTouchListener::drop(TouchListener*& slot) {
    if (slot == nullptr) return;
    slot->onTouchBegan = nullptr;
    slot->onTouchMoved = nullptr;
    slot->onTouchEnded = nullptr;
    slot->onTouchCancelled = nullptr;
    if (slot->isRegistered()) SceneDirector::getInstance()->getEventDispatcher()->removeListener(slot);
    slot->release();
    slot = nullptr;
}
