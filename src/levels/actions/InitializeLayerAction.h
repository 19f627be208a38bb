#pragma once
#include "levels/actions/BaseAction.h"

// "InitializeLayer": the index of the layer it acts on ("index", -1 when absent).
class InitializeLayerAction : public BaseAction {
public:
    static InitializeLayerAction* create() { return makeAutoreleased<InitializeLayerAction>(); }

    virtual BoxedInteger* getIndex() { return index_.get(); }
    virtual void setIndex(BoxedInteger* index) { index_.reset(index); }
    BaseAction* initWithStringError(const json::value& data) override;

private:
    RefPtr<BoxedInteger> index_;
};
