/*
 * Builds and lays out pieces of a home screen on nodes the caller passes in, holding no state
 * between calls. The privacy link comes in two halves: addPrivacyLink hangs the caller's handlers
 * on the label, and the two touch checks help such handlers decide whether the link was pressed.
 * The fades and the icon layout do nothing for a null icon, node or array.
 */
#include "screens/home/HomeScreenParts.h"

#include "app/CLSLOG.h"
#include "characters/lights/Sun.h"
#include "engine/BoxedString.h"
#include "engine/EventDispatcher.h"
#include "engine/InputEvent.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "ui/TessavonLayerBase.h"
#include "ui/actions/TessavonFadeTo.h"
#include "ui/widgets/IconWithText.h"

namespace HomeScreenParts {

void addPrivacyLink(SceneNode* home, TextLabel* label, const PointF& reference, float windowWidth, int tag,
                    TouchBegan began, TouchEnded ended) {
    label->setColor(ColorRgb(255, 255, 255));
    label->setOpacity(255);
    label->enableUnderline();
    label->setAnchorPoint(PointF(0.5f, 0.5f));
    label->setName("Privacy Policy");
    label->setPosition(reference.x, label->getContentSize().height);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = std::move(began);
    listener->onTouchEnded = std::move(ended);
    SceneDirector::getInstance()->getEventDispatcher()->addListenerForNode(listener, label);
    home->addChild(label, 2, tag);
    // Dividing by 1.9 rather than 2 leaves a small margin beyond the true half width. A label 190
    // wide at scale 1 and x 950 gets an edge of 1050; in a window 1000 wide it moves left by 50,
    // to x 900.
    const float rightEdge = label->getPositionX() + (label->getContentSize().width / 1.9f) * label->getScale();
    if (rightEdge > windowWidth) label->setPositionX(label->getPositionX() - (rightEdge - windowWidth));
}

bool touchIsInsideTarget(Touch* touch, InputEvent* event) {
    SceneNode* target = event != nullptr ? event->getCurrentTarget() : nullptr;
    if (target == nullptr || touch == nullptr) return false;
    // The touch is converted to the target's own space, so the bounds test runs from 0 to the
    // unscaled content size wherever the target stands.
    const PointF local = target->toNodeSpace(touch->getLocation());
    const SizeF size = target->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool privacyLinkTouchEnded(TessavonLayerBase* home, InputEvent* event, int tag) {
    if (!home->getUserInteractionEnabled()) {
        CLSLOG("User interaction has been disabled for me, should ignore the touches!");
        return false;
    }
    SceneNode* target = event != nullptr ? event->getCurrentTarget() : nullptr;
    if (target == nullptr) return false;
    CLSLOG("This is what is testing me clicks: %s", target->getName().c_str());
    return target->getTag() == tag;
}

void fadeIn(IconWithText* icon, float duration, float labelOpacity, float iconOpacity) {
    // The zero test comes before the opacities are cleared, so an icon that is not to fade keeps
    // what it shows instead of turning invisible.
    if (icon == nullptr || duration == 0.0f) return;
    icon->updateIconOpacityAndLabelOpacity(0.0f, 0.0f);
    if (TextLabel* label = icon->getLabel()) label->runAction(TessavonFadeTo::create(duration, labelOpacity));
    if (Sprite* sprite = icon->getIconSprite()) sprite->runAction(TessavonFadeTo::create(duration, iconOpacity));
}

void fadeIn(SceneNode* node, float duration, float opacity) {
    if (node == nullptr || duration == 0.0f) return;
    node->setOpacity(0);
    node->runAction(TessavonFadeTo::create(duration, opacity));
}

void addSun(SceneNode* home, float windowHeight) {
    Sun* sun = Sun::create();
    if (sun == nullptr) return;
    sun->initWithGroups(RefArray::createWith({BoxedString::create("g1")}));
    sun->setPosition(0, -33 * windowHeight);
    home->addChild(sun, 200);
}

void layoutIcons(RefArray* icons, const std::vector<PointF>& positions) {
    if (icons == nullptr) return;
    // Stops at the shorter of the two lists. An entry that is not an icon is passed over and its
    // position stays unused, so later icons keep their own index.
    for (std::size_t i = 0; i < positions.size() && i < icons->count(); ++i) {
        if (auto* icon = icons->atAs<IconWithText>(i)) icon->setPosition(positions[i]);
    }
}

}  // namespace HomeScreenParts
