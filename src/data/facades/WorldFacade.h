#pragma once
#include "data/facades/BaseFacade.h"

// The facade of Worlds: the story's worlds.
class WorldFacade : public virtual BaseFacade {
public:
    // Every world, in entityId order.
    virtual RefArray* fetchAll() = 0;
};
