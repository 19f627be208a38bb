#pragma once
#include "levels/story/views/BaseDecoratedFrameData.h"

class Character;
class SceneData;
class SkeletonCharacter;

// The keys of a ChangeCharacter frame: the scene character and its new state.
class ChangeCharacterFrameData : public BaseDecoratedFrameData {
public:
    static ChangeCharacterFrameData* create();

    // The scene character named by "character", or null.
    virtual SkeletonCharacter* getCharacter(SceneData* sceneData);
    // "state" (required) as a state number; -1 for a name outside the table.
    virtual int getState();
    // Stores the character under the frame's "character" name.
    virtual void updateCharacterInSceneData(Character* character, SceneData* sceneData);

    // The number of a state name; -1 for any other text.
    static int stateNumberOf(const std::string& state);

    ChangeCharacterFrameData() = default;
};
