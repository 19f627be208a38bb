#pragma once
#include "engine/RefCounted.h"
#include "json/Value.h"
#include "levels/tips/TipExecutionStatus.h"

class BoxedString;
class FrameData;
class PindroScene;

// One tip frame as the tips read it. The frame's keys are read when asked
// for, and a missing or wrongly typed key raises the JSON library's error
// then: "mode" (an array of game modes, compared by their whole part) when
// validity is tested, "inSeconds" when the tip runs, "text" when asked for.
class TipData : public RefCounted {
public:
    static TipData* create();
    ~TipData() override;

    virtual FrameData* getFrameData() const { return frameData_; }
    virtual void setFrameData(FrameData* frame);
    virtual TipData* initWithFrameData(FrameData* frame);
    // The board's game mode is among the frame's "mode".
    virtual bool isValidFor(PindroScene* board);
    virtual BoxedString* getText();
    virtual bool isHideCommandToBeExecuted();
    // 0 for a frame that does not block, else 2 with a duration, 1 without.
    virtual TipExecutionStatusEnum getStatus();
    // Whole seconds of "inSeconds".
    virtual int duration();
    virtual bool init() { return true; }
    virtual bool isMatchingModeForScene(const json::value& modes, PindroScene* board);
    virtual void dealloc() { setFrameData(nullptr); }

    TipData() = default;

private:
    json::value frame() const;

    FrameData* frameData_ = nullptr;  // retained
};
