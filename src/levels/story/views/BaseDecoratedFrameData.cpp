/*
 * Gives the frame views their shared access to the frame's JSON and command. The readers go
 * through data(), which copes with a missing frame by answering null JSON.
 */
#include "levels/story/views/BaseDecoratedFrameData.h"

#include "engine/BoxedString.h"
#include "levels/story/FrameData.h"

BaseDecoratedFrameData* BaseDecoratedFrameData::create() { return makeAutoreleased<BaseDecoratedFrameData>(); }

bool BaseDecoratedFrameData::initWithFrameData(FrameData* frame) {
    setFrameData(frame);
    return true;
}

json::value BaseDecoratedFrameData::data() const { return frameData_ ? frameData_->getData() : json::value::null(); }

std::string BaseDecoratedFrameData::optionalText(const char* key) const {
    // One copy serves both the test and the lookup. The test covers absence only; a key that is
    // present must still hold text.
    const json::value frame = data();
    return frame.has(key) ? frame[key].as_string() : std::string();
}

std::string BaseDecoratedFrameData::getCharacterName() { return optionalText("character"); }

std::string BaseDecoratedFrameData::getRevedizCharacterName() { return optionalText("revedizCharacter"); }

std::string BaseDecoratedFrameData::getWithName() { return optionalText("with"); }

bool BaseDecoratedFrameData::isCommandEqualTo(BoxedString* command) {
    BoxedString* own = frameData_ ? frameData_->getCommand() : nullptr;
    // Compares the texts, not the objects, so a newly made BoxedString can match. Null on either
    // side is false.
    return own != nullptr && command != nullptr && own->text() == command->text();
}
