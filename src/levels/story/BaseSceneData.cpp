/*
 * Holds a story scene's characters and sprites in two retained dictionaries keyed by name, which
 * the frames fill and query through SceneData. Character lookups and the animation flags all go
 * through getCharacterScreenData, so an unknown name or a missing dictionary ends there as null
 * and the callers then do nothing or answer false. The flags are only stored here for others to
 * poll. Nothing can be stored before init or the setters have supplied the dictionaries.
 */
#include "levels/story/BaseSceneData.h"

#include "characters/SkeletonCharacter.h"
#include "engine/RefDictionary.h"
#include "engine/SceneNode.h"
#include "levels/story/CharacterSceneData.h"

BaseSceneData* BaseSceneData::create() { return makeAutoreleased<BaseSceneData>(); }

BaseSceneData::~BaseSceneData() {
    if (characters_) characters_->release();
    if (sprites_) sprites_->release();
}

bool BaseSceneData::init() {
    setCharacters(RefDictionary::create());
    setSprites(RefDictionary::create());
    return true;
}

void BaseSceneData::setCharacters(RefDictionary* characters) { assignRetained(characters_, characters); }

void BaseSceneData::setSprites(RefDictionary* sprites) { assignRetained(sprites_, sprites); }

CharacterSceneData* BaseSceneData::getCharacterScreenData(const std::string& name) {
    return characters_ ? characters_->getAs<CharacterSceneData>(name) : nullptr;
}

SkeletonCharacter* BaseSceneData::getCharacterWithName(const std::string& name) {
    CharacterSceneData* entry = getCharacterScreenData(name);
    return entry ? entry->getCharacter() : nullptr;
}

void BaseSceneData::addCharacterToSceneName(SkeletonCharacter* character, const std::string& name) {
    if (characters_ == nullptr) return;
    CharacterSceneData* entry = CharacterSceneData::create();
    if (entry == nullptr) return;
    // The new entry begins with its stop flag false, so adding a name again also forgets an
    // earlier stopAnimationFor on it.
    characters_->set(name, entry->initWithCharacter(character));
}

void BaseSceneData::addCharacterWithName(SkeletonCharacter* character, const std::string& name) {
    addCharacterToSceneName(character, name);
}

void BaseSceneData::addCharacterWithName(Character* character, const std::string& name) {
    // Any other kind of Character casts to null, yet an entry is still stored: its flags work,
    // while getCharacterWithName answers null.
    addCharacterToSceneName(dynamic_cast<SkeletonCharacter*>(character), name);
}

bool BaseSceneData::isAnimationToBeStoppedFor(const std::string& name) {
    CharacterSceneData* entry = getCharacterScreenData(name);
    return entry != nullptr && entry->getIsAnimationToBeStopped();
}

void BaseSceneData::startAnimationFor(const std::string& name) {
    if (CharacterSceneData* entry = getCharacterScreenData(name)) entry->setIsAnimationToBeStopped(false);
}

void BaseSceneData::stopAnimationFor(const std::string& name) {
    if (CharacterSceneData* entry = getCharacterScreenData(name)) entry->setIsAnimationToBeStopped(true);
}

void BaseSceneData::addSpriteWithName(SceneNode* sprite, const std::string& name) {
    // A null sprite is ignored, so an earlier sprite of that name stays.
    if (sprites_ != nullptr && sprite != nullptr) sprites_->set(name, sprite);
}

SceneNode* BaseSceneData::getSpriteWithName(const std::string& name) {
    return sprites_ ? sprites_->getAs<SceneNode>(name) : nullptr;
}

void BaseSceneData::onBeforeExit() {
    if (characters_ == nullptr) return;
    // Holds the dictionary through the loop, in case a character's exit handler leads to
    // setCharacters replacing it.
    RefPtr<RefDictionary> keep(characters_);
    for (const auto& entry : characters_->entries()) {
        auto* data = dynamic_cast<CharacterSceneData*>(entry.second);
        if (data != nullptr && data->getCharacter() != nullptr) data->getCharacter()->onBeforeExit();
    }
}
