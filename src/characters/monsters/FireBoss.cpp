/*
 * Sets up a boss that has one power and no health: hasHealth() is false, so neither a health
 * animation nor the health power is added. Its size and the point where it is hit are worked out
 * on each call from the window, the root node and the context.
 */
#include "characters/monsters/FireBoss.h"

#include "app/TessavonUtil.h"
#include "characters/monsters/Cast.h"
#include "characters/powers/attacks/SwimAttackSwimEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/SceneNode.h"

FireBoss* FireBoss::create() { return makeAutoreleased<FireBoss>(); }

bool FireBoss::initCharacter(int) {
    setName(BoxedString::create("fire_boss"));
    Cast::catalogue(this, {
                              Cast::alwaysIdle("lava_eye_glow"),
                              Cast::alwaysIdle("lava_spurt"),
                              Cast::idle("swimming"),
                          });
    addPower(SwimAttackSwimEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

BoxedString* FireBoss::className() { return BoxedString::create("FireBoss"); }

float FireBoss::getSizeByContext(Context context) {
    // In play the size depends on the window alone: a height of 800 gives 200. Elsewhere the
    // inherited size is enlarged, so 100 becomes 200 on a tablet and 150 on other devices.
    if (context == kPlayContext) return getSzWin().height / 4.0f;
    return SkeletonCharacter::getSizeByContext(context) * (TessavonUtil::getSharedInstance()->isTablet() ? 2.0f : 1.5f);
}

PointF FireBoss::getImpactPosition() {
    SceneNode* root = getRootNode();
    // Without a root node the height counts as 0, and the result is the ground point plus the
    // context offset.
    const float height = root != nullptr ? root->getBoundingBox().size.height : 0.0f;
    const PointF ground = getGroundPosition();
    // Half the height aims at the middle of the body: ground y 50, height 200 and offset 10 give
    // 50 + 100 + 10 = 160.
    return PointF(ground.x, ground.y + height / 2.0f + getOffsetByContext());
}
