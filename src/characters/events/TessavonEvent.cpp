/*
 * Gives back the two references the event retains, data and callback target.
 */
#include "characters/events/TessavonEvent.h"

TessavonEvent::~TessavonEvent() {
    if (data_) data_->release();
    if (callbackTarget_) callbackTarget_->release();
}
