/*
 * Retains a frame's type and command strings, which FrameDataBuilder sets only for keys the JSON
 * holds; both start null.
 */
#include "levels/story/FrameData.h"

#include "engine/BoxedString.h"

FrameData* FrameData::create() { return makeAutoreleased<FrameData>(); }

FrameData::~FrameData() {
    if (type_) type_->release();
    if (command_) command_->release();
}

void FrameData::setType(BoxedString* type) { assignRetained(type_, type); }

void FrameData::setCommand(BoxedString* command) { assignRetained(command_, command); }
