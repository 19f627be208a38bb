/*
 * Gives typed access to the JSON keys of an animation frame. Each call reads the frame's data
 * afresh and nothing is cached, so a missing or mistyped key shows up only when its reader is
 * called. The lookups go one step further and resolve a name from the frame against the scene
 * passed in.
 */
#include "levels/story/views/TessavonAnimationFrameData.h"

#include "engine/AssetNumbers.h"
#include "levels/story/SceneData.h"

TessavonAnimationFrameData* TessavonAnimationFrameData::create() {
    return makeAutoreleased<TessavonAnimationFrameData>();
}

// A null scene gives null before the name is read from the frame; the two lookups below work the
// same way.
SkeletonCharacter* TessavonAnimationFrameData::getCharacter(SceneData* sceneData) {
    return sceneData ? sceneData->getCharacterWithName(getCharacterName()) : nullptr;
}

SkeletonCharacter* TessavonAnimationFrameData::getOtherGridCharacter(SceneData* sceneData) {
    return sceneData ? sceneData->getCharacterWithName(getRevedizCharacterName()) : nullptr;
}

SceneNode* TessavonAnimationFrameData::getSprite(SceneData* sceneData) {
    return sceneData ? sceneData->getSpriteWithName(getCharacterName()) : nullptr;
}

float TessavonAnimationFrameData::duration() { return AssetNumbers::toFloat(data()["inSeconds"], AssetNumbers::kSeconds, "inSeconds"); }

int TessavonAnimationFrameData::blinks() { return AssetNumbers::toInt(data()["blinks"], AssetNumbers::kCount, "blinks"); }

int TessavonAnimationFrameData::getOpacity() { return data()["opacity"].as_int(); }

int TessavonAnimationFrameData::getAngle() { return data()["angle"].as_int(); }

std::string TessavonAnimationFrameData::getAnimationName() { return data()["animationName"].as_string(); }

PointF TessavonAnimationFrameData::getPosition() {
    const json::value frame = data();
    return PointF(static_cast<float>(frame["positionX"].as_double()),
                  static_cast<float>(frame["positionY"].as_double()));
}

float TessavonAnimationFrameData::getPositionY() { return static_cast<float>(data()["positionY"].as_double()); }

float TessavonAnimationFrameData::getOffsetY() { return static_cast<float>(data()["offsetY"].as_double()); }

float TessavonAnimationFrameData::getRatio() { return static_cast<float>(data()["ratio"].as_double()); }

bool TessavonAnimationFrameData::isInverted() { return data()["isInverted"].as_bool(); }

// The match is exact: "x", "Y" or any other text gives false.
bool TessavonAnimationFrameData::getIsXDirection() { return data()["direction"].as_string() == "X"; }

bool TessavonAnimationFrameData::isAnimationLooped() {
    const json::value& loop = data()["loop"];
    // Numbers are tested first because the key may hold either kind: 0 is false, 1 or 0.5 is true.
    // Anything else goes to as_bool().
    if (loop.is_number()) return loop.as_double() != 0.0;
    return loop.as_bool();
}

json::value TessavonAnimationFrameData::getPortalPositions() {
    // Only the outer kind is checked here; the entries go to the caller as they stand.
    json::value positions = data()["portalPositions"];
    positions.as_array();  // any other kind is the library's type error
    return positions;
}
