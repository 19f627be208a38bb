#pragma once

// The part of a character that eats candies.
class CollectCandy {
public:
    virtual ~CollectCandy() = default;
    virtual int getCandyCount() = 0;
};
