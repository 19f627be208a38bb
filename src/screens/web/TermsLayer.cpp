/*
 * Puts the terms of use on a layer in their own scene, leaving the page, title and offline alert
 * to PolicyPage::enter.
 */
#include "screens/web/TermsLayer.h"

#include "app/SharedStringConstants.h"
#include "engine/Scene.h"
#include "screens/web/PolicyPage.h"

Scene* TermsLayer::scene() {
    Scene* scene = Scene::create();
    if (TermsLayer* layer = create()) scene->addChild(layer, 0, kLayerTag);
    return scene;
}

TermsLayer* TermsLayer::create() { return makeAutoreleased<TermsLayer>(); }

void TermsLayer::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    // Matched to PolicyPage::Texts by position, with the file for China last.
    PolicyPage::enter(this, {SharedStringConstants::kAnalyticsTerms->text(), "Terms Of Use",
                             "Connect to internet to see the latest terms", "TESSAVONTERMSOFUSEpublished.html",
                             "TESSAVONTERMSOFUSEchinese.html"});
}

// Touches offered to this layer are claimed, so they go no further.
bool TermsLayer::touchBeganWithEvent(Touch*, InputEvent*) { return true; }
