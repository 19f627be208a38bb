#pragma once
#include "data/facades/BaseFacade.h"

class SceneModel;

// The facade of Scenes: the story's scenes.
class SceneFacade : public virtual BaseFacade {
public:
    // The scene of that name with the highest sequence not above the bound, or null.
    virtual SceneModel* findByNameAndSequence(BoxedString* name, int highestSequence) = 0;
};
