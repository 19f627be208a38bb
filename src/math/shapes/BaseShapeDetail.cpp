/*
 * Turns a catalogue shape into icon names and sprite frame names. Both public routes, the candy
 * icon and the icon URL, start from the virtual getIconNameWithoutVariation, which a derived shape
 * overrides, and then add the variation suffix, ".png" or neither.
 */
#include "math/shapes/BaseShapeDetail.h"

#include "app/TessavonRandom.h"
#include "engine/BoxedString.h"
#include "engine/SpriteFrameCache.h"

BaseShapeDetail::~BaseShapeDetail() = default;

BoxedString* BaseShapeDetail::getIconNameFor(Answer* answer) {
    const int draw = TessavonRandom::getSharedInstance()->randomBetweenAnd(1, 10000);
    // Asked for once and reused below, because a derived shape may draw a random colour on each
    // call, and the variation and its fallback must show the same one.
    const std::string plain = getIconNameWithoutVariation(answer);
    if (draw % 2 != 0) {
        return BoxedString::create(plain);
    }
    const std::string variation = plain + kVariationSuffix;
    // The frame cache is keyed with the extension, while the returned name goes without it, ready
    // for getIconPath's slot.
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(variation + ".png") != nullptr) {
        return BoxedString::create(variation);
    }
    return BoxedString::create(plain);
}

BoxedString* BaseShapeDetail::getIconPath() { return BoxedString::create("%s.png"); }

std::string BaseShapeDetail::getIconUrlFor(Answer* answer) { return getIconUrlForAnswerWithVariation(answer, false); }

std::string BaseShapeDetail::getIconUrlForAnswerWithVariation(Answer* answer, bool withVariation) {
    std::string name = getIconNameWithoutVariation(answer);
    if (withVariation) {
        name += kVariationSuffix;
    }
    return name + ".png";
}

std::string BaseShapeDetail::getIconNameWithoutVariation(Answer*) { return std::string(); }

bool BaseShapeDetail::isKindOf(BaseShapeDetail* other) { return other != nullptr && other->getName() == getName(); }

std::string BaseShapeDetail::frameNameFor(const BoxedString* iconPath, const BoxedString* iconName) {
    if (iconPath == nullptr || iconName == nullptr) return std::string();
    // Fills the first slot only: "%s.png" with "circle_1_4" gives "circle_1_4.png". A path without
    // a slot comes back unchanged.
    std::string frame = iconPath->text();
    const std::size_t slot = frame.find("%s");
    if (slot != std::string::npos) frame.replace(slot, 2, iconName->text());
    return frame;
}
