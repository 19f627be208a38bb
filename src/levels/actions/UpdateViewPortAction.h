#pragma once
#include "engine/RefArray.h"
#include "levels/actions/BaseAction.h"

// "UpdateViewPort": with a "position" (two numbers, content coordinates of
// the layer "layerIndex") the view is brought to that point; without one
// the view follows the rule's condition.
class UpdateViewPortAction : public BaseAction {
public:
    static UpdateViewPortAction* create() { return makeAutoreleased<UpdateViewPortAction>(); }

    // BoxedFloat x and y, or empty.
    virtual RefArray* getPosition() { return position_.get(); }
    virtual void setPosition(RefArray* position) { position_.reset(position); }
    virtual BoxedInteger* getLayerIndex() { return layerIndex_.get(); }
    virtual void setLayerIndex(BoxedInteger* layerIndex) { layerIndex_.reset(layerIndex); }
    // A "position" with fewer than two numbers raises json::invalid_index.
    BaseAction* initWithStringError(const json::value& data) override;

private:
    RefPtr<RefArray> position_;
    RefPtr<BoxedInteger> layerIndex_;
};
