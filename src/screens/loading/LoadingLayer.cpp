/*
 * Runs a loading screen that is driven by notifications rather than direct calls. From onEnter to
 * onExit the layer observes the loading events and passes them on to its strategy, which also gets
 * to adjust the widgets as they are built. The widgets appear on the first start notification, not
 * on entering. Success and failure run the caller's callback and then the strategy, while the end
 * notification takes the layer off its parent. Leaving drops the strategy, the hero and the bar,
 * so later code must allow for them being null.
 */
#include "screens/loading/LoadingLayer.h"

#include <algorithm>

#include "app/LoadingLayerNotifications.h"
#include "app/LoadingLayerStrategy.h"
#include "app/LocalizationSystem.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/NotificationHub.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/TextureCache.h"
#include "screens/ScreenNeighbours.h"
#include "ui/FontUtil.h"

namespace {
const char* const kBackgroundImage = "ui-assets/background.png";
const char* const kCounterBackgroundImage = "Assets/image/tessavon/loading/counter_background_long.png";
const char* const kBarImage = "Assets/image/tessavon/loading/candy_counter_bar_long.png";
}  // namespace

LoadingLayer* LoadingLayer::create(LoadingLayerStrategy* strategy) {
    return makeAutoreleased<LoadingLayer>(strategy);
}

LoadingLayer* LoadingLayer::create() { return makeAutoreleased<LoadingLayer>(); }

Scene* LoadingLayer::scene(const std::string& name, LoadingLayerStrategy* strategy) {
    Scene* scene = Scene::create();
    LoadingLayer* layer = create(strategy);
    // The scene comes back empty when the layer cannot be made, so a non-null result does not
    // prove that a loading layer is in it.
    if (layer == nullptr) return scene;
    layer->setName(name);
    scene->addChild(layer, kLocalZOrder, kSceneLayerTag);
    return scene;
}

bool LoadingLayer::init() { return TessavonLayerBase::init(); }

bool LoadingLayer::init(LoadingLayerStrategy* strategy) {
    if (!TessavonLayerBase::init()) return false;
    setLoadingLayerStrategy(strategy);
    setLocalZOrder(kLocalZOrder);
    return true;
}

LoadingLayer::~LoadingLayer() {
    if (doze_) doze_->release();
    if (progressBar_) progressBar_->release();
    if (strategy_) strategy_->release();
}

void LoadingLayer::setDoze(SkeletonCharacter* hero) { assignRetained(doze_, hero); }
void LoadingLayer::setProgressBar(LoadingBar* bar) { assignRetained(progressBar_, bar); }
void LoadingLayer::setLoadingLayerStrategy(LoadingLayerStrategy* strategy) { assignRetained(strategy_, strategy); }

// Replaces both callbacks. An empty one is allowed: endWith skips it and still calls the strategy.
void LoadingLayer::setupCallbacks(Callback onSuccess, Callback onFailure) {
    onSuccessCallback_ = std::move(onSuccess);
    onFailureCallback_ = std::move(onFailure);
}

// ---- life cycle

void LoadingLayer::observe(const std::string& name, void (LoadingLayer::*handler)(RefCounted*)) {
    // The lambda holds a plain pointer to the layer without retaining it, so the registration must
    // not outlive the layer; onExit removes it.
    NotificationHub::getInstance()->addObserver(this, [this, handler](RefCounted* object) { (this->*handler)(object); },
                                                name);
}

void LoadingLayer::onEnter() {
    TessavonLayerBase::onEnter();
    observe(LoadingLayerNotifications::kOnStart, &LoadingLayer::onStartNotification);
    observe(LoadingLayerNotifications::kOnEnd, &LoadingLayer::onEndNotification);
    observe(LoadingLayerNotifications::kProgressBar, &LoadingLayer::onProgressNotification);
    observe(LoadingLayerNotifications::kOnSuccess, &LoadingLayer::onSuccessNotification);
    observe(LoadingLayerNotifications::kOnFailure, &LoadingLayer::onFailureNotification);
    observe(LoadingLayerNotifications::kOnError, &LoadingLayer::onErrorNotification);
    // Called after the observers are registered, so a notification posted from the strategy's own
    // onEnter already reaches this layer.
    if (strategy_) strategy_->onEnter(this);
}

void LoadingLayer::onExit() {
    // Keeps the layer alive to the end of the method, even if the strategy or a released object
    // drops the last other reference.
    RefPtr<LoadingLayer> keep(this);
    TessavonLayerBase::onExit();
    // From here on, notifications posted by the strategy's onExit no longer come back to this
    // layer.
    NotificationHub::getInstance()->removeAllObservers(this);
    if (strategy_) strategy_->onExit(this);
    if (doze_) {
        ScreenNeighbours::stopLoadingHero(doze_);
        doze_->onBeforeExit();
        setDoze(nullptr);
    }
    setProgressBar(nullptr);
    setLoadingLayerStrategy(nullptr);
    // Comes last because a texture counts as unused only once its holders are gone; the references
    // dropped above may have been among them.
    TextureCache::getInstance()->removeUnusedTextures();
}

// ---- notifications

void LoadingLayer::onStartNotification(RefCounted* object) {
    RefPtr<LoadingLayer> keep(this);
    // A repeated start does not build a second set of widgets, but the strategy still hears of it.
    if (!uiElementsAdded_) addUIElements();
    if (strategy_) strategy_->onStart(object);
}

void LoadingLayer::onEndNotification(RefCounted*) { removeFromParent(true); }

void LoadingLayer::onProgressNotification(RefCounted* object) {
    if (object == nullptr) return;
    auto* percent = dynamic_cast<BoxedInteger*>(object);
    // Only a boxed integer from 0 to 100 moves the bar. With 45 the bar goes to 45; with 120 it
    // stays where it was, yet the strategy below receives the object in both cases.
    if (percent != nullptr && percent->getValue() >= 0 && percent->getValue() <= 100 && progressBar_ != nullptr) {
        progressBar_->setPercent(static_cast<float>(percent->getValue()));
    }
    if (strategy_) strategy_->onUpdateProgressBar(object);
}

void LoadingLayer::onSuccessNotification(RefCounted* object) {
    endWith(onSuccessCallback_, object, &LoadingLayerStrategy::onSuccess);
}

void LoadingLayer::onFailureNotification(RefCounted* object) {
    endWith(onFailureCallback_, object, &LoadingLayerStrategy::onFailure);
}

// The caller's callback first, then the strategy; either may end the layer.
void LoadingLayer::endWith(const Callback& callback, RefCounted* object,
                           void (LoadingLayerStrategy::*hook)(RefCounted*)) {
    RefPtr<LoadingLayer> keep(this);
    // The callback may take the layer off its scene, and onExit then clears strategy_. This local
    // reference lets the strategy's hook still run afterwards.
    RefPtr<LoadingLayerStrategy> strategy(strategy_);
    if (callback) {
        // The parameter refers to the member itself, so a callback that calls setupCallbacks would
        // replace the function while it is running. The copy prevents that.
        Callback call = callback;
        call(object);
    }
    if (strategy) (strategy.get()->*hook)(object);
}

void LoadingLayer::onErrorNotification(RefCounted* object) {
    if (strategy_) strategy_->onError(object);
}

void LoadingLayer::onCloseButtonClicked() {
    if (strategy_) strategy_->onCloseButtonClicked(nullptr);
}

// ---- elements

void LoadingLayer::addUIElements() {
    // Set before any strategy hook runs, so a start notification posted from a hook cannot build
    // the widgets again.
    uiElementsAdded_ = true;
    const SizeF window = getSzWin();
    const float W = window.width;
    const float H = window.height;
    RefPtr<LoadingLayerStrategy> strategy(strategy_);

    Sprite* background = Sprite::create(getLocaleFileName(kBackgroundImage));
    if (background != nullptr) {
        const SizeF size = background->getContentSize();
        // The larger ratio makes the image cover the window without distortion. For a 1024x768
        // window and a 2048x1024 image the ratios are 0.75 and 0.5; 0.75 gives 1536x768, and as
        // the lower left corner is pinned, the excess 512 falls off the right.
        if (size.width > 0.0f && size.height > 0.0f) background->setScale(std::max(H / size.height, W / size.width));
        background->setAnchorPoint(PointF(0.0f, 0.0f));
        background->setPosition(PointF(0.0f, 0.0f));
        if (strategy) strategy->initBackground(background);
    }

    Button* close = Button::create();
    close->setTitleText("X");
    close->setTitleColor(ColorRgb::WHITE);
    close->setTitleFontSize(static_cast<float>(FontUtil::largeFontSize()));
    const SizeF closeSize = close->getContentSize();
    const float m = std::max(closeSize.width, closeSize.height);
    close->setPosition(PointF(W - m, H - m));
    close->onClick([this](RefCounted*) { onCloseButtonClicked(); });
    if (strategy) strategy->initCloseButton(close);

    TextLabel* title = TextLabel::create(getLocaleText("Loading..."), FontUtil::sfCompactRoundedSemiboldFont()->text(),
                                         static_cast<float>(FontUtil::largerFontSize()));
    title->setAnchorPoint(PointF(0.5f, 1.0f));
    // The anchor is the top centre, so the gap above the title is half its height: 40 high in a
    // 768 window puts its top at 748.
    title->setPosition(PointF(W / 2.0f, H - title->getContentSize().height / 2.0f));
    if (strategy) strategy->initTitle(title);

    SkeletonCharacter* hero = ScreenNeighbours::buildLoadingHero(H / 2.0f);
    if (hero != nullptr) {
        setDoze(hero);
        SceneNode* root = hero->getRootNode();
        const float width = root ? root->getBoundingBox().size.width : 0.0f;
        // Shifts the hero left of the centre by a tenth of its width: 200 wide in a 1024 window
        // gives x = 492. Without a root node the width is 0 and x is the exact middle.
        hero->setPosition(PointF(W / 2.0f - 0.1f * width, H / 4.0f));
        if (strategy) strategy->initLoadingAnimation(hero);
    }

    Sprite* counterBackground = Sprite::create(getLocaleFileName(kCounterBackgroundImage));
    LoadingBar* bar = LoadingBar::create(getLocaleFileName(kBarImage));
    if (bar != nullptr) {
        if (counterBackground != nullptr) {
            counterBackground->setAnchorPoint(PointF(0.0f, 0.0f));
            counterBackground->setPosition(PointF(0.0f, 0.0f));
        }
        // With a hero the bar sits at an eighth of the window height, 96 of 768. Without one it is
        // placed at five times its own height.
        const float y = hero != nullptr ? H / 8.0f : 5.0f * bar->getContentSize().height;
        bar->setAnchorPoint(PointF(0.5f, 0.5f));
        bar->setPosition(PointF(W / 2.0f, y));
        const float backgroundWidth = counterBackground ? counterBackground->getContentSize().width : 0.0f;
        // Makes the counter background span half the window: 800 wide in a 1024 window gives 0.64,
        // and 800 * 0.64 = 512. The background becomes the bar's child, so this one scale
        // stretches both.
        if (backgroundWidth > 0.0f) bar->setScaleX(W / (2.0f * backgroundWidth));
        if (counterBackground != nullptr) bar->addChild(counterBackground, -1);
        bar->setPercent(0.0f);
        setProgressBar(bar);
        if (strategy) strategy->initProgressBar(bar);
    }

    // Widgets are attached only now, so the strategy's init hooks see them without a parent. The
    // background goes first to be drawn beneath the others at equal z.
    if (background != nullptr) addChild(background);
    addChild(close);
    addChild(title);
    if (hero != nullptr && hero->getRootNode() != nullptr) addChild(hero->getRootNode());
    if (bar != nullptr) addChild(bar);
}
