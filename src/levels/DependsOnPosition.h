#pragma once

class BoxedInteger;
class BoxedString;
class RefArray;

// The data shared by the position conditions and position actions of the
// level rules: a character name, a grid position (a RefArray of two
// BoxedFloat, x then y) and the index of the layer whose grid the position is
// given in (-1 when absent). Setters retain the new value and release the old.
class DependsOnPosition {
public:
    virtual BoxedString* getCharacter() = 0;
    virtual void setCharacter(BoxedString* character) = 0;
    virtual RefArray* getPosition() = 0;
    virtual void setPosition(RefArray* position) = 0;
    virtual BoxedInteger* getLayerIndex() = 0;
    virtual void setLayerIndex(BoxedInteger* layerIndex) = 0;

    virtual ~DependsOnPosition() = default;
};
