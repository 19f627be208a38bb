#pragma once
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"

// The data shared by the position conditions and position actions of the
// level rules: a character name, a grid position (a RefArray of two
// BoxedFloat, x then y) and the index of the layer whose grid the position is
// given in (-1 when absent). Setters retain the new value and release the old.
class DependsOnPosition {
public:
    DependsOnPosition() = default;
    DependsOnPosition(const DependsOnPosition&) = delete;
    DependsOnPosition& operator=(const DependsOnPosition&) = delete;

    virtual BoxedString* getCharacter() { return character_.get(); }
    virtual void setCharacter(BoxedString* character) { character_.reset(character); }
    virtual RefArray* getPosition() { return position_.get(); }
    virtual void setPosition(RefArray* position) { position_.reset(position); }
    virtual BoxedInteger* getLayerIndex() { return layerIndex_.get(); }
    virtual void setLayerIndex(BoxedInteger* layerIndex) { layerIndex_.reset(layerIndex); }

    virtual ~DependsOnPosition() = default;

private:
    RefPtr<BoxedString> character_;
    RefPtr<RefArray> position_;
    RefPtr<BoxedInteger> layerIndex_;
};
