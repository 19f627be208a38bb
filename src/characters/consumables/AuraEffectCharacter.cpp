/*
 * Turns a colour and a shape into one idle animation that can always play, taken from one of two
 * skeleton files. initEffectCharacter settles solid or flat first, because the path lookup and the
 * fallback both depend on it, then catalogues the animation and builds the skeleton. If the
 * skeleton lacks the animation, setAlternateAnimationFor puts a substitute on the same track.
 */
#include "characters/consumables/AuraEffectCharacter.h"

#include "app/CLSLOG.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SkeletonAnimator.h"
#include "math/shapes/ThreeDimentionalShapeDetail.h"

AuraEffectCharacter* AuraEffectCharacter::create() { return makeAutoreleased<AuraEffectCharacter>(); }

bool AuraEffectCharacter::initEffectCharacter(BoxedString* colour, BaseShapeDetail* shapeDetail,
                                              BoxedString* iconName) {
    // The colour doubles as the character's name, from which the flat fallback is built.
    setName(colour);
    // A null shape counts as flat, since the cast of null yields null.
    is3D_ = dynamic_cast<ThreeDimentionalShapeDetail*>(shapeDetail) != nullptr;
    const char* colourText = colour != nullptr ? colour->cText() : "";
    // For a flat shape, colour "red" and prefix "square" give "red_aura_square".
    BoxedString* animation =
        is3D_ ? BoxedString::format("%s", iconName != nullptr ? iconName->cText() : "")
              : BoxedString::format("%s_aura_%s", colourText,
                                    shapeDetail != nullptr ? shapeDetail->getPrefix().c_str() : "");
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus(animation->text(), true, kIdleAnimation, kHealthy);
    // Has to come last: the build asks getLookupPath for the files and starts the idle animations
    // catalogued by then.
    onAfterInitShouldAddLightingEffects(false, false);
    return true;
}

RefArray* AuraEffectCharacter::getLookupPath(bool) {
    const char* file = is3D_ ? "auras3d" : "auras";
    return RefArray::createWith({BoxedString::format("effects/auras/%s.json", file),
                                 BoxedString::format("effects/auras/%s.atlas", file)});
}

void AuraEffectCharacter::setAlternateAnimationFor(const std::string& name, int track, bool loop) {
    SkeletonCharacter::setAlternateAnimationFor(name, track, loop);
    CLSLOG("The missing animation: %s", name.c_str());
    SkeletonAnimator* skeleton = getSkeletonNode();
    if (skeleton == nullptr) return;
    const std::string fallback =
        is3D_ ? std::string("sphere_orange")
              : (getName() != nullptr ? getName()->text() : std::string()) + "_aura_circle";
    // Straight to the skeleton: a missing fallback must not come back here.
    if (skeleton->setAnimation(track, fallback, loop) == nullptr) {
        CLSLOG("The missing animation: %s", fallback.c_str());
    }
}

BoxedString* AuraEffectCharacter::className() { return BoxedString::create("AuraEffectCharacter"); }
