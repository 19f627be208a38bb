#pragma once
#include "characters/heroes/Doze.h"

// The story hero drawn from another skeleton ("zodoz"), the second player of
// two-player boards; it behaves exactly like Doze.
class Zodoz : public Doze {
public:
    static Zodoz* create();

    bool initCharacter() override;
    bool initCharacter(int state) override;
    BoxedString* className() override;
};
