#pragma once
#include "engine/RefCounted.h"

class BoxedInteger;
class BoxedString;
class InputEvent;
class PindroScene;
class RefDictionary;
class SceneStrategy;
class StudentModel;
class Touch;
class TipExecutionStatus;
class TipFrameExecutor;

// The tip runner of one board. At each tip event the board calls it; it
// runs the event's valid tips in file order (each tip at most once per
// board), stops at a blocking tip until the board lets it go on (a touch
// end, the tip's own report, or both devices being ready) and tells the
// board once all of an event's tips are done (`onTipForEventExecuted`).
// Every call answers the runner's one status object, which the board keeps.
//
// A tip file that cannot be read leaves the board without tips (every event
// is done at once) and a tip whose frame cannot be read is skipped; both
// with one log line. The runner does not retain the board; the board calls
// `onBeforeExit` as it leaves.
class TipExecutor : public RefCounted {
public:
    static TipExecutor* create();
    ~TipExecutor() override;

    virtual TipFrameExecutor* getTipExecutor() const { return tipExecutor_; }
    virtual void setTipExecutor(TipFrameExecutor* tip) { tipExecutor_ = tip; }
    virtual TipExecutionStatus* executeTipOnEventAndGameParametersForStudent(BoxedString* event,
                                                                           RefDictionary* parameters,
                                                                           BoxedInteger* learnerId);
    virtual TipExecutor* initWithSceneAndSceneStrategyAndStudent(PindroScene* board, SceneStrategy* sceneStrategy,
                                                                 BoxedInteger* learnerId);
    virtual void onTouchesBeganWithEventWithStatus(Touch* touch, InputEvent* event, TipExecutionStatus* status);
    virtual TipExecutionStatus* onTouchesEndedWithEventWithStatusForStudent(Touch* touch, InputEvent* event,
                                                                          TipExecutionStatus* status,
                                                                          BoxedInteger* learnerId);
    virtual void onBeforeExit();
    virtual TipExecutionStatus* onContinueExecutionForStudent(TipExecutionStatus* status, BoxedInteger* learnerId);
    virtual bool init() { return true; }

    RefDictionary* getTips() const { return tips_; }
    int getRevedizAttempts() const { return revedizAttempts_; }

    TipExecutor() = default;

private:
    TipExecutionStatus* rerun(TipExecutionStatus* status, BoxedInteger* learnerId);

    RefDictionary* tips_ = nullptr;         // retained
    PindroScene* scene_ = nullptr;          // not retained
    TipExecutionStatus* status_ = nullptr;  // retained
    int revedizAttempts_ = 0;
    SceneStrategy* sceneStrategy_ = nullptr;
    StudentModel* student_ = nullptr;       // retained
    TipFrameExecutor* tipExecutor_ = nullptr;  // not retained
};
