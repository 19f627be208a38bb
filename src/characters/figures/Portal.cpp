/*
 * Builds a portal whose type selects its single idle animation, registered before the closing
 * set-up call.
 */
#include "characters/figures/Portal.h"

#include "engine/BoxedString.h"

Portal* Portal::create() { return makeAutoreleased<Portal>(); }

bool Portal::initPortal(PortalType type) {
    setName(BoxedString::create("portal"));
    // Any type other than kInputPortal gets "purple_1", values outside the enum included.
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus(type == kInputPortal ? "yellow_1" : "purple_1", false,
                                                              kIdleAnimation, kHealthy);
    onAfterInit(false);
    return true;
}

BoxedString* Portal::className() { return BoxedString::create("Portal"); }
