#pragma once
#include "levels/conditions/BaseCondition.h"

// Tested every frame (kScheduleUpdate) to let the view follow the character
// while the learner does not drag it. "terminateEvent" (event 0 when absent)
// terminates the rule.
class ViewPortCondition : public BaseCondition {
public:
    static ViewPortCondition* create() { return makeAutoreleased<ViewPortCondition>(); }

    virtual BoxedString* getCharacter() { return character_.get(); }
    virtual void setCharacter(BoxedString* character) { character_.reset(character); }
    void onPostInitialize() override;
    BaseCondition* initWithStringError(const json::value& data) override;

private:
    RefPtr<BoxedString> character_;
};
