/*
 * Finds the character a frame names, translates its state name, and files the replacement under
 * that same name, so later lookups by the name get the new character.
 */
#include "levels/story/views/ChangeCharacterFrameData.h"

#include "levels/story/SceneData.h"

namespace {
// A state name and the number that ChangeCharacterExecutor passes to initCharacter.
struct StateRow {
    const char* name;
    int number;
};

// The same number means different looks for different characters.
const StateRow kStates[] = {
    {"TiedUp", 1},   {"Happy", 0},     {"Happy_Doze", 2}, {"LookingRight", 4}, {"Mysterious", 0},
    {"Revealed", 1}, {"DoingMagic", 2}, {"Surprised", 3}, {"Trapped", 3},      {"Determined", 1},
    {"Pugg", 1},     {"Angry", 0},
};
}  // namespace

ChangeCharacterFrameData* ChangeCharacterFrameData::create() { return makeAutoreleased<ChangeCharacterFrameData>(); }

int ChangeCharacterFrameData::stateNumberOf(const std::string& state) {
    for (const StateRow& row : kStates) {
        // The whole name must match, so "Happy" gives 0 and "Happy_Doze" gives 2.
        if (state == row.name) return row.number;
    }
    // No row uses -1, while 0 is a real state and could not mark a miss.
    return -1;
}

SkeletonCharacter* ChangeCharacterFrameData::getCharacter(SceneData* sceneData) {
    return sceneData ? sceneData->getCharacterWithName(getCharacterName()) : nullptr;
}

int ChangeCharacterFrameData::getState() { return stateNumberOf(data()["state"].as_string()); }

void ChangeCharacterFrameData::updateCharacterInSceneData(Character* character, SceneData* sceneData) {
    if (sceneData != nullptr) sceneData->addCharacterWithName(character, getCharacterName());
}
