/*
 * Assembles the magician and picks its face from its state. The state given at build time decides
 * the catalogue as well as the face; a later setState stores the new value and refreshes the
 * expression, leaving the catalogue as it was.
 */
#include "characters/monsters/DarkMagician.h"

#include "app/TessavonEnum.h"
#include "characters/monsters/Cast.h"
#include "characters/powers/ai/AppearFromAnywhereEventHandler.h"
#include "characters/powers/ai/ChangeBadCharacterEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/RefDictionary.h"

DarkMagician* DarkMagician::create() { return makeAutoreleased<DarkMagician>(); }

bool DarkMagician::initCharacter(int state) {
    // Stored first, so the attachment lookup already answers for the requested state if setup asks
    // for it.
    state_ = state;
    setName(BoxedString::create("dark_magician"));
    Cast::catalogue(this, {Cast::idle("idle"), Cast::alwaysIdle("eyes_glow"), Cast::idle("moving_tentacles")});
    // The shadow is registered just here, so a magician built in another state does not gain it by
    // becoming mysterious later.
    if (state == kMysterious) Cast::catalogue(this, {Cast::idle("shadow2")});
    Cast::catalogue(this, {Cast::own("magic")});
    addPower(AppearFromAnywhereEventHandler::create());
    addPower(ChangeBadCharacterEventHandler::create());
    onAfterInit(true);
    setSkin("dark_magician");
    return true;
}

void DarkMagician::setState(int state) {
    state_ = state;
    updateExpressions();
}

RefDictionary* DarkMagician::getSlotVsAttachmentsForCurrentState() {
    RefDictionary* attachments = RefDictionary::create();
    // Looking right fills three slots with side-view parts; any other state fills two different
    // slots with the front view.
    if (state_ == kLookingRight) {
        attachments->set("head", BoxedString::create("rt_side_face"));
        attachments->set("Goggles_glow", BoxedString::create("rt_goggles_glow"));
        attachments->set("eyes_glow", BoxedString::create("rt_eyes_glow"));
    } else {
        attachments->set("Eyes", BoxedString::create("Eyes"));
        attachments->set("Goggles", BoxedString::create("Goggles"));
    }
    return attachments;
}

float DarkMagician::getSizeByContext(Context context) {
    // In play the size follows the window, so a height of 768 gives 192; other contexts keep the
    // inherited size.
    return context == kPlayContext ? getSzWin().height / 4.0f : SkeletonCharacter::getSizeByContext(context);
}

BoxedString* DarkMagician::className() { return BoxedString::create("DarkMagician"); }
