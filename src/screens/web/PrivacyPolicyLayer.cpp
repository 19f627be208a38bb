/*
 * Wraps the privacy policy in a scene of its own; on entry the layer hands its texts and file
 * names to PolicyPage::enter, which does the rest.
 */
#include "screens/web/PrivacyPolicyLayer.h"

#include "app/SharedStringConstants.h"
#include "engine/Scene.h"
#include "screens/web/PolicyPage.h"

Scene* PrivacyPolicyLayer::scene() {
    Scene* scene = Scene::create();
    // If the layer cannot be created, the caller still gets a scene, just an empty one.
    if (PrivacyPolicyLayer* layer = create()) scene->addChild(layer, 0, kLayerTag);
    return scene;
}

PrivacyPolicyLayer* PrivacyPolicyLayer::create() { return makeAutoreleased<PrivacyPolicyLayer>(); }

void PrivacyPolicyLayer::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    // The values follow the field order of PolicyPage::Texts.
    PolicyPage::enter(this, {SharedStringConstants::kAnalyticsPrivacyPolicy->text(), "Privacy Policy",
                             "Connect to internet to see the latest Privacy Policy", "PrivacyPolicy.html",
                             "PrivacyPolicyChinese.html"});
}

bool PrivacyPolicyLayer::touchBeganWithEvent(Touch*, InputEvent*) { return true; }
