/*
 * Sets up a boss with a single idle animation and a single attack power, and works out its size
 * and impact point on demand. It is built like FireBoss but with other scale factors and a higher
 * impact point.
 */
#include "characters/monsters/Photozenic.h"

#include "app/TessavonUtil.h"
#include "characters/monsters/Cast.h"
#include "characters/powers/attacks/PhotozenicAttackEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/SceneNode.h"

Photozenic* Photozenic::create() { return makeAutoreleased<Photozenic>(); }

bool Photozenic::initCharacter(int) {
    setName(BoxedString::create("photozenic"));
    Cast::catalogue(this, {Cast::alwaysIdle("idle")});
    addPower(PhotozenicAttackEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

BoxedString* Photozenic::className() { return BoxedString::create("Photozenic"); }

float Photozenic::getSizeByContext(Context context) {
    // A quarter of the window height in play; elsewhere an inherited 100 becomes 150 on a tablet
    // and 125 on other devices.
    if (context == kPlayContext) return getSzWin().height / 4.0f;
    return SkeletonCharacter::getSizeByContext(context) *
           (TessavonUtil::getSharedInstance()->isTablet() ? 1.5f : 1.25f);
}

PointF Photozenic::getImpactPosition() {
    SceneNode* root = getRootNode();
    const float height = root != nullptr ? root->getBoundingBox().size.height : 0.0f;
    const PointF ground = getGroundPosition();
    // The full height is added, so the point is at the top: 50 + 200 + 10 = 260, where FireBoss
    // would give 160.
    return PointF(ground.x, ground.y + height + getOffsetByContext());
}
