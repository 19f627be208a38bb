/*
 * Hosts a home-mode button panel on an otherwise empty layer and supplies the handlers its buttons
 * call. Entering the scene builds the panel with this layer as target. Quit and rate-us both end
 * in popWhenStacked, which returns to the scene below; rate-us also removes the panel first and
 * opens the store dialog last.
 */
#include "screens/settings/SettingLayer.h"

#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "screens/settings/ButtonsPanelScene.h"

namespace {
const char* const kRateUsAction = "RateUsSettingsClicked";

// Popping needs a scene to return to: at depth 2 the top one goes, at depth 1 it stays. The
// director is resumed in both cases.
void popWhenStacked() {
    SceneDirector* director = SceneDirector::getInstance();
    director->resume();
    if (director->getStackDepth() >= 2) director->popScene();
}
}  // namespace

Scene* SettingLayer::scene() {
    Scene* scene = Scene::create();
    if (SettingLayer* layer = create()) scene->addChild(layer);
    return scene;
}

SettingLayer* SettingLayer::create() { return makeAutoreleased<SettingLayer>(); }

bool SettingLayer::init() { return TessavonLayerBase::init(); }

void SettingLayer::onEnter() {
    TessavonLayerBase::onEnter();
    loadSettingButtons();
}

void SettingLayer::onExit() { TessavonLayerBase::onExit(); }

void SettingLayer::loadSettingButtons() {
    ButtonsPanelScene* panel = ButtonsPanelScene::create();
    if (panel == nullptr) return;
    panel->setupForHome(selector_object(SettingLayer::onQuitClicked), selector_object(TessavonLayerBase::onSoundClicked),
                        selector_object(TessavonLayerBase::onMusicClicked),
                        selector_object(TessavonLayerBase::onHintsClicked),
                        selector_object(SettingLayer::onRateUsClicked), this, kButtonsPanelHomeSettings);
    addChild(panel, kPanelZ, kPanelTag);
}

void SettingLayer::onQuitClicked(RefCounted*) {
    TessavonUtil::getSharedInstance()->playBleep();
    popWhenStacked();
}

void SettingLayer::removeButtonsPanel() {
    removeChildByTag(kPanelTag, true);
    popWhenStacked();
}

void SettingLayer::onRateUsClicked(RefCounted*) {
    // Removing the panel and popping the scene can release this layer, yet showStoreDialog still
    // has to run on it.
    RefPtr<SettingLayer> keep(this);
    removeButtonsPanel();
    showStoreDialog(BoxedString::create(kRateUsAction), false);
}
