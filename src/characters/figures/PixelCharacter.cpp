/*
 * Builds a figure whose name alone decides which skeleton files are looked up, so the name is set
 * before the rest of the set-up.
 */
#include "characters/figures/PixelCharacter.h"

#include "characters/monsters/Cast.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"

PixelCharacter* PixelCharacter::create() { return makeAutoreleased<PixelCharacter>(); }

bool PixelCharacter::initCharacterWithName(BoxedString* name) {
    setName(name);
    Cast::catalogue(this, {Cast::alwaysIdle("animation")});
    onAfterInit(false);
    return true;
}

// The flag makes no difference. The name "hero" gives "pixel/hero/hero.json" and then
// "pixel/hero/hero.atlas"; a null name is read as empty text.
RefArray* PixelCharacter::getLookupPath(bool) {
    BoxedString* name = getName();
    const char* text = name != nullptr ? name->cText() : "";
    return RefArray::createWith(
        {BoxedString::format("pixel/%s/%s.json", text, text), BoxedString::format("pixel/%s/%s.atlas", text, text)});
}

// The character node is the skeleton node.
void PixelCharacter::setFlippedX(bool flipped) { setFlipX(flipped); }

BoxedString* PixelCharacter::className() { return BoxedString::create("PixelCharacter"); }
