/*
 * Turns the keys of a battle frame into scene objects, enum values and numbers. The lookups
 * combine a name from the frame with the scene data passed in, and answer null without scene data.
 */
#include "levels/story/views/BattleFrameData.h"

#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"
#include "engine/AssetNumbers.h"
#include "levels/story/SceneData.h"

BattleFrameData* BattleFrameData::create() { return makeAutoreleased<BattleFrameData>(); }

SkeletonCharacter* BattleFrameData::getCharacter(SceneData* sceneData) {
    return sceneData ? sceneData->getCharacterWithName(getCharacterName()) : nullptr;
}

SkeletonCharacter* BattleFrameData::getRevedizGridCharacter(SceneData* sceneData) {
    SkeletonCharacter* character = sceneData ? sceneData->getCharacterWithName(getRevedizCharacterName()) : nullptr;
    // The cast serves only as a type test: a character that is found but is not a BadCharacter is
    // answered as null, just like a missing one.
    return dynamic_cast<BadCharacter*>(character) != nullptr ? character : nullptr;
}

SceneNode* BattleFrameData::getSprite(SceneData* sceneData) {
    return sceneData ? sceneData->getSpriteWithName(getWithName()) : nullptr;
}

EventType BattleFrameData::getEventTypeFromWeapon() {
    const std::string weapon = data()["weapon"].as_string();
    if (weapon == "Maul") return kMaulAttack;
    if (weapon == "WarHammer") return kWarHammerAttack;
    if (weapon == "SingleWarHammer") return kSingleWarHammerAttack;
    // The comparison is exact and case-sensitive, so "Hammer" and "maul" both end up here.
    return kHammerAttack;
}

LifeStatus BattleFrameData::getLifeStatus() {
    const double life = data()["life"].as_double();
    // Both values are exact in a double, so 30 and 30.0 match alike. There are no ranges: 45 and 0
    // both give kDead.
    if (life == 30.0) return kWounded;
    if (life == 60.0) return kBadlyWounded;
    return kDead;
}

int BattleFrameData::getCandiesToDefeatRevedizCount() { return AssetNumbers::toInt(data()["candiesToDefeatRevedizCount"], AssetNumbers::kCount, "candiesToDefeatRevedizCount"); }

std::string BattleFrameData::getAchievement() { return data()["achievement"].as_string(); }

float BattleFrameData::duration() { return AssetNumbers::toFloat(data()["inSeconds"], AssetNumbers::kSeconds, "inSeconds"); }
