/*
 * Builds the printables screen when it is entered and tears it down with a single pop when the
 * close button is touched. The factory stores the games-only flag before the scene is shown, and
 * onEnter then adds a white backdrop, the page, the button and the title. The last three share one
 * split of the window: kPageShare goes to the page and the band left at the top holds button and
 * title.
 */
#include "parents/PrintablesScene.h"

#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/ColorLayer.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/TextLabel.h"
#include "parents/PrintablesLayer.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"

namespace {
const char* const kCloseImage = "Assets/image/tessavon/report/back.png";
const float kPageShare = 0.9f;
}  // namespace

Scene* PrintablesScene::scene(bool appsOnly) {
    Scene* scene = Scene::create();
    if (PrintablesScene* layer = create()) {
        // The flag must be in place before onEnter runs, since both the page and the title are
        // chosen from it there.
        layer->setAppsOnly(appsOnly);
        scene->addChild(layer, 1, kLayerTag);
    }
    return scene;
}

PrintablesScene* PrintablesScene::create() { return makeAutoreleased<PrintablesScene>(); }

bool PrintablesScene::init() { return TessavonLayerBase::init(); }

void PrintablesScene::onEnter() {
    TessavonLayerBase::onEnter();
    playHomeMusic();
    const SizeF window = getSzWin();
    addChild(ColorLayer::create(ColorRgba(255, 255, 255, 255), window.width, window.height));
    createPrintablesLayer();
    createCloseButton();
    createTitle();
}

void PrintablesScene::createPrintablesLayer() {
    const SizeF window = getSzWin();
    PrintablesLayer* page = PrintablesLayer::create();
    // Without a page the screen still gets its close button and title, so the user can leave it.
    if (page == nullptr) return;
    page->initWithBackgroundContentSize(SizeF(window.width, kPageShare * window.height), appsOnly_);
    addChild(page, 0, kPageTag);
}

void PrintablesScene::createCloseButton() {
    const SizeF window = getSzWin();
    Button* button = Button::create(kCloseImage);
    if (button == nullptr) return;
    // The strip above the page: a window 768 high gives the page 691.2 and leaves a band of 76.8.
    const float band = window.height - kPageShare * window.height;
    const SizeF size = button->getContentSize();
    // Draws the button at 70% of the band's height. A 100 high image in a band of 76.8 gets the
    // scale 0.5376; an image without height keeps 1 and avoids a division by zero.
    const float scale = size.height > 0.0f ? 0.7f * band / size.height : 1.0f;
    button->setScale(scale);
    button->setAnchorPoint(PointF(0.5f, 0.5f));
    // Centred in the band, with the same gap to the left as above: (76.8 - 53.76) / 2 = 11.52 in
    // that example.
    button->setPosition(PointF((band - scale * size.height) / 2.0f + scale * size.width / 2.0f, window.height - band / 2.0f));
    button->setName(kCloseButtonName);
    button->onTouch([this](RefCounted* sender, Button::TouchEventType type) { onCloseClicked(sender, static_cast<int>(type)); });
    addChild(button, kCloseButtonZ);
}

void PrintablesScene::createTitle() {
    const SizeF window = getSzWin();
    const float band = window.height - kPageShare * window.height;
    BoxedString* text = appsOnly_ ? NSLocalizedString2("More Math Games") : NSLocalizedString2("Quazzle Activities");
    TextLabel* title = TextLabel::create(text->text(), FontUtil::getMPLUSRounded1cExtraBold()->text(),
                                         static_cast<float>(FontUtil::largeFontSize()));
    title->enableBold();
    title->setTextColor(ColorRgba::BLACK);
    title->setAnchorPoint(PointF(0.5f, 0.65f));
    title->setName(kTitleName);
    title->setPosition(PointF(window.width / 2.0f, window.height - band / 2.0f));
    addChild(title);
}

void PrintablesScene::onCloseClicked(RefCounted* sender, int touchType) {
    if (touchType != static_cast<int>(Button::TouchEventType::BEGAN)) return;
    // A second tap must not pop a second scene.
    if (auto* button = dynamic_cast<Button*>(sender)) button->onTouch([](RefCounted*, Button::TouchEventType) {});
    TessavonUtil::getSharedInstance()->playBleep();
    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString::create("Printables"),
                                                             BoxedString::create("printablesCloseAction"), nullptr);
    tracker->logMoveToStageWithInfoWithParameters(BoxedString::create("printablesCloseAction"),
                                                  BoxedString::create(""), nullptr);
    SceneDirector* director = SceneDirector::getInstance();
    // The bottom scene of the stack is not popped, so the director keeps one to show.
    if (director->getStackDepth() > 1) director->popScene();
}
