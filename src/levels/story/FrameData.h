#pragma once
#include "engine/RefCounted.h"
#include "json/Value.h"

class BoxedString;

// One frame of a story scene or of a board tip: its type, its command, its
// blocking flag and a copy of the whole JSON object it was read from, which
// the frame's executor reads its own keys from.
class FrameData : public RefCounted {
public:
    static FrameData* create();
    ~FrameData() override;

    // Null when the frame has no "type" / "command".
    virtual BoxedString* getType() const { return type_; }
    virtual void setType(BoxedString* type);
    virtual BoxedString* getCommand() const { return command_; }
    virtual void setCommand(BoxedString* command);
    virtual bool getIsBlocking() const { return isBlocking_; }
    virtual void setIsBlocking(bool blocking) { isBlocking_ = blocking; }
    // A copy of the frame's JSON value.
    virtual json::value getData() const { return data_; }
    virtual void setData(const json::value& data) { data_ = data; }
    virtual bool init() { return true; }

    FrameData() = default;

private:
    BoxedString* type_ = nullptr;     // retained
    BoxedString* command_ = nullptr;  // retained
    bool isBlocking_ = false;
    json::value data_;
};
