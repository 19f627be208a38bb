#pragma once
#include "levels/actions/BaseAction.h"

// "Dialog": the localisation key of the dialogue line ("text") and the
// voice file played with it ("voice").
class DialogAction : public BaseAction {
public:
    static DialogAction* create() { return makeAutoreleased<DialogAction>(); }

    virtual BoxedString* getText() { return text_.get(); }
    virtual void setText(BoxedString* text) { text_.reset(text); }
    virtual BoxedString* getVoice() { return voice_.get(); }
    virtual void setVoice(BoxedString* voice) { voice_.reset(voice); }
    BaseAction* initWithStringError(const json::value& data) override;

private:
    RefPtr<BoxedString> text_;
    RefPtr<BoxedString> voice_;
};
