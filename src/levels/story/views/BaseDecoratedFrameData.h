#pragma once
#include <string>

#include "engine/RefCounted.h"
#include "json/Value.h"

class BoxedString;
class FrameData;

// A typed view over one story frame: named readers of the frame's JSON
// object. The view does not retain its frame; the executor that made it
// keeps the frame alive. A reader whose key is required raises the JSON
// library's error when the key is missing or of another kind.
class BaseDecoratedFrameData : public RefCounted {
public:
    static BaseDecoratedFrameData* create();

    virtual FrameData* getFrameData() const { return frameData_; }
    virtual void setFrameData(FrameData* frame) { frameData_ = frame; }
    virtual bool initWithFrameData(FrameData* frame);
    // The text of "character", "revedizCharacter" and "with"; empty when absent.
    virtual std::string getCharacterName();
    virtual std::string getRevedizCharacterName();
    virtual std::string getWithName();
    // False when the frame has no command.
    virtual bool isCommandEqualTo(BoxedString* command);
    virtual bool init() { return true; }

    BaseDecoratedFrameData() = default;

protected:
    // The frame's JSON object (null JSON without a frame).
    json::value data() const;
    // The text of an optional key, "" when absent.
    std::string optionalText(const char* key) const;

private:
    FrameData* frameData_ = nullptr;  // not retained
};
