/*
 * Retains one character for a named entry; initWithCharacter answers the entry itself, so
 * BaseSceneData can create, fill and store it in one go.
 */
#include "levels/story/CharacterSceneData.h"

#include "characters/SkeletonCharacter.h"

CharacterSceneData* CharacterSceneData::create() { return makeAutoreleased<CharacterSceneData>(); }

CharacterSceneData::~CharacterSceneData() {
    if (character_) character_->release();
}

void CharacterSceneData::setCharacter(SkeletonCharacter* character) { assignRetained(character_, character); }

CharacterSceneData* CharacterSceneData::initWithCharacter(SkeletonCharacter* character) {
    setCharacter(character);
    return this;
}
