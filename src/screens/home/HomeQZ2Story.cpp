/*
 * Builds a home screen anew each time its layer enters, out of a background, a welcome line, round
 * buttons, a link and figures. onEnter leads through onAfterSettingsRefreshed to buildScreen,
 * unless the learner table is empty: then a default learner is logged in and its skill filter is
 * pushed first. The builders run in a fixed order, because the learner button's position anchors
 * the reports, privacy and settings parts, and the settings button measures the link. Touch
 * handlers then push further scenes, two of them through a parental gate. A fade-in duration at
 * file scope is shared by all homes.
 */
#include "screens/home/HomeQZ2Story.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/StudentUtils.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "characters/CharacterContext.h"
#include "characters/figures/RivuzidiHome.h"
#include "characters/figures/TikTokHome.h"
#include "characters/lights/Sun.h"
#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EventDispatcher.h"
#include "engine/InputEvent.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "screens/ScreenNeighbours.h"
#include "screens/home/HomeScreenParts.h"
#include "screens/learners/SelectUserScene.h"
#include "screens/settings/SettingLayer.h"
#include "screens/web/PrivacyPolicyLayer.h"
#include "services/EventTracker.h"
#include "services/ServerSettings.h"
#include "services/analytics/Listener.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "ui/FontUtil.h"
#include "ui/actions/TessavonFadeTo.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/PushButton.h"

namespace {
// Handed to each button's init5 along with bare image names such as yellow_round and edit, so its
// single %s has to stay.
const char* const kImageFormat = "Assets/image/tessavon/new_design/%s.png";
const char* const kTitleImage = "Assets/image/tessavon/new_design/qz_title.png";
const char* const kPlayBackground = "Assets/image/tessavon/login/backgrounds/play_bg.png";
const ColorRgb kWelcomeColor(126, 216, 98);
const int kWelcomeNameLength = 11;

// Written by scene() and resetFadeInDuration, read whenever a button is added. As the buttons are
// made on entry and not in create(), the value at entry time is the one that counts.
float fadeInDuration = 0.0f;

TessavonUtil* util() { return TessavonUtil::getSharedInstance(); }
EventTracker* tracker() { return EventTracker::defaultTracker(); }
bool isTablet() { return util()->isTablet(); }

void logEvent(const char* category, const char* action) {
    tracker()->logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString::create(category),
                                                                BoxedString::create(action), nullptr);
}

// Toggle handlers get a boxed number and act only on 1, the start of a touch. The cast turns a
// null or an object of another type into null, so both answer false instead of crashing.
bool pressedDown(RefCounted* pressed) {
    auto* value = dynamic_cast<BoxedInteger*>(pressed);
    return value != nullptr && value->getValue() == 1;
}

// The button size of the home's round buttons: a tenth of the height on a
// tablet, a fifth elsewhere.
float roundButtonSize(float height) { return std::floor(height / (isTablet() ? 10.0f : 5.0f)); }
}  // namespace

// Sets the shared duration in both cases, so scene(false) also ends a fade-in that an earlier home
// began. If the layer can't be made, the caller still gets a scene, just an empty one.
Scene* HomeQZ2Story::scene(bool fadeIn) {
    Scene* scene = Scene::create();
    fadeInDuration = fadeIn ? kFadeInSeconds : 0.0f;
    HomeQZ2Story* layer = create();
    if (layer == nullptr) return scene;
    layer->setTag(kHomeTag);
    layer->setName(kHomeName);
    scene->addChild(layer, 1);
    // Only marks the fade-in as running. The timer that ends it is started in onEnter, so the time
    // spent before the scene is shown doesn't count.
    layer->fadeInPending_ = fadeIn;
    return scene;
}

HomeQZ2Story* HomeQZ2Story::create() { return makeAutoreleased<HomeQZ2Story>(); }

float HomeQZ2Story::getFadeInDuration() { return fadeInDuration; }

HomeQZ2Story::~HomeQZ2Story() { CLSLOG("+++ destroy"); }

bool HomeQZ2Story::init() {
    if (!TessavonLayerBase::init()) return false;
    isNewStudent_ = false;
    return true;
}

// Clears the value for all homes, not just this one. The float is there to fit a timer callback
// and is ignored.
void HomeQZ2Story::resetFadeInDuration(float) { fadeInDuration = 0.0f; }

void HomeQZ2Story::onEnter() {
    TessavonLayerBase::onEnter();
    // Must be set before the screen is built, since addSetting scales its icon by it. With a
    // height of 750 the size is 75 on a tablet and 150 elsewhere.
    settingsIconSize_ = roundButtonSize(getSzWin().height);
    // The layer's exit drops its timers: the reset waits for the next entry.
    if (fadeInPending_) {
        scheduleOnce(
            [this](float) {
                // The flag is cleared only here. A home left after 1 s therefore keeps it set and
                // waits a full 2.5 s again on its next entry, with the shared duration still above
                // zero until then.
                fadeInPending_ = false;
                resetFadeInDuration(0.0f);
            },
            kFadeInSeconds, "resetFadeInDuration");
    }
    CLSLOG("############HOMEENTERE###############");
    ServerSettings::sharedInstance()->onSettingsRefreshed();
    // Called directly, so the screen is built within onEnter itself. The argument is unused, hence
    // the null.
    onAfterSettingsRefreshed(nullptr);
    ScreenNeighbours::askForInAppRatingIfPossible("Home page");
}

void HomeQZ2Story::onExit() {
    TessavonLayerBase::onExit();
    // Touches stay off until buildScreen turns them on again at the next entry.
    setUserInteractionEnabled(false);
    SceneDirector::getInstance()->getEventDispatcher()->removeListenersForNode(this, true);
}

void HomeQZ2Story::onAfterSettingsRefreshed(RefCounted*) {
    CLSLOG("onAfterSettingsRefreshed: Called in the callback");
    logEvent("Home", "NotAutoNavigatedToLastScreen");
    logEvent("Home", "NotAutoNavigatedToLastScreen");
    tracker()->logMoveToStageWithInfoWithParameters(BoxedString::create("Home"), nullptr, nullptr);

    const SizeF win = getSzWin();
    if (Sprite* playBackground = Sprite::create(kPlayBackground)) {
        setPlaybg(playBackground);
        // At scale 0 the sprite is in the tree but draws nothing until something scales it up.
        playBackground->setScale(0.0f);
        playBackground->setPosition(win.width / 2, win.height / 2);
        addChild(playBackground, 1);
    }
    addOurAppsButton();

    // Counted again at each entry. Once the default learner exists, the entry that follows the
    // skill filter's pop takes this branch and builds the screen.
    if (FacadeFactory::getSharedStudentFacadeInstance()->countAllStudents() != 0) {
        buildScreen();
        return;
    }
    // The skill filter shows the new learner over this home, which builds
    // itself when the filter pops; without a filter it builds at once.
    if (!addDefaultLearner()) buildScreen();
}

// The order matters. addSelectPlayerImage has to come before the three steps that take its
// position as reference, and addPrivacyPolicyLink before addSetting, which finds the link by tag
// and sets its button above it.
void HomeQZ2Story::buildScreen() {
    addWelcomeLabelOrPromptNewUser();
    setUserInteractionEnabled(true);
    const PointF reference = addSelectPlayerImage();
    addModeButtons();
    addReportsImageWithReference(reference);
    playHomeMusic();
    addPrivacyPolicyLink(reference);
    addSetting(reference);
    addLights();
    addCharacters();
    NotificationHub::getInstance()->post("UserIdentifiedByEmail");
    CLSLOG("Done with the onEnter Home Scene");
}

// True means that the caller must not build the screen now: either a skill filter covers this home
// or no learner could be made. False means that the learner is logged in but no filter was pushed.
bool HomeQZ2Story::addDefaultLearner() {
    StudentModel* learner = nullptr;
    // A learner store that fails (one kept in memory after a damaged
    // database) leaves this home empty rather than half entered.
    try {
        // A missing G1 grade isn't fatal: the learner is then requested with grade id 0. An
        // exception from the stores, in the grade lookup or the creation, ends in the catch below.
        GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G1"));
        BoxedString* name = NSLocalizedString2("learner");
        learner = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
            name, grade != nullptr ? grade->entityIdValue() : 0);
    } catch (const std::exception& error) {
        CLSLOG("The default learner could not be made: %s", error.what());
        return true;
    }
    if (learner == nullptr) {
        CLSLOG("The default learner could not be made");
        return true;
    }
    // Done before logInAndFilter, so the configuration for the new learner is in place when the
    // session begins and the filter is built.
    StudentUtils::updateAppConfigurationForNewStudent(1, learner);
    const bool filtered = logInAndFilter(learner);
    CLSLOG("Added default user - learner!");
    return filtered;
}

// ---- title and welcome

void HomeQZ2Story::addWelcomeLabelOrPromptNewUser() {
    const SizeF win = getSzWin();
    if (Sprite* title = Sprite::create(getLocaleFileName(kTitleImage))) {
        title->setPosition(win.width / 2, 4 * win.height / 5);
        const float width = title->getContentSize().width;
        // Fits the title to a third of the window's width: in a window 1200 wide an image of 800
        // gets 400 / 800 = 0.5. The check on width avoids a division by zero.
        if (width > 0) title->setScale(win.width / 3 / width);
        addChild(title, 0);
    }
    // The session holds only an id, so the learner is looked up at each entry. An id with no row
    // behind it gives null, like having nobody logged in.
    auto* student = dynamic_cast<StudentModel*>(
        FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(Session::getSharedInstance()->getLoggedInStudentId()));
    if (student == nullptr) {
        // Pushes the learner list but doesn't stop buildScreen, which goes on to add the remaining
        // parts. The welcome line is made on the next entry, once a learner is logged in.
        selectUserPopup(BoxedInteger::create(0));
        return;
    }
    CLSLOG("Adding the existing student to the home page");
    BoxedString* name = util()->getDisplayStudentName(student->getFirstname(), kWelcomeNameLength);
    const std::string format = getLocaleText("Welcome %s");
    BoxedString* text = BoxedString::format(format.c_str(), name != nullptr ? name->cText() : "");
    TextLabel* label = TextLabel::create(text->text(), FontUtil::caboldComicFont()->text(),
                                         static_cast<float>(FontUtil::mediumFontSize()));
    label->setColor(kWelcomeColor);
    label->enableShadow(ColorRgba(126, 216, 98, 255), SizeF(0, 0), 10);
    label->setOpacity(100);
    label->setPosition(win.width / 2, 2.9f * win.height / 5);
    const float width = label->getContentSize().width;
    // Only shrinks, never enlarges. With a window 1000 wide the limit is 310, so a label of 620 is
    // scaled to 0.5 and one of 200 keeps its size.
    if (width > 0.31f * win.width) label->setScale(0.31f * win.width / width);
    addChild(label, 2);
}

// ---- learner button

PointF HomeQZ2Story::addSelectPlayerImage() {
    const SizeF win = getSzWin();
    // Sits at nine tenths of the width and height, rounded down to whole units: a width of 1334
    // gives x = 1200. The position is returned because other buttons line up with it.
    PushButton* button = PushButton::create();
    button->init5(BoxedString::create(""), FontUtil::buttonFont(), util()->unitToFontSize(0.3f),
                  PointF(std::floor(0.9f * win.width), std::floor(0.9f * win.height)), kPlayerButtonTag,
                  TessavonColor::blackColor(), "yellow_round", "edit", kImageFormat, PointF(0, 0));
    if (Sprite* icon = button->getIconSprite()) {
        const float width = icon->getContentSize().width;
        // Divides the wanted size by the image's own width, so the drawn size doesn't depend on
        // the artwork: 150 wanted from an image 300 wide gives 0.5.
        if (width > 0) button->updateIconScaleAndLabelScale(roundButtonSize(win.height) / width, computeLabelScale(button));
    }
    button->addToParentZ(this, 2);
    button->setTouchSelectorTarget(this);
    button->setTouchToggleSelector(selector_object(HomeQZ2Story::selectUserPopupIsTouchStarted));
    updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(button, 180.0f / 255.0f, 1.0f);
    return button->position();
}

void HomeQZ2Story::selectUserPopupIsTouchStarted(RefCounted* pressed) {
    if (pressedDown(pressed)) selectUserPopup(BoxedInteger::create(0));
}

void HomeQZ2Story::selectUserPopup(RefCounted* value) {
    auto* number = dynamic_cast<BoxedInteger*>(value);
    // The value 0 asks for the bleep. Any other number, a null or another type opens the list
    // silently.
    if (number != nullptr && number->getValue() == 0) util()->playBleep();
    SceneDirector::getInstance()->pushScene(SelectUserScene::scene());
}

// ---- play button

void HomeQZ2Story::addModeButtons() { addStoryAppModeIcons(); }

void HomeQZ2Story::addStoryAppModeIcons() {
    const float height = getSzWin().height;
    RefArray* buttons = RefArray::create();
    // The negative offset moves the overlay by a tenth of the window's height relative to its
    // round background. The factor 1.4 makes this button larger than createIcon's base size.
    if (IconWithText* play = createIcon("", kPlayButtonTag, "play", -height / 10, selector_void(HomeQZ2Story::storyMode),
                                        "green_round", 1.4f)) {
        buttons->append(play);
    }
    layoutButtons(buttons);
}

// Makes a button, scales it, adds it to the layer and wires its selector. Its position is still
// (0, 0) on return, so the caller has to pass it to layoutButtons.
IconWithText* HomeQZ2Story::createIcon(const std::string& label, int tag, const std::string& overlay,
                                       float overlayYOffset, SelectorVoid selector, const std::string& background,
                                       float factor) {
    const float width = getSzWin().width;
    PushButton* button = PushButton::create();
    button->init5(NSLocalizedString2(label), FontUtil::pixelFontName(), util()->unitToFontSize(isTablet() ? 0.3f : 0.4f),
                  PointF(0, 0), tag, TessavonColor::whiteColor(), background, overlay, kImageFormat,
                  PointF(0, overlayYOffset));
    float scale = 1.0f;
    if (Sprite* icon = button->getIconSprite()) {
        const float iconWidth = icon->getContentSize().width;
        // The base width is an eighth of the window on a tablet and a ninth elsewhere. With a
        // window 900 wide, an icon of 200 and a factor of 1.4 the scale is 100 / 200 * 1.4 = 0.7.
        if (iconWidth > 0) scale = width / (isTablet() ? 8.0f : 9.0f) / iconWidth * factor;
    }
    addModeButtonWithIconAndTouchSelectorTag(button, std::string(), selector, tag, scale);
    return button;
}

void HomeQZ2Story::addModeButtonWithIconAndTouchSelectorTag(IconWithText* button, const std::string& iconName,
                                                            SelectorVoid selector, int tag, float scale) {
    addModeButtonWithIconAndTouchSelectorTag(button, BoxedString::create(iconName), selector, tag, scale);
}

void HomeQZ2Story::addModeButtonWithIconAndTouchSelectorTag(IconWithText* button, BoxedString* iconName,
                                                            SelectorVoid selector, int tag, float scale) {
    if (button == nullptr) return;
    TextLabel* label = button->getLabel();
    // The label keeps its current scale unless there is no label, or no icon name is given and its
    // text is empty. In those cases it becomes 0.
    float labelScale = label != nullptr ? label->getScale() : 0.0f;
    if (iconName == nullptr || iconName->text().empty()) {
        button->setTag(tag);
        if (label != nullptr && label->getString().empty()) labelScale = 0.0f;
    } else {
        const SizeF win = getSzWin();
        button->updateLabelDimentions(SizeF(win.width / 3, win.height / 5));
        if (Sprite* sprite = Sprite::createWithSpriteFrameName(iconName->text())) {
            sprite->setPosition(button->position());
            // One above the button's own tag, so the two can be told apart. Tags given to
            // neighbouring buttons must leave that number free.
            sprite->setTag(tag + 1);
            button->addChild(sprite);
            sprite->runAction(TessavonFadeTo::create(0.0f, 1.0f));
        }
    }
    button->updateIconScaleAndLabelScale(scale, labelScale);
    // Layer 11 puts these buttons above the figures at 10 and the corner buttons at 2.
    button->addToParentZ(this, 11);
    button->updateIconOpacityAndLabelOpacity(1.0f, 0.6f);
    updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(button, 0.6f, 1.0f);
    button->setTouchSelectorTarget(this);
    button->setTouchSelector(selector);
}

// Answers as many positions as there are buttons for 1 to 4, and an empty list for any other
// count. One button in a 1000 x 500 window goes to (500, 200). With two, the second moves towards
// the top right corner: on a phone of 1000 x 600 to (900, 390).
std::vector<PointF> HomeQZ2Story::getPositionsForIconCount(long count) {
    const SizeF win = getSzWin();
    const float w = win.width;
    const float h = win.height;
    const bool tablet = isTablet();
    switch (count) {
        case 1:
            return {PointF(w / 2, 2 * h / 5)};
        case 2:
            return {PointF(w / 2, (tablet ? 1.75f : 1.65f) * h / 5),
                    PointF(std::floor(9 * w / 10), std::floor((tablet ? 7.5f : 6.5f) * h / 10))};
        case 3:
            return {PointF(w / 3, 3 * h / 4), PointF(2 * w / 3, 3 * h / 4), PointF(w / 2, 2 * h / 5)};
        case 4:
            return {PointF(w / 3, 3 * h / 4), PointF(2 * w / 3, 3 * h / 4), PointF(w / 3, 2 * h / 5),
                    PointF(2 * w / 3, 2 * h / 5)};
        default:
            return {};
    }
}

void HomeQZ2Story::layoutButtons(RefArray* buttons) {
    if (buttons == nullptr) return;
    HomeScreenParts::layoutIcons(buttons, getPositionsForIconCount(static_cast<long>(buttons->count())));
}

// Passes 1 so that startStoryMode plays the bleep. Another value would still enter the story, but
// silently.
void HomeQZ2Story::storyMode() { startStoryMode(BoxedInteger::create(1)); }

void HomeQZ2Story::startStoryMode(RefCounted* value) {
    logEvent("Game", "StoryMode");
    if (pressedDown(value)) util()->playBleep();
    // When no next scene can be built, nothing is pushed and the home stays as it is.
    if (Scene* next = ScreenNeighbours::nextSceneWrappedWithPlanetsLayer()) SceneDirector::getInstance()->pushScene(next);
}

// ---- reports

void HomeQZ2Story::addReportsImageWithReference(const PointF& reference) {
    PushButton* button = PushButton::create();
    button->init5(BoxedString::create(""), FontUtil::buttonFont(), util()->unitToFontSize(0.3f), PointF(0, 0),
                  kReportsButtonTag, TessavonColor::blackColor(), "yellow_round", "progress", kImageFormat,
                  PointF(0, 0));
    Sprite* icon = button->getIconSprite();
    const float iconWidth = icon != nullptr ? icon->getContentSize().width : 0.0f;
    // Without an icon of some width there is nothing to measure against, so scaling and placing
    // are both skipped and the button stays at (0, 0).
    if (iconWidth > 0) {
        const float scale = roundButtonSize(getSzWin().height) / iconWidth;
        button->updateIconScaleAndLabelScale(scale, 1.0f);
        TextLabel* label = button->getLabel();
        const float labelWidth = label != nullptr ? label->getContentSize().width : 0.0f;
        // Makes the label 60% of the icon's drawn width. An icon of 200 at scale 0.5 draws 100
        // wide, so a label of 120 gets 60 / 120 = 0.5.
        const float labelScale = labelWidth > 0 ? 0.6f * iconWidth * scale / labelWidth : 1.0f;
        button->updateIconScaleAndLabelScale(scale, labelScale);
        // Two thirds of the drawn width from the left edge, level with the learner button on the
        // right: a drawn width of 90 gives x = 60.
        const PointF corner(2 * iconWidth * scale / 3, reference.y);
        button->updateIconPositionAndLabelPosition(corner, corner);
    }
    button->updateIconOpacityAndLabelOpacity(0.7f, 0.7f);
    button->addToParentZ(this, 2);
    button->setTouchSelectorTarget(this);
    button->setTouchToggleSelector(selector_object(HomeQZ2Story::showReportsIsTouchStarted));
    updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(button, 0.7f, 0.7f);
}

// Runs on the touch's start only. Otherwise its end would log the events twice and open a second
// gate.
void HomeQZ2Story::showReportsIsTouchStarted(RefCounted* pressed) {
    if (!pressedDown(pressed)) return;
    logEvent("Parent", "HomeShowReportClicked");
    tracker()->logMoveToStageWithInfoWithParameters(BoxedString::create("HomeShowReportClicked"), nullptr, nullptr);
    NotificationHub::getInstance()->post("RaiseEvent", getParentSectionProperties());
    onReportsButtonClicked();
}

RefDictionary* HomeQZ2Story::getParentSectionProperties() {
    return tessavon::analytics::Listener::getEventProperties("Parent Section Opened");
}

void HomeQZ2Story::onReportsButtonClicked() {
    showParentalGate("reports parental section", [](HomeQZ2Story* home, NumericParentalGateScene* gate) {
        home->onParentGateFinished(gate);
        if (Scene* parents = ScreenNeighbours::buildParentsScene()) SceneDirector::getInstance()->pushScene(parents);
    });
}

void HomeQZ2Story::showParentalGate(const char* name, GatePassed passed) {
    util()->playBleep();
    NumericParentalGateScene* gate = ServerSettings::sharedInstance()->buildDefaultParentalGate();
    if (gate == nullptr) return;
    // The callbacks share ownership of the home, so it stays alive for as long as they are held.
    // The gate is captured as a plain pointer, since a counted one inside its own callbacks would
    // make it keep itself alive.
    RefPtr<HomeQZ2Story> self(this);
    gate->setupWithSuccessFailureOnBegin(
        BoxedString::create(name), [self, gate, passed](BoxedString*) { passed(self.get(), gate); },
        [self, gate]() { self->onParentGateFinished(gate); }, [self]() { self->onBeginShowParentalGate(); });
    // Added to the running scene rather than to this layer, at a z order far above the home's 1,
    // so the gate covers the whole home.
    SceneDirector::getInstance()->getRunningScene()->addChild(gate, 10000);
}

// ---- privacy link

void HomeQZ2Story::addPrivacyPolicyLink(const PointF& reference) {
    const float width = getSzWin().width;
    // Russian gets a smaller font than the other languages, 0.17 instead of 0.2 units.
    const float size = static_cast<float>(
        util()->unitToFontSize(LocalizationSystem::sharedLocalSystem()->isLanguageRu() ? 0.17f : 0.2f));
    TextLabel* label = TextLabel::create(getLocaleText("Privacy Policy"), FontUtil::caboldComicFont()->text(), size);
    HomeScreenParts::addPrivacyLink(
        this, label, reference, width, kPrivacyLinkTag,
        [this](Touch* touch, InputEvent* event) { return onTouchBegan(touch, event); },
        [this](Touch* touch, InputEvent* event) { onTouchEnded(touch, event); });
}

bool HomeQZ2Story::onTouchBegan(Touch* touch, InputEvent* event) {
    return HomeScreenParts::touchIsInsideTarget(touch, event);
}

void HomeQZ2Story::onTouchEnded(Touch*, InputEvent* event) {
    if (HomeScreenParts::privacyLinkTouchEnded(this, event, kPrivacyLinkTag)) onPrivacyPolicyButtonClicked();
}

void HomeQZ2Story::onPrivacyPolicyButtonClicked() {
    showParentalGate("privacyLink", [](HomeQZ2Story* home, NumericParentalGateScene* gate) {
        SceneDirector::getInstance()->pushScene(PrivacyPolicyLayer::scene());
        home->onParentGateFinished(gate);
    });
}

// ---- settings

void HomeQZ2Story::addSetting(const PointF& reference) {
    SceneNode* privacy = getChildByTag(kPrivacyLinkTag);
    // Without a link both values are 0 and the button rests on the bottom edge instead.
    const float y0 = privacy != nullptr ? privacy->getPositionY() : 0.0f;
    const float h0 = privacy != nullptr ? privacy->getContentSize().height : 0.0f;
    PushButton* button = PushButton::create();
    button->init5(BoxedString::create(""), nullptr, 0, PointF(0, 0), kSettingsButtonTag, TessavonColor::blackColor(),
                  "yellow_round", "setting", kImageFormat, PointF(0, 0));
    if (Sprite* icon = button->getIconSprite()) {
        const float iconHeight = icon->getContentSize().height;
        const float scale = iconHeight > 0 ? settingsIconSize_ / iconHeight : 1.0f;
        button->updateIconScaleAndLabelScale(scale, computeLabelScale(button));
        // Stacks the icon on top of the link, in the learner button's column. A link at y 40 with
        // height 20 and an icon of 200 at scale 0.5 give y = 40 + 20 + 50 = 110.
        button->updateIconPositionAndLabelPosition(PointF(reference.x, y0 + h0 + 0.5f * iconHeight * scale),
                                                   PointF(0, 0));
    }
    button->setTouchSelectorTarget(this);
    button->setTouchToggleSelector(selector_object(HomeQZ2Story::onSettingsButtonClickedIsTouchStarted));
    button->addToParentZ(this, 2);
    updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(button, 0.0f, 0.8f);
}

void HomeQZ2Story::onSettingsButtonClickedIsTouchStarted(RefCounted* pressed) {
    if (!pressedDown(pressed)) return;
    // Turned off before the push so that a second tap can't push the settings twice. The next
    // entry's buildScreen turns touches on again.
    setUserInteractionEnabled(false);
    util()->playBleep();
    onActualSettingsButtonClicked();
}

void HomeQZ2Story::onActualSettingsButtonClicked() { SceneDirector::getInstance()->pushScene(SettingLayer::scene()); }

// ---- background, light and figures

bool HomeQZ2Story::addOurAppsButton() {
    // At z 0, beneath everything else that is added at 1 or higher. The caller ignores the result.
    if (SceneNode* background = ScreenNeighbours::buildHomeBackground()) addChild(background, 0);
    return false;
}

void HomeQZ2Story::addLights() { HomeScreenParts::addSun(this, getSzWin().height); }

void HomeQZ2Story::addCharacters() {
    const SizeF win = getSzWin();
    const bool tablet = isTablet();
    struct Figure {
        SkeletonCharacter* character;
        PointF position;
        float rotation;
    };
    // Each figure has its position and its tilt in degrees. The first stands higher on a tablet,
    // 240 against 200 for a height of 1000. The second goes slightly below the bottom edge on
    // other devices, to -10 for that height.
    const Figure figures[] = {
        {TikTokHome::create(), PointF(1.5f * win.width / 5, (tablet ? 1.2f * win.height : win.height) / 5), -20.0f},
        {RivuzidiHome::create(), PointF(3.5f * win.width / 5, tablet ? win.height / 12 : -win.height / 100), 10.0f},
    };
    for (const Figure& figure : figures) {
        if (figure.character == nullptr) continue;
        // Figures answer false from their set-up (Rivuzidi's does); it is no failure.
        figure.character->initCharacter();
        figure.character->setPosition(figure.position);
        SceneNode* root = figure.character->getRootNode();
        root->setRotation(figure.rotation);
        addChild(root, 10);
        // Has to come before the factor 2.5 below, which multiplies the scale the node has by
        // then. In the other order the adjustment could overwrite the enlargement.
        figure.character->adjustScaleFor(kPlayContext);
        if (SkeletonAnimator* node = figure.character->getCharacterNode()) {
            node->setScale(node->getScaleX() * 2.5f, node->getScaleY() * 2.5f);
        }
        figure.character->onReleaseReferences();
    }
}

// ---- fade-in

void HomeQZ2Story::updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(IconWithText* button,
                                                                            float labelOpacity, float iconOpacity) {
    // The two opacities are the values the button should end up with. The shared duration is 0
    // when no fade-in is running.
    HomeScreenParts::fadeIn(button, fadeInDuration, labelOpacity, iconOpacity);
}

void HomeQZ2Story::updateOpacityIfRequiredForWithOpacity(SceneNode* node, float opacity) {
    HomeScreenParts::fadeIn(node, fadeInDuration, opacity);
}

// ---- a learner chosen elsewhere

void HomeQZ2Story::studentSelected(StudentModel* student) {
    // A null learner is ignored and leaves the current session alone. Whether a filter was pushed
    // isn't needed here, unlike in addDefaultLearner.
    if (student != nullptr) logInAndFilter(student);
}

// Starts no session of its own: the filter is built with the isNewStudent_ left by the last login.
void HomeQZ2Story::onAfterStudentSelected() { pushSkillFilter(); }

bool HomeQZ2Story::logInAndFilter(StudentModel* learner) {
    Session::getSharedInstance()->beginSessionFor(learner);
    logEvent("Setup", "LoginStudent");
    // Must be set before pushSkillFilter, which builds its scene from this flag and not from the
    // learner.
    isNewStudent_ = learner->getIsNew();
    return pushSkillFilter();
}

bool HomeQZ2Story::pushSkillFilter() {
    Scene* skillFilter = ScreenNeighbours::buildSkillFilterScene(isNewStudent_);
    if (skillFilter != nullptr) SceneDirector::getInstance()->pushScene(skillFilter);
    // False tells addDefaultLearner's caller that nothing covers the home, so it has to build the
    // screen at once.
    return skillFilter != nullptr;
}
