/*
 * Runs the home screen: it puts up the backgrounds, two running heroes, the welcome line, the mode
 * icons and the links to reports, privacy policy and settings. The screen is built on each entry,
 * through onEnter and onAfterSettingsRefreshed, and the heroes and touch listeners are let go in
 * onExit. Taps end in push(), which stacks the next scene on top of the home, in some cases after
 * a parental gate. The fade-in time lies in one variable shared by the home layers; scene(bool)
 * sets it before the icons are built and a timer clears it.
 */
#include "multiplayer/HomeMultiplayer.h"

#include <cmath>
#include <exception>

#include "app/AppConfiguration.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/SourceAppDetails.h"
#include "app/StudentUtils.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "board/PindroScene.h"
#include "characters/CharacterContext.h"
#include "characters/heroes/Doze.h"
#include "characters/heroes/Zodoz.h"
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
#include "engine/actions/Actions.h"
#include "levels/story/StoryController.h"
#include "multiplayer/transports/MultiPeerHelper.h"
#include "screens/ScreenNeighbours.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "screens/home/HomeScreenParts.h"
#include "screens/learners/SelectUserLayer.h"
#include "screens/settings/ButtonsPanelScene.h"
#include "screens/web/PrivacyPolicyLayer.h"
#include "services/EventTracker.h"
#include "services/ServerSettings.h"
#include "services/analytics/Listener.h"
#include "ui/FontUtil.h"
#include "ui/actions/TessavonFadeTo.h"
#include "ui/widgets/IconWithText.h"

namespace {
const char* const kHomeBackground = "Assets/image/tessavon/login/backgrounds/home_bg.png";
const char* const kPlayBackground = "Assets/image/tessavon/login/backgrounds/play_bg.png";
const char* const kModeIconFormat = "Assets/image/tessavon/login/controls/%s.png";
const char* const kHomeMusic = "Assets/audio/music/background/Intro.aac";
const ColorRgb kWelcomeColor(126, 216, 98);
// The length limit handed to getDisplayStudentName for the welcome line.
const int kWelcomeNameLength = 11;

// Seconds over which icons fade in, 0 for none. It belongs to the file and not to a layer:
// scene(bool) overwrites it for whichever home is entered next, and resetFadeInDuration puts it
// back to 0.
float fadeInDuration = 0.0f;

TessavonUtil* util() { return TessavonUtil::getSharedInstance(); }
EventTracker* tracker() { return EventTracker::defaultTracker(); }
bool isTablet() { return util()->isTablet(); }

// The label is always null here; just a category and an action are recorded.
void logEvent(const char* category, const char* action) {
    tracker()->logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString::create(category),
                                                                BoxedString::create(action), nullptr);
}

void logScreen(const char* name) {
    tracker()->logMoveToStageWithInfoWithParameters(BoxedString::create(name), nullptr, nullptr);
}

// Ignores null, so the callers can hand over the result of a scene builder without checking it.
// The home stays on the stack below the new scene.
void push(Scene* scene) {
    if (scene != nullptr) SceneDirector::getInstance()->pushScene(scene);
}

// Fades a node between full and half opacity for ever, 3 s each way.
void breathe(SceneNode* node) {
    node->runAction(ForeverStep::create(
        SequenceStep::create({TessavonFadeTo::create(3.0f, 0.5f), TessavonFadeTo::create(3.0f, 1.0f)})));
}

// One hero's run across the home: where it moves and what it plays on the way.
class HeroRun {
public:
    // A builder: each call appends one step and returns the same object, so a run reads as a chain
    // in the order it plays. Nothing happens to the hero while the chain is built; the steps act
    // when the sequence runs.
    explicit HeroRun(SkeletonCharacter* hero) : hero_(hero) {}

    // The target is an absolute position, not a distance. With 0 seconds the hero is placed there
    // at once, which the runs use to start just outside the screen.
    HeroRun& move(float seconds, float x, float y) {
        steps_.push_back(MoveToStep::create(seconds, PointF(x, y)));
        return *this;
    }
    HeroRun& wait(float seconds) {
        steps_.push_back(DelayStep::create(seconds));
        return *this;
    }
    // The state changes when the sequence reaches this step. Calling setState directly would
    // change it while the chain is still being put together.
    HeroRun& state(int state) { return call([](SkeletonCharacter* h, int s) { h->setState(s); }, state); }
    HeroRun& loop(const char* name) { return play(name, true); }
    HeroRun& once(const char* name) { return play(name, false); }
    // Copies the name into a string, as the step runs long after the pointer was passed in.
    HeroRun& stop(const char* name) {
        SkeletonCharacter* hero = hero_;
        const std::string animation(name);
        steps_.push_back(CallStep::create([hero, animation] { hero->stopAnimation(animation); }));
        return *this;
    }
    HeroRun& reset() { return call([](SkeletonCharacter* h, int) { h->resetCharacter(); }, 0); }
    HeroRun& stopIdle() { return call([](SkeletonCharacter* h, int) { h->stopIdleAnimations(); }, 0); }
    // The flag travels as 1 or 0 because call() carries a single int for its function.
    HeroRun& flip(bool on) { return call([](SkeletonCharacter* h, int f) { h->setFlipX(f != 0); }, on ? 1 : 0); }

    // Wraps the collected steps into one sequence, to be called last in the chain.
    ActionStep* build() const { return SequenceStep::create(steps_); }

private:
    HeroRun& play(const char* name, bool looped) {
        // The step captures the hero and not `this`: the HeroRun is a temporary that is gone by
        // the time the step plays.
        SkeletonCharacter* hero = hero_;
        const std::string animation(name);
        steps_.push_back(CallStep::create([hero, animation, looped] { hero->playAnimationLoop(animation, looped); }));
        return *this;
    }
    // Takes a plain function pointer, so the lambdas passed in cannot capture anything; whatever
    // they need has to go through `value`.
    HeroRun& call(void (*what)(SkeletonCharacter*, int), int value) {
        SkeletonCharacter* hero = hero_;
        steps_.push_back(CallStep::create([hero, what, value] { what(hero, value); }));
        return *this;
    }

    // The hero outlives its runs: the home stops them before it lets go of it.
    SkeletonCharacter* hero_;
    // Plain pointers in playing order. The builder takes no ownership, which is why build() closes
    // the same expression that adds the steps.
    std::vector<ActionStep*> steps_;
};
}  // namespace

HomeMultiplayer* HomeMultiplayer::create() { return makeAutoreleased<HomeMultiplayer>(); }

Scene* HomeMultiplayer::scene() { return scene(false); }

Scene* HomeMultiplayer::scene(bool fadeIn) {
    Scene* scene = Scene::create();
    // Has to be set before the layer enters, since the icons read it while onEnter builds them.
    // Passing false also clears a value left by an earlier home.
    fadeInDuration = fadeIn ? kFadeInSeconds : 0.0f;
    HomeMultiplayer* layer = create();
    // Without a layer the caller still gets a scene, just an empty one.
    if (layer == nullptr) return scene;
    layer->setTag(kHomeTag);
    layer->setName(kHomeName);
    scene->addChild(layer, 1);
    // Tells the next onEnter to start the timer that ends the fade-in.
    layer->fadeInPending_ = true;
    return scene;
}

float HomeMultiplayer::getFadeInDuration() { return fadeInDuration; }

// Covers a layer that is destroyed without having left the stage; after a normal exit the heroes
// are already null and nothing is done twice.
HomeMultiplayer::~HomeMultiplayer() {
    CLSLOG("+++ destroy");
    releaseHeroes();
}

// Builds nothing itself: the contents depend on the learner and the settings, so they wait for
// onEnter.
bool HomeMultiplayer::init() { return TessavonLayerBase::init(); }

// The time argument is not used; the duration goes to 0 and icons added later appear without a
// fade.
void HomeMultiplayer::resetFadeInDuration(float) { fadeInDuration = 0.0f; }

void HomeMultiplayer::setDoze(Doze* doze) { assignRetained(doze_, doze); }

void HomeMultiplayer::setDoze2(Zodoz* doze) { assignRetained(doze2_, doze); }

// Stops and drops both heroes. Their endless runs hold plain pointers to them, so the actions have
// to end before the reference goes. A second call finds null pointers and does nothing.
void HomeMultiplayer::releaseHeroes() {
    for (SkeletonCharacter* hero : {static_cast<SkeletonCharacter*>(doze_), static_cast<SkeletonCharacter*>(doze2_)}) {
        if (hero == nullptr) continue;
        hero->stopAllActions();
        hero->onBeforeExit();
    }
    setDoze(nullptr);
    setDoze2(nullptr);
}

void HomeMultiplayer::onEnter() {
    TessavonLayerBase::onEnter();
    // The layer's exit drops its timers: the reset waits for the next entry.
    if (fadeInPending_) {
        // The flag is cleared when the timer fires and not when it is set up. If the layer exits
        // earlier, the flag is still true and the next entry schedules the reset again. The delay
        // equals the fade time, so the icons have finished fading by then.
        scheduleOnce(
            [this](float) {
                fadeInPending_ = false;
                resetFadeInDuration(0.0f);
            },
            kFadeInSeconds, "resetFadeInDuration");
    }
    CLSLOG("############HOMEENTERE###############");
    ServerSettings::sharedInstance()->onSettingsRefreshed();
    // Called directly, so the screen is built during the entry and does not wait for an answer
    // from the server. The argument is ignored.
    onAfterSettingsRefreshed(nullptr);
}

void HomeMultiplayer::onExit() {
    TessavonLayerBase::onExit();
    releaseHeroes();
    // Touches come back on in onAfterSettingsRefreshed at the next entry.
    setUserInteractionEnabled(false);
    SceneDirector::getInstance()->getEventDispatcher()->removeListenersForNode(this, true);
}

void HomeMultiplayer::onAfterSettingsRefreshed(RefCounted*) {
    CLSLOG("onAfterSettingsRefreshed: Called in the callback");
    // This looks at the session as it is on entry. The default learner is made further down, so an
    // entry that starts with nobody logged in passes this by.
    if (Session::getSharedInstance()->isStudentLoggedIn()) MultiPeerHelper::sharedInstance()->doInitializationActivities();
    CLSLOG("############Settings loaded now showing the home screen###############");
    logScreen("Home");

    const SizeF win = getSzWin();
    setupBackgroundMode(BoxedString::create(getLocaleFileName(kHomeBackground)), 2);
    if (Sprite* background = getBackground()) breathe(background);
    if (Sprite* playBackground = Sprite::create(kPlayBackground)) {
        setPlaybg(playBackground);
        // Added at scale zero, so it is in place at the centre but cannot be seen until something
        // scales it up.
        playBackground->setScale(0.0f);
        playBackground->setPosition(win.width / 2, win.height / 2);
        addChild(playBackground, 1);
    }
    buildMultiplayerDozeAnimations();
    CLSLOG("Done with doze animations!");
    addOurAppsButton();
    // Has to come before the welcome line: it may create and log in the first learner, whom the
    // line then greets instead of asking for one.
    addDefaultLearnerIfNone();

    addWelcomeLabelOrPromptNewUser();
    setUserInteractionEnabled(true);
    CLSLOG("Adding buttons!");
    // The position of the player icon serves as the reference for the three items below: reports
    // take its height on the screen, and the privacy link and the settings icon are also placed
    // from it.
    const PointF reference = addSelectPlayerImage();
    addModeButtons();
    addReportsImageWithReference(reference);
    playBackgroundMusic(BoxedString::create(kHomeMusic));
    addPrivacyPolicyLink(reference);
    // Comes after the privacy link because it looks that label up and stands on top of it.
    addSetting(reference);
    addLights();
    NotificationHub::getInstance()->post("UserIdentifiedByEmail");
    CLSLOG("Done with the onEnter!!@#");
    // Last, because it may push a game scene, and the home underneath should be complete when that
    // scene is left.
    startSourceAppModeIfAny();
}

void HomeMultiplayer::addDefaultLearnerIfNone() {
    StudentModel* learner = nullptr;
    // A learner store that fails (one kept in memory after a damaged
    // database) leaves the home without a learner rather than half entered.
    try {
        StudentFacade* learners = FacadeFactory::getSharedStudentFacadeInstance();
        // Acts on an empty store alone; a single existing learner, logged in or not, is enough to
        // leave things as they are.
        if (learners->countAllStudents() != 0) return;
        GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G1"));
        // If the grade G1 is not found, the learner is still made, with the grade id 0.
        learner = learners->findOrCreateStudentAndGrade(NSLocalizedString2("learner"),
                                                        grade != nullptr ? grade->entityIdValue() : 0);
    } catch (const std::exception& error) {
        CLSLOG("The default learner could not be made: %s", error.what());
        return;
    }
    if (learner == nullptr) {
        CLSLOG("The default learner could not be made");
        return;
    }
    // The configuration is brought up to date first, as studentSelected starts the session and
    // already pushes the next scene.
    StudentUtils::updateAppConfigurationForNewStudent(1, learner);
    // Pushes the skill filter scene while the home is still being built; the rest of
    // onAfterSettingsRefreshed carries on underneath it.
    studentSelected(learner);
    CLSLOG("%s", "Added default user - learner!");
}

// Does nothing unless the app was given details of a source app; otherwise their game mode starts
// without a tap.
void HomeMultiplayer::startSourceAppModeIfAny() {
    auto* configuration = tessavon::configuration::AppConfiguration::getInstance();
    if (!configuration->isSourceAppDetailAvailable()) return;
    tessavon::configuration::SourceAppDetails* details = configuration->getSourceAppDetails();
    if (details != nullptr) startSourceAppMode(details->getGameMode());
}

void HomeMultiplayer::startSourceAppMode(tessavon::configuration::SourceAppGameMode mode) {
    switch (mode) {
        case tessavon::configuration::SPLIT_SCREEN_MODE:
            splitScreenMode();
            break;
        case tessavon::configuration::NEAR_BY_MODE:
            actualStartMultiplayerNearbyMode();
            break;
        // Any mode other than the two above, including one added later, starts practice.
        default:
            practiceMode();
            break;
    }
}

// ---- heroes

void HomeMultiplayer::buildMultiplayerDozeAnimations() {
    // Creates both heroes, parks them off screen and gives each an endless cycle of runs. The two
    // cycles are written separately but timed to match, so a changed time in one needs the same
    // change in the other.
    const SizeF win = getSzWin();
    const float W = win.width;
    const float H = win.height;
    // y0 is the running line and y1 the top of a jump: on a screen 1000 high they are 400 and 600.
    const float y0 = H / 2.5f;
    const float y1 = 1.5f * y0;
    Doze* first = Doze::create();
    Zodoz* second = Zodoz::create();
    // The members have to hold the heroes before the runs are built, since the steps keep plain
    // pointers that must last until releaseHeroes.
    setDoze(first);
    setDoze2(second);
    for (SkeletonCharacter* hero : {static_cast<SkeletonCharacter*>(first), static_cast<SkeletonCharacter*>(second)}) {
        hero->initCharacter(1);
        // Well outside the left edge, so neither hero shows before the first step of its run
        // places it.
        hero->setPosition(PointF(-2 * W / 3, H / 2));
        addChild(hero->getRootNode(), 9);
        hero->adjustScaleFor(kPlayContext);
        if (SkeletonAnimator* node = hero->getCharacterNode()) {
            // Multiplies the scale the node has at this point, so it belongs after adjustScaleFor.
            node->setScale(node->getScaleX() * 1.5f, node->getScaleY() * 1.5f);
        }
    }
    // The second hero enters from the right and runs left, so being flipped is its resting state;
    // its tumble has to return to it.
    second->setFlipX(true);

    // The two run as mirror images: Tumble 4 s, Jump and Dash 2.9 s each.
    ActionStep* firstJump = HeroRun(first)
                                .move(0, -W / 10, y0).state(1).loop("run_cycle4").move(1, W / 4, y0)
                                .stop("run_cycle4").reset().once("jump3a").wait(0.2f)
                                .move(0.3f, W / 2, y1).move(0.3f, 3 * W / 4, y0).wait(0.1f)
                                .state(4).loop("run_cycle4").move(1, 11 * W / 10, y0).stop("run_cycle4")
                                .build();
    // One sweep across in 2.9 s with a change of pace. The first half of the width takes 1.5 s,
    // about a third of the width per second; from the switch to state 4, 0.7 of the width takes
    // 1.4 s, half the width per second.
    ActionStep* firstDash = HeroRun(first)
                                .move(0, -W / 10, y0).state(1).loop("run_cycle4").move(1.5f, 2 * W / 5, y0)
                                .state(4).move(1.4f, 11 * W / 10, y0).stop("run_cycle4")
                                .build();
    // A function and not a finished action, because the cycle uses the tumble twice and an action
    // keeps its own progress, so each place needs its own object.
    auto firstTumble = [&] {
        // Adds up to 4 s: 1 s running in, 0.5 s thrown back, 1.5 s lying there and 1 s running off
        // the way it came. The flip faces it back to the left edge and is undone at the end, ready
        // for the next run.
        return HeroRun(first)
            .move(0, -W / 10, y0).state(1).loop("run_cycle4").move(1, 2 * W / 5, y0)
            .stop("run_cycle4").reset().state(3).stopIdle().once("damaged_eye_rolling")
            .move(0.5f, W / 4, y0).wait(1.5f)
            .reset().state(1).flip(true).loop("run_cycle4").move(1, -W / 10, y0).stop("run_cycle4").flip(false)
            .build();
    };
    // Each x is W minus the first hero's x at the same moment: W/4 becomes 3W/4 and -W/10 becomes
    // 11W/10. Both are at W/2 and y1 at the same time, 1.5 s into the jump.
    ActionStep* secondJump = HeroRun(second)
                                 .move(0, 11 * W / 10, y0).state(1).loop("run_cycle4").move(1, 3 * W / 4, y0)
                                 .stop("run_cycle4").reset().once("jump3a").wait(0.2f)
                                 .move(0.3f, W / 2, y1).move(0.3f, W / 4, y0).wait(0.1f)
                                 .state(4).loop("run_cycle4").move(1, -W / 10, y0).stop("run_cycle4")
                                 .build();
    // The turning point 2W/5 of the first hero is 3W/5 here; the times are the same.
    ActionStep* secondDash = HeroRun(second)
                                 .move(0, 11 * W / 10, y0).state(1).loop("run_cycle4").move(1.5f, 3 * W / 5, y0)
                                 .state(4).move(1.4f, -W / 10, y0).stop("run_cycle4")
                                 .build();
    // The heroes run towards each other and stop at 2W/5 and W/2, a tenth of the width apart, then
    // are thrown back to W/4 and 3W/4. The flips are the reverse of the first hero's, since this
    // one rests flipped.
    auto secondTumble = [&] {
        return HeroRun(second)
            .move(0, 11 * W / 10, y0).state(1).loop("run_cycle4").move(1, W / 2, y0)
            .stop("run_cycle4").reset().state(3).stopIdle().once("damaged_eye_rolling")
            .move(0.5f, 3 * W / 4, y0).wait(1.5f)
            .reset().state(1).flip(false).loop("run_cycle4").move(1, 11 * W / 10, y0).stop("run_cycle4").flip(true)
            .build();
    };
    // Both cycles last 4 + 2.9 + 4 + 2.9 = 13.8 s. Nothing else keeps the heroes in step, so a
    // difference in length would grow with each round.
    first->runAction(ForeverStep::create(SequenceStep::create({firstTumble(), firstJump, firstTumble(), firstDash})));
    second->runAction(
        ForeverStep::create(SequenceStep::create({secondTumble(), secondJump, secondTumble(), secondDash})));
}

// ---- welcome line and learner choice

void HomeMultiplayer::addWelcomeLabelOrPromptNewUser() {
    // Looks up the learner of the session. Nobody logged in, an id that is no longer stored or
    // another type of entity all come out as null.
    auto* student = dynamic_cast<StudentModel*>(FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(
        Session::getSharedInstance()->getLoggedInStudentId()));
    if (student == nullptr) {
        // The boxed 0 makes selectUserPopup play its sound; without a learner the chooser replaces
        // the welcome line.
        selectUserPopup(BoxedInteger::create(0));
        return;
    }
    CLSLOG("Adding the existing student to the home page");
    const SizeF win = getSzWin();
    BoxedString* name = util()->getDisplayStudentName(student->getFirstname(), kWelcomeNameLength);
    // The translated text is used as a format, so a translation has to keep exactly one %s for the
    // name.
    const std::string format = getLocaleText("Welcome %s");
    BoxedString* text = BoxedString::format(format.c_str(), name != nullptr ? name->cText() : "");
    TextLabel* label = TextLabel::create(text->text(), FontUtil::pixelFontName()->text(),
                                         static_cast<float>(FontUtil::largerFontSize()));
    label->setColor(kWelcomeColor);
    label->enableShadow(ColorRgba(126, 216, 98, 255), SizeF(0, 0), 10);
    label->setPosition(win.width / 2, 0.9f * win.height);
    // Measured before scaling. A label wider than 70% of the screen is shrunk to that: 1000 points
    // on a screen of 1000 gives the scale 0.7. A narrower one keeps its size.
    const float width = label->getContentSize().width;
    if (width > 0.7f * win.width) label->setScale(0.7f * win.width / width);
    addChild(label, 2);
    breathe(label);
}

// Returns the icon's position, from which the other items around the edge are laid out.
PointF HomeMultiplayer::addSelectPlayerImage() {
    const SizeF win = getSzWin();
    IconWithText* icon = IconWithText::create();
    icon->init2(BoxedString::create(""), FontUtil::buttonFont(), static_cast<float>(util()->unitToFontSize(0.3f)),
                PointF(std::floor(0.9f * win.width), std::floor(0.9f * win.height)), kPlayerIconTag,
                TessavonColor::blackColor(), BoxedString::create("switch_user"), BoxedString::create("%s.png"));
    if (Sprite* sprite = icon->getIconSprite()) {
        const float height = sprite->getContentSize().height;
        // The height wanted on screen: with a height of 768 a tablet gets 96, and a phone with 320
        // gets 53, rounded down from 53.3.
        const float size = std::floor(win.height / (isTablet() ? 8.0f : 6.0f));
        // An image without a height would mean a division by zero, so the icon then keeps its own
        // scale.
        if (height > 0) icon->updateIconScaleAndLabelScale(size / height, computeLabelScale(icon));
    }
    icon->addToParentZ(this, 2);
    icon->setTouchSelectorTarget(this);
    icon->setTouchToggleSelector(selector_object(HomeMultiplayer::selectUserPopupIsTouchStarted));
    // 180/255 is about 0.71 for the label; the icon ends fully opaque.
    updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(icon, 180.0f / 255.0f, 1.0f);
    return icon->position();
}

void HomeMultiplayer::selectUserPopupIsTouchStarted(RefCounted* sender) {
    // The icon reports more than one phase of a touch to this method; acting on the start alone
    // keeps a tap from opening the chooser twice.
    if (IconWithText::isTouchStarted(sender)) selectUserPopup(BoxedInteger::create(0));
}

void HomeMultiplayer::selectUserPopup(RefCounted* sender) {
    auto* value = dynamic_cast<BoxedInteger*>(sender);
    // A boxed 0 asks for the sound. Null or any other object opens the chooser silently.
    if (value != nullptr && value->getValue() == 0) util()->playBleep();
    push(SelectUserLayer::sceneExceptStudentAndTitleCanDeleteStudents(this, nullptr, NSLocalizedString2("Change Learner"),
                                                                      true));
}

// The session has to begin before the skill filter scene is built, so that the scene finds this
// learner as the current one. Null changes nothing.
void HomeMultiplayer::studentSelected(StudentModel* student) {
    if (student == nullptr) return;
    Session::getSharedInstance()->beginSessionFor(student);
    logEvent("Setup", "LoginStudent");
    push(ScreenNeighbours::buildLoginSkillFilterScene(this));
}

// ---- mode icons

void HomeMultiplayer::addModeButtons() { addMultiplayerAppModeIcons(); }

void HomeMultiplayer::addMultiplayerAppModeIcons() {
    const float height = getSzWin().height;
    // Negative, so the label stands below the icon: -100 on a tablet 900 high, and a seventh of
    // the height on a phone.
    const float offset = -height / (isTablet() ? 9.0f : 7.0f);
    RefArray* icons = RefArray::create();
    icons->append(createIcon("Vs Computer", kVsComputerTag, "multiplayer_vs_computer", offset,
                             selector_void(HomeMultiplayer::practiceMode)));
    // Two players need a large screen, so a phone gets one icon in the middle and a tablet two, at
    // a third and two thirds of the width.
    if (isTablet()) {
        icons->append(createIcon("Split Screen", kSplitScreenTag, "split_screen", offset,
                                 selector_void(HomeMultiplayer::splitScreenMode)));
    }
    layoutButtons(icons);
}

// Makes an icon, sizes it and adds it to the layer, but leaves it at (0, 0); layoutButtons gives
// it its place afterwards.
IconWithText* HomeMultiplayer::createIcon(const std::string& labelKey, int tag, const std::string& iconName,
                                          float labelOffsetY, SelectorVoid selector) {
    IconWithText* icon = IconWithText::create();
    icon->init1(NSLocalizedString2(labelKey), FontUtil::pixelFontName(),
                static_cast<float>(util()->unitToFontSize(0.3f)), PointF(0, 0), tag, TessavonColor::whiteColor(),
                BoxedString::create(iconName), BoxedString::create(kModeIconFormat), PointF(0, labelOffsetY));
    // The empty string means no overlay; it also selects the overload that boxes the name.
    addModeButtonWithIconAndTouchSelectorTag(icon, std::string(), selector, tag);
    return icon;
}

void HomeMultiplayer::addModeButtonWithIconAndTouchSelectorTag(IconWithText* icon, const std::string& overlayFrameName,
                                                               SelectorVoid selector, int tag) {
    addModeButtonWithIconAndTouchSelectorTag(icon, BoxedString::create(overlayFrameName), selector, tag);
}

void HomeMultiplayer::addModeButtonWithIconAndTouchSelectorTag(IconWithText* icon, BoxedString* overlayFrameName,
                                                               SelectorVoid selector, int tag) {
    if (icon == nullptr) return;
    icon->setTag(tag);
    TextLabel* label = icon->getLabel();
    // Read before the icon is rescaled and passed back in, so the resize affects the picture and
    // not the label.
    const float labelScale = label != nullptr ? label->getScale() : 1.0f;
    if (Sprite* sprite = icon->getIconSprite()) {
        const float width = sprite->getContentSize().width;
        // Makes the picture a seventh of the screen wide: on 1400 points that is 200, so an image
        // of 400 gets the scale 0.5.
        if (width > 0) icon->updateIconScaleAndLabelScale(getSzWin().width / 7 / width, labelScale);
        if (overlayFrameName != nullptr && !overlayFrameName->text().empty()) {
            if (Sprite* overlay = Sprite::createWithSpriteFrameName(overlayFrameName->text())) sprite->addChild(overlay);
        }
    }
    icon->addToParentZ(this, 11);
    // Mind the order of the arguments: this call takes the icon first and the label second, the
    // fade call below the label first. Both say 1.0 for the icon and 0.6 for the label.
    icon->updateIconOpacityAndLabelOpacity(1.0f, 0.6f);
    updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(icon, 0.6f, 1.0f);
    icon->setTouchSelectorTarget(this);
    icon->setTouchSelector(selector);
}

// Gives one position per icon, in the order of the list. For two icons on a screen of 1200 x 900
// these are (400, 540) and (800, 540).
std::vector<PointF> HomeMultiplayer::getPositionsForIconCount(long count) {
    const SizeF win = getSzWin();
    const float w = win.width;
    const float h = win.height;
    // The lower row, used from three icons on, sits at half the height on a tablet and a little
    // lower, at two fifths, on a phone.
    const float r = isTablet() ? h / 2 : 2 * h / 5;
    switch (count) {
        case 1:
            return {PointF(w / 2, 3 * h / 5)};
        case 2:
            return {PointF(w / 3, 3 * h / 5), PointF(2 * w / 3, 3 * h / 5)};
        case 3:
            return {PointF(w / 3, 3 * h / 4), PointF(2 * w / 3, 3 * h / 4), PointF(w / 2, r)};
        case 4:
            return {PointF(w / 3, 3 * h / 4), PointF(2 * w / 3, 3 * h / 4), PointF(w / 3, r), PointF(2 * w / 3, r)};
        // No layout exists for zero or more than four icons, so a fifth mode needs a case of its
        // own here.
        default:
            return {};
    }
}

void HomeMultiplayer::layoutButtons(RefArray* icons) {
    if (icons == nullptr) return;
    HomeScreenParts::layoutIcons(icons, getPositionsForIconCount(static_cast<long>(icons->count())));
}

// ---- the modes

void HomeMultiplayer::practiceMode() {
    logEvent("Game", "PracticeMode");
    logScreen("PracticeMode");
    util()->playBleep();
    actualStartPracticeMode();
}

void HomeMultiplayer::actualStartPracticeMode() {
    // The next scene is checked here and not left to push(), because the board inside it may be
    // changed first.
    Scene* next = StoryController::getSharedInstance()->nextSceneSoloPlayerWithoutStory();
    if (next == nullptr) return;
    if (ServerSettings::sharedInstance()->isSummarySkillFilterToBeShownInPractice()) {
        // Set before the scene is pushed, so the board knows it by the time it starts. A scene
        // without a board under this tag is pushed as it is.
        if (auto* board = next->getChildByTagAs<PindroScene>(kLeftGameLayerTag)) board->setShowSkillFilterOnStart(true);
    }
    push(next);
}

void HomeMultiplayer::splitScreenMode() {
    logEvent("Game", "SplitScreenMode");
    logScreen("SplitScreenMode");
    util()->playBleep();
    // If the controller gives no scene, push() drops the null and the home stays up.
    push(StoryController::getSharedInstance()->nextSceneMultiplayerSingleDevice());
}

void HomeMultiplayer::actualStartMultiplayerNearbyMode() {
    util()->playBleep();
    logEvent("NearbyMode", "NearbyModeClearedAgeGate");
    logEvent("Game", "NearbyMode");
    logScreen("NearbyMode");
    push(StoryController::getSharedInstance()->nextSceneMultiplayerMultipleDevicesNearby());
}

void HomeMultiplayer::multiPlayerNearbyMode() {
    // The nearby game starts from the success callback alone; a failed gate is recorded and
    // closed, and the player remains on the home.
    showParentalGate(
        "parentalGateForRateUs",
        [](HomeMultiplayer* home, NumericParentalGateScene* gate) {
            home->onParentGateFinished(gate);
            home->actualStartMultiplayerNearbyMode();
        },
        [](HomeMultiplayer* home, NumericParentalGateScene* gate) {
            logEvent("NearbyMode", "NearbyModeFailedAgeGate");
            home->onParentGateFinished(gate);
        });
}

// Shows the gate over the running scene and calls one of the two functions when it is done. They
// are given the home and the gate as arguments because the callers pass lambdas without captures.
void HomeMultiplayer::showParentalGate(const char* name, GatePassed passed, GateFailed failed) {
    NumericParentalGateScene* gate = ServerSettings::sharedInstance()->buildDefaultParentalGate();
    // Checked before the touches are switched off, so a missing gate leaves the home usable.
    if (gate == nullptr) return;
    // Keeps the icons behind the gate from reacting while it is open.
    setUserInteractionEnabled(false);
    // The callbacks hold the home by reference, so it outlives the gate even if its scene is
    // dropped meanwhile. The gate is captured as a plain pointer, since a counted one held by its
    // own callbacks would keep it alive for ever.
    RefPtr<HomeMultiplayer> self(this);
    gate->setupWithSuccessFailureOnBegin(
        BoxedString::create(name), [self, gate, passed](BoxedString*) { passed(self.get(), gate); },
        [self, gate, failed]() { failed(self.get(), gate); }, [self]() { self->onBeginShowParentalGate(); });
    // Added to the scene and not to this layer, with an order high enough to lie above the home's
    // own children.
    Scene* running = SceneDirector::getInstance()->getRunningScene();
    if (running != nullptr) running->addChild(gate, 10000);
}

// ---- reports

PointF HomeMultiplayer::addReportsImageWithReference(const PointF& reference) {
    const float height = getSzWin().height;
    IconWithText* icon = IconWithText::create();
    // The place is provisional: the final one depends on the drawn size, which is known once the
    // image is loaded.
    icon->init2(BoxedString::create(""), FontUtil::buttonFont(), static_cast<float>(util()->unitToFontSize(0.3f)),
                PointF(0, 0), kReportsIconTag, TessavonColor::blackColor(), BoxedString::create("reports"),
                BoxedString::create("%s.png"));
    Sprite* sprite = icon->getIconSprite();
    if (sprite != nullptr && sprite->getContentSize().height > 0) {
        const SizeF size = sprite->getContentSize();
        // Brings the icon to a seventh of the screen height on a tablet: with a height of 700 and
        // an image of 200 the scale is 100 / 200 = 0.5.
        const float scale = height / (isTablet() ? 7.0f : 5.5f) / size.height;
        TextLabel* label = icon->getLabel();
        const float labelWidth = label != nullptr ? label->getContentSize().width : 0.0f;
        // Fits the label to 60% of the icon's drawn width. An empty label has no width to divide
        // by and gets the scale 1.
        icon->updateIconScaleAndLabelScale(scale, labelWidth > 0 ? 0.6f * size.width * scale / labelWidth : 1.0f);
        // x is two thirds of the drawn width, so an icon 90 wide stands at x = 60 near the left
        // edge, level with the player icon.
        const PointF corner(2.0f / 3.0f * size.width * scale, reference.y);
        icon->updateIconPositionAndLabelPosition(corner, corner);
    }
    icon->updateIconOpacityAndLabelOpacity(0.7f, 0.7f);
    icon->addToParentZ(this, 2);
    icon->setTouchSelectorTarget(this);
    icon->setTouchToggleSelector(selector_object(HomeMultiplayer::showReportsIsTouchStarted));
    updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(icon, 0.7f, 0.7f);
    return icon->position();
}

void HomeMultiplayer::showReportsIsTouchStarted(RefCounted* sender) {
    if (!IconWithText::isTouchStarted(sender)) return;
    logEvent("Parent", "HomeShowReportClicked");
    logScreen("HomeShowReportClicked");
    RefDictionary* properties = getParentSectionProperties();
    NotificationHub::getInstance()->post("RaiseEvent", properties);
    // Gives back the extra reference taken in getParentSectionProperties; the properties must not
    // be used after this.
    properties->release();
    util()->playBleep();
    // The parents' area opens only behind the gate.
    showParentalGate(
        "reports parental section",
        [](HomeMultiplayer* home, NumericParentalGateScene* gate) {
            home->onParentGateFinished(gate);
            push(ScreenNeighbours::buildParentsScene());
        },
        [](HomeMultiplayer* home, NumericParentalGateScene* gate) { home->onParentGateFinished(gate); });
}

// Returns the dictionary with a reference that the caller has to release; without the retain, the
// release in showReportsIsTouchStarted would be one too many.
RefDictionary* HomeMultiplayer::getParentSectionProperties() {
    RefDictionary* properties = tessavon::analytics::Listener::getEventProperties("Parent Section Opened");
    properties->retain();
    return properties;
}

// ---- privacy link

void HomeMultiplayer::addPrivacyPolicyLink(const PointF& reference) {
    const float width = getSzWin().width;
    LocalizationSystem* languages = LocalizationSystem::sharedLocalSystem();
    // The font size depends on the language: 0.19 units as a rule, 0.15 for Russian, Italian and
    // German, 0.14 for French.
    float units = 0.19f;
    if (languages->isLanguageRu() || languages->isLanguageIt() || languages->isLanguageDe()) {
        units = 0.15f;
    } else if (languages->isLanguageFr()) {
        units = 0.14f;
    }
    TextLabel* label = TextLabel::create(getLocaleText("Privacy Policy"), FontUtil::pixelFontName()->text(),
                                         static_cast<float>(util()->unitToFontSize(units)));
    // The tag is how onTouchEnded and addSetting find this label again. The two lambdas hold a
    // plain `this`, which is why onExit removes the listeners.
    HomeScreenParts::addPrivacyLink(
        this, label, reference, width, kPrivacyLinkTag,
        [this](Touch* touch, InputEvent* event) { return onTouchBegan(touch, event); },
        [this](Touch* touch, InputEvent* event) { onTouchEnded(touch, event); });
}

// Decides whether a touch belongs to the link: it has to begin inside the label.
bool HomeMultiplayer::onTouchBegan(Touch* touch, InputEvent* event) {
    return HomeScreenParts::touchIsInsideTarget(touch, event);
}

void HomeMultiplayer::onTouchEnded(Touch*, InputEvent* event) {
    // Opens the policy if the helper accepts the end of the touch as a tap on the label with this
    // tag.
    if (HomeScreenParts::privacyLinkTouchEnded(this, event, kPrivacyLinkTag)) onPrivacyPolicyButtonClicked();
}

void HomeMultiplayer::onPrivacyPolicyButtonClicked() {
    util()->playBleep();
    // The policy opens in the success callback alone; failing the gate just closes it.
    showParentalGate(
        "privacyLink",
        [](HomeMultiplayer* home, NumericParentalGateScene* gate) {
            push(PrivacyPolicyLayer::scene());
            home->onParentGateFinished(gate);
        },
        [](HomeMultiplayer* home, NumericParentalGateScene* gate) { home->onParentGateFinished(gate); });
}

// ---- settings

void HomeMultiplayer::addSetting(const PointF& reference) {
    const float height = getSzWin().height;
    // Null if the privacy link has not been added yet; the icon then sits at the bottom edge
    // instead of above the link.
    SceneNode* privacy = getChildByTag(kPrivacyLinkTag);
    const float y0 = privacy != nullptr ? privacy->getPositionY() : 0.0f;
    const float h0 = privacy != nullptr ? privacy->getContentSize().height : 0.0f;
    IconWithText* icon = IconWithText::create();
    icon->init2(BoxedString::create(""), nullptr, 0, PointF(reference.x, 0), kSettingsIconTag,
                TessavonColor::blackColor(), BoxedString::create("settings"), BoxedString::create("%s.png"));
    if (Sprite* sprite = icon->getIconSprite()) {
        const float iconHeight = sprite->getContentSize().height;
        // A tenth of the height on a tablet and a fifth on a phone, so 64 on a phone 320 high.
        const float size = std::floor(height / (isTablet() ? 10.0f : 5.0f));
        const float scale = iconHeight > 0 ? size / iconHeight : 1.0f;
        icon->updateIconScaleAndLabelScale(scale, computeLabelScale(icon));
        // Stacks the icon on the link: with the link at y = 20 and 30 high and the icon drawn 80
        // high, y is 20 + 30 + 40 = 90.
        icon->setPosition(PointF(reference.x, y0 + h0 + 0.5f * iconHeight * scale));
    }
    icon->addToParentZ(this, 2);
    icon->setTouchSelectorTarget(this);
    icon->setTouchToggleSelector(selector_object(HomeMultiplayer::onSettingsButtonClickedIsTouchStarted));
    updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(icon, 0.0f, 0.8f);
}

void HomeMultiplayer::onSettingsButtonClickedIsTouchStarted(RefCounted* sender) {
    if (!IconWithText::isTouchStarted(sender)) return;
    // Switched off before the panel is built, so a second quick tap cannot push a second panel.
    // onQuitClicked and the next entry of the home switch it on again.
    setUserInteractionEnabled(false);
    util()->playBleep();
    onActualSettingsButtonClicked();
}

void HomeMultiplayer::onActualSettingsButtonClicked() {
    ButtonsPanelScene* panel = ButtonsPanelScene::create();
    if (panel == nullptr) return;
    // Quit and rating are handled in this class, sound, music and hints in the base layer; `this`
    // is the target for them all.
    panel->setupForHome(selector_object(HomeMultiplayer::onQuitClicked), selector_object(TessavonLayerBase::onSoundClicked),
                        selector_object(TessavonLayerBase::onMusicClicked),
                        selector_object(TessavonLayerBase::onHintsClicked),
                        selector_object(HomeMultiplayer::onRateUsClicked), this, kButtonsPanelHomeSettings);
    panel->setTag(kSettingsPanelTag);
    // The panel gets a scene of its own on the stack, so closing it is a pop and not the removal
    // of a child.
    Scene* scene = Scene::create();
    scene->addChild(panel, 1000);
    push(scene);
}

void HomeMultiplayer::onQuitClicked(RefCounted*) {
    util()->playBleep();
    removeButtonsPanel();
    setUserInteractionEnabled(true);
}

void HomeMultiplayer::removeButtonsPanel() {
    SceneDirector* director = SceneDirector::getInstance();
    // Resumes first, so the home does not come back under a paused director.
    director->resume();
    // Pops just when another scene lies below: with a depth of 1 the home itself would go and
    // nothing would be left to run.
    if (director->getStackDepth() >= 2) director->popScene();
}

void HomeMultiplayer::onRateUsClicked(RefCounted*) {
    // The panel's scene goes first, so the dialog is asked for with the home back on top of the
    // stack.
    removeButtonsPanel();
    showStoreDialog(BoxedString::create("RateUsSettingsClicked"), false);
}

// ---- background, light and fade-in

bool HomeMultiplayer::addOurAppsButton() {
    // Adds the home's background node at the lowest order, under the play background. The result
    // is always false, and onAfterSettingsRefreshed does not look at it.
    if (SceneNode* background = ScreenNeighbours::buildHomeBackground()) addChild(background, 0);
    return false;
}

void HomeMultiplayer::addLights() { HomeScreenParts::addSun(this, getSzWin().height); }

void HomeMultiplayer::updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(IconWithText* icon,
                                                                               float labelOpacity,
                                                                               float iconOpacity) {
    // Uses the shared duration at the moment of the call: an icon added after the reset gets 0 and
    // no fade, while the target opacities stay the same.
    HomeScreenParts::fadeIn(icon, fadeInDuration, labelOpacity, iconOpacity);
}

// The same for a plain node, which has one opacity instead of separate ones for label and icon.
void HomeMultiplayer::updateOpacityIfRequiredForWithOpacity(SceneNode* node, float opacity) {
    HomeScreenParts::fadeIn(node, fadeInDuration, opacity);
}
