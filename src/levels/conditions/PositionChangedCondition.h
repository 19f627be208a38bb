#pragma once
#include "levels/conditions/BaseCondition.h"

// Tested every frame (kScheduleUpdate): the character has moved since the
// last test. "terminateEvent" (event 0 when absent) terminates the rule.
class PositionChangedCondition : public BaseCondition {
public:
    static PositionChangedCondition* create() { return makeAutoreleased<PositionChangedCondition>(); }

    virtual BoxedString* getCharacter() { return character_.get(); }
    virtual void setCharacter(BoxedString* character) { character_.reset(character); }
    void onPostInitialize() override;
    BaseCondition* initWithStringError(const json::value& data) override;

private:
    RefPtr<BoxedString> character_;
};
