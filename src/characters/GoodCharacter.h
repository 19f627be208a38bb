#pragma once

// Marks the player's side. The heroes carry both markers, so a two-player
// board can put a hero on either side.
class GoodCharacter {
public:
    virtual ~GoodCharacter() = default;
    virtual void dummyGoodFunction() {}
};
