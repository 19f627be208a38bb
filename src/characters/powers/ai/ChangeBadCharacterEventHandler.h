#pragma once
#include "characters/events/BaseEventHandler.h"

class BoxedString;

// The magician's swap, when it has appeared (kAfterAppear): the board's bad
// character is told (kBeforeBadCharacterSwap), frozen and hidden, the
// "appear" sound plays, and kSwapBadCharacter carries [revediz name, cell]
// on the magician: a revediz the learner has met, never the one of the last
// swap (the first swap avoids the first name), and a cell on the border of
// the board. The play strategy, whose count-down chain waits for that type,
// then puts the new revediz in. While the hero is under an opponent's power
// the swap is refused (kSwapRefused).
class ChangeBadCharacterEventHandler : public BaseEventHandler {
public:
    static ChangeBadCharacterEventHandler* create();

    ChangeBadCharacterEventHandler() = default;
    ~ChangeBadCharacterEventHandler() override;

    // BoxedString names, retained.
    virtual RefArray* getRevedizNames() const { return revedizNames_; }
    virtual void setRevedizNames(RefArray* names);
    // The name at the index, or the current bad character's class name when
    // the learner has met no revediz.
    virtual BoxedString* getRevedizNameWithContext(int index, EventContext* context);
    virtual int getLastRevedizIndex() const { return lastRevedizIndex_; }

    // Loads the revediz names of the logged-in learner.
    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;

private:
    int lastRevedizIndex_ = 0;
    RefArray* revedizNames_ = nullptr;
};
