#pragma once

// Marks the monsters' side; play strategies find the opponent by it.
class BadCharacter {
public:
    virtual ~BadCharacter() = default;
    virtual void dummyBadFunction() {}
};
