/*
 * Gives the result screens their stateless helpers: one swaps an empty star for a filled one and
 * may add a particle burst, one posts an analytics event through the notification hub, and one
 * builds a styled label. Stars are found by tag among the direct children of the layer passed in.
 */
#include "screens/result/ResultStars.h"

#include "app/AnalyticsConstants.h"
#include "app/AppConfiguration.h"
#include "app/SourceAppDetails.h"
#include "app/TessavonUtil.h"
#include "characters/particles/TessavonExplosion.h"
#include "engine/BoxedString.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "engine/SceneNode.h"
#include "engine/TextLabel.h"
#include "services/analytics/Listener.h"
#include "ui/FontUtil.h"

void ResultStars::showStarsByTagAndExplosion(SceneNode* layer, int tag, bool explosion, int explosionTag) {
    if (layer == nullptr) return;
    SceneNode* star = layer->getChildByTag(tag);
    if (star != nullptr) star->setVisible(true);
    // The two nodes are paired by tag: showing 899 hides 799. This runs even when the filled star
    // is missing, while the burst below needs that star for its position.
    if (SceneNode* empty = layer->getChildByTag(tag - 100)) empty->setVisible(false);
    if (!explosion || star == nullptr) return;
    float angle = 0.0f;
    float variance = 360.0f;
    float gravityX = 0.0f;
    // 899 throws its burst towards 180 degrees with a sideways pull of -60, and 901 mirrors it
    // with +60. Another tag, such as 900, keeps the full circle and no sideways pull.
    if (tag == 899) {
        angle = 180.0f;
        variance = 90.0f;
        gravityX = -60.0f;
    } else if (tag == 901) {
        angle = 360.0f;
        variance = 90.0f;
        gravityX = 60.0f;
    }
    TessavonExplosion::createInWithPositionWithAngleWithAngleVarWithXGravityWithYGravityWithTotalParticles(
        layer, star->getPosition(), angle, variance, gravityX, -10.0f, 50, kExplosionTagBase + explosionTag);
}

void ResultStars::postLevelPlayed(const std::string& name) {
    RefDictionary* properties = tessavon::analytics::Listener::getEventProperties(AnalyticsConstants::kLevelPlayed);
    // Without a property dictionary there is nothing to fill, and no event is posted.
    if (properties == nullptr) return;
    properties->set(AnalyticsConstants::kName, BoxedString::create(name));
    auto* configuration = tessavon::configuration::AppConfiguration::getInstance();
    if (configuration->isSourceAppDetailAvailable()) {
        if (auto* source = configuration->getSourceAppDetails()) {
            properties->set(AnalyticsConstants::kSourceAppCode, BoxedString::create(source->getSourceAppCode()));
        }
    }
    NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, properties);
}

TextLabel* ResultStars::label(const std::string& text, bool outlined) {
    BoxedString* font = FontUtil::headerFont();
    TextLabel* label = TextLabel::create(text, font ? font->text() : "", FontUtil::largeFontSize());
    label->setColor(ColorRgb::WHITE);
    if (outlined) {
        // The cast drops the fraction: a factor of 0.7 gives 1.4, so the outline is 1 wide.
        label->enableOutline(ColorRgba::BLACK,
                             static_cast<int>(2.0f * TessavonUtil::getSharedInstance()->getOutlineMultiplicationFactor()));
    }
    return label;
}
