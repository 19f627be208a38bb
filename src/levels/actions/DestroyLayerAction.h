#pragma once
#include "levels/actions/BaseAction.h"

// "DestroyLayer": the index of the layer it acts on ("index", -1 when absent).
class DestroyLayerAction : public BaseAction {
public:
    static DestroyLayerAction* create() { return makeAutoreleased<DestroyLayerAction>(); }

    virtual BoxedInteger* getIndex() { return index_.get(); }
    virtual void setIndex(BoxedInteger* index) { index_.reset(index); }
    BaseAction* initWithStringError(const json::value& data) override;

private:
    RefPtr<BoxedInteger> index_;
};
