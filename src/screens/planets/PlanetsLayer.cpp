/*
 * Builds a strip of planets and video thumbnails when the layer is entered and takes it down on
 * exit. onEnter works out the learner's current world, then addPlanets lays out the icons and
 * centres that world's planet. After that the strip's listeners take over: scrolling goes to
 * sliderPositionUpdated, which resizes the icons, and a short touch goes to sliderClicked, which
 * leads to a dialog, the next scene or a video. A planet's index ties its icon, thumbnail and
 * video together, so the order of the array must not change while the strip is up.
 */
#include "screens/planets/PlanetsLayer.h"

#include <algorithm>
#include <cmath>

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/models/SceneModel.h"
#include "data/models/StudentSceneModel.h"
#include "data/models/WorldModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "levels/AsciiLetters.h"
#include "levels/story/VideoScene.h"
#include "screens/ScreenNeighbours.h"
#include "screens/planets/EntityWithBounds.h"
#include "screens/planets/Planet.h"
#include "screens/planets/PlanetsBuilder.h"
#include "services/EventTracker.h"
#include "services/ServerSettings.h"
#include "services/analytics/Listener.h"
#include "ui/FontUtil.h"
#include "ui/popup/Popup.h"
#include "ui/widgets/IconWithText.h"

namespace {
const char* const kBackground = "Assets/image/activities/math/pindromenu/planets/background.png";
const char* const kPlanetImages = "Assets/image/activities/math/pindromenu/planets/%s.png";
const char* const kThumbnailImages = "Assets/image/tessavon/video-thumbnails/%s.png";
const char* const kMapMusic = "Assets/audio/music/map/MarimbaMapFinal.aac";
const ColorRgb kDimmed(50, 50, 50);

// Reaches the listeners of the notification hub only; callers report to the EventTracker
// separately.
void postRaiseEvent(const std::string& name) {
    NotificationHub::getInstance()->post("RaiseEvent", tessavon::analytics::Listener::getEventProperties(name));
}

// Shown at 1.3 times at the centre, shrinking with the distance to 0.5.
float scaleForDistance(float distance, float halfWidth) {
    // Half the window is the unit: on a window 1000 wide, 250 from the centre gives 1.3 - 250 /
    // 500 = 0.8, while 500 away gives 0.3, which is raised to 0.5.
    return std::max(1.3f - std::fabs(distance) / halfWidth, 0.5f);
}
}  // namespace

const std::map<int, std::string>& PlanetsLayer::sceneNamesMap() {
    static const std::map<int, std::string> names = {
        {0, "ZavoCaptureScene"}, {1, "MonsterWorldEndScene"}, {2, "MagicWorldEndScene"}, {3, "FireWorldEndScene"}};
    return names;
}

// A scene comes back even if the layer could not be made; a null name becomes an empty one.
Scene* PlanetsLayer::scene(BoxedString* name) {
    Scene* scene = Scene::create();
    if (PlanetsLayer* layer = create()) {
        layer->setTag(kLayerTag);
        layer->setName(name != nullptr ? name->text() : std::string());
        scene->addChild(layer);
    }
    return scene;
}

PlanetsLayer* PlanetsLayer::create() { return makeAutoreleased<PlanetsLayer>(); }

// Lets go of the same two objects as onExit, for a layer that still holds them when it is
// destroyed.
PlanetsLayer::~PlanetsLayer() {
    assignRetained(strip_, static_cast<ScrollView*>(nullptr));
    setPlanets(nullptr);
}

bool PlanetsLayer::init() { return TessavonLayerBase::init(); }

void PlanetsLayer::setPlanets(RefArray* planets) { assignRetained(planets_, planets); }

int PlanetsLayer::planetsIconContentSize() {
    TessavonUtil* util = TessavonUtil::getSharedInstance();
    return util->pixelToContentSize(util->unitToPixelSize(3));
}

void PlanetsLayer::onEnter() {
    TessavonLayerBase::onEnter();
    CLSLOG("On Enter Planets layer");
    setupBackgroundMode(BoxedString::create(kBackground), 2);
    // Stays in force when nobody is logged in or the record leads to no named world. It is lower
    // case because addPlanets compares it with planet identifiers.
    currentWorld_ = "monster";
    Session* session = Session::getSharedInstance();
    if (session->isStudentLoggedIn()) {
        StudentSceneModel* record = FacadeFactory::getSharedStudentSceneFacadeInstance()->getCurrentSceneFor(
            session->getLoggedInStudentId(), true);
        if (record == nullptr) {
            CLSLOG("Planets Layer: Student Scene is null. To avoid the crash just pop the scene!");
            SceneDirector* director = SceneDirector::getInstance();
            // Pops only when another scene lies beneath. Either way the method ends before
            // addPlanets, so the strip and the planets stay null and the other methods have to
            // test for that.
            if (director->getStackDepth() > 1) director->popScene();
            return;
        }
        SceneModel* sceneModel = record->getScene();
        WorldModel* world = sceneModel != nullptr ? sceneModel->getWorld() : nullptr;
        CLSLOG("studentScene %s", sceneModel != nullptr && sceneModel->getName() ? sceneModel->getName()->cText() : "");
        if (world != nullptr && world->getName() != nullptr) {
            // Lower-cased with the same function PlanetsBuilder uses for identifiers, otherwise
            // the comparison in addPlanets would not match.
            currentWorld_ = lowerAsciiLetters(world->getName()->text());
        }
        CLSLOG("current world %s", currentWorld_.c_str());
    }
    EventTracker::defaultTracker()->logMoveToStageWithInfoWithParameters(BoxedString::create("PlanetsLayer"), nullptr,
                                                                         nullptr);
    postRaiseEvent("PlanetsLayer");
    playBackgroundMusicImmediate(BoxedString::create(kMapMusic), false);
    addPlanets();
    addBackButton();
    setUserInteractionEnabled(true);
}

void PlanetsLayer::addPlanets() {
    CLSLOG("Adding Planets for the layer");
    const SizeF win = getSzWin();
    const float fontSize = static_cast<float>(TessavonUtil::getSharedInstance()->unitToFontSize(0.3125f));
    BoxedString* font = FontUtil::headerFont();
    setPlanets(PlanetsBuilder::getSharedInstance()->buildPlanets());
    const int iconSize = planetsIconContentSize();
    const int count = static_cast<int>(planets_->count());

    ScrollView* strip = ScrollView::create();
    assignRetained(strip_, strip);
    strip->setDirection(ScrollView::Direction::HORIZONTAL);
    strip->setContentSize(SizeF(win.width, 0.8f * win.height));
    // Thumbnail i is centred at (i + 0.5) W and planet i at (i + 1) W, so the last planet stands
    // at count * W and needs half a window after it to reach the middle. With two planets and W =
    // 1000 the container is 2500 wide; at its far left position, -1500, the window shows 1500 to
    // 2500 with the last planet at 2000.
    strip->setInnerContainerSize(SizeF((count + 0.5f) * win.width, 0.8f * win.height));
    strip->setInnerContainerPosition(PointF(0, 0));
    strip->setPosition(0, 0);
    strip->setBackgroundColor(ColorRgb(0, 0, 0));
    strip->setBounceEnabled(true);
    strip->setTouchEnabled(true);
    strip->setScrollBarEnabled(false);
    // The farthest a finger may end from where it began and still tap: 20 on a window 1000 wide. A
    // move of (12, 16) is exactly 20 long and counts as a tap; a longer one is taken as scrolling.
    const float tapDistance = win.width / 50;
    strip->setTouchListener([this, tapDistance](ScrollView* view, ScrollView::TouchEventType type) {
        if (type != ScrollView::TouchEventType::ENDED) return;
        const PointF end = view->getTouchEndPosition();
        const PointF begin = view->getTouchBeganPosition();
        if (std::hypot(end.x - begin.x, end.y - begin.y) <= tapDistance) sliderClicked(end);
    });
    // Like the touch listener, this one captures the layer, so both must be removed before the
    // layer goes away.
    strip->setScrollListener(
        [this](ScrollView* view, ScrollView::EventType) { sliderPositionUpdated(view->getInnerContainerPosition()); });
    addChild(strip, kStripZ);

    Planet* current = nullptr;
    for (int i = 0; i < count; ++i) {
        auto* planet = planets_->atAs<Planet>(static_cast<std::size_t>(i));
        if (planet == nullptr) continue;
        IconWithText* thumbnail = IconWithText::create();
        // Image names count from 1 while indexes count from 0, so planet 0 gets "thumbnail-1".
        thumbnail->init1(BoxedString::create(""), font, fontSize, PointF((i + 0.5f) * win.width, win.height / 2), i,
                         planet->getColor(), BoxedString::format("thumbnail-%d", i + 1),
                         BoxedString::create(kThumbnailImages), PointF(0, 0));
        thumbnail->setTag(kThumbnailTagBase + i);
        thumbnail->addToParentZ(strip, 2);
        if (Sprite* sprite = thumbnail->getIconSprite()) {
            const float height = sprite->getContentSize().height;
            // Brings images of different sizes to one height, the window's divided by 3.5: on a
            // window 700 high an image 400 high gets 200 / 400 = 0.5. The test keeps an image
            // without height from causing a division by zero.
            if (height > 0) thumbnail->updateIconScaleAndLabelScale(win.height / 3.5f / height, 0.0f);
        }

        IconWithText* icon = IconWithText::create();
        const std::string identifier = planet->getIdentifier() != nullptr ? planet->getIdentifier()->text() : "";
        icon->init1(NSLocalizedString2(planet->getName()), font, fontSize, PointF((i + 1.0f) * win.width, win.height / 2),
                    i, planet->getColor(), BoxedString::format("%s-planet%s", identifier.c_str(), ""),
                    BoxedString::create(kPlanetImages), PointF(0, -static_cast<float>(iconSize / 2)));
        // Must come before reduceOpacity, which finds the icon through the planet.
        planet->setIconWithText(icon);
        if (Sprite* sprite = icon->getIconSprite()) {
            const float height = sprite->getContentSize().height;
            if (height > 0) icon->updateIconScaleAndLabelScale(win.height / 3.5f / height, 1.0f);
        }
        if (!planet->getStarted()) reduceOpacity(planet, thumbnail);
        icon->addToParentZ(strip, 2);
        icon->setArgument(planet);
        EntityWithBounds* bounds = EntityWithBounds::create(planet->getName());
        // Done once the icon has its scale and its place on the strip, because the bounds are not
        // measured again.
        bounds->initializePositionAndSprite(icon->getPosition(), icon->getIconSprite());
        planet->setEntityWithBounds(bounds);
        if (identifier == currentWorld_) current = planet;
    }
    if (current != nullptr && current->getIconWithText() != nullptr) {
        CLSLOG("Current planet screen %s", current->getName()->cText());
        // Shifts the container so that the icon falls on the middle of the window: planet 0 at
        // 1000 on a window 1000 wide needs 500 - 1000 = -500.
        strip->setInnerContainerPosition(PointF(win.width / 2 - current->getIconWithText()->position().x, 0));
        const PointF at = strip->getInnerContainerPosition();
        CLSLOG("%f %f", at.x, at.y);
    }
    // Gives the icons their first sizes, also when no planet matched the current world and the
    // strip was not moved.
    sliderPositionUpdated(strip->getInnerContainerPosition());
}

// Null while there is no strip, and for an index whose planet was skipped in addPlanets.
IconWithText* PlanetsLayer::thumbnailAt(int index) const {
    return strip_ != nullptr ? dynamic_cast<IconWithText*>(strip_->getChildByTag(kThumbnailTagBase + index)) : nullptr;
}

// Darkens by tinting both sprites; their opacity is not changed. A missing icon or sprite is
// passed over.
void PlanetsLayer::reduceOpacity(Planet* planet, IconWithText* thumbnail) {
    IconWithText* icon = planet != nullptr ? planet->getIconWithText() : nullptr;
    for (IconWithText* widget : {icon, thumbnail}) {
        Sprite* sprite = widget != nullptr ? widget->getIconSprite() : nullptr;
        if (sprite != nullptr) sprite->setColor(kDimmed);
    }
}

void PlanetsLayer::sliderPositionUpdated(const PointF& innerPosition) {
    if (planets_ == nullptr) return;
    const float halfWidth = getSzWin().width / 2;
    // The strip coordinate now at the middle of the window: with the container at -500 and a
    // window 1000 wide it is 1000, where planet 0 stands.
    const float centre = halfWidth - innerPosition.x;
    for (std::size_t i = 0; i < planets_->count(); ++i) {
        auto* planet = planets_->atAs<Planet>(i);
        IconWithText* icon = planet != nullptr ? planet->getIconWithText() : nullptr;
        EntityWithBounds* bounds = planet != nullptr ? planet->getEntityWithBounds() : nullptr;
        if (icon != nullptr && bounds != nullptr) {
            const RectF& box = bounds->getBounds();
            // Back to the original scale first, so that the factor applies to that and does not
            // build on the one from the previous scroll event.
            icon->scaleDownToOriginalScale();
            // Uses the box stored by addPlanets, which does not change as the icon grows and
            // shrinks.
            icon->scaleUpBy(scaleForDistance(box.origin.x + box.size.width / 2 - centre, halfWidth));
        }
        if (IconWithText* thumbnail = thumbnailAt(static_cast<int>(i))) {
            thumbnail->scaleDownToOriginalScale();
            thumbnail->scaleUpBy(scaleForDistance(thumbnail->position().x - centre, halfWidth));
        }
    }
}

// Handles the first index that is hit and then stops. If a touch hits both the planet and its
// thumbnail, the planet wins; for a planet not started both lead to the same dialog.
void PlanetsLayer::sliderClicked(const PointF& point) {
    if (planets_ == nullptr) return;
    for (std::size_t i = 0; i < planets_->count(); ++i) {
        auto* planet = planets_->atAs<Planet>(i);
        IconWithText* icon = planet != nullptr ? planet->getIconWithText() : nullptr;
        IconWithText* thumbnail = thumbnailAt(static_cast<int>(i));
        const bool onPlanet = icon != nullptr && icon->doesTouchIconAt(point);
        const bool onThumbnail = thumbnail != nullptr && thumbnail->doesTouchIconAt(point);
        // A null entry has neither icon nor thumbnail, so it is skipped here and the planet can be
        // used below without a test.
        if (!onPlanet && !onThumbnail) continue;
        TessavonUtil::getSharedInstance()->playBleep();
        if (!planet->getStarted()) {
            showPlanetInformationDialog(planet);
        } else if (onPlanet) {
            onPlanetClicked(static_cast<int>(i), planet);
        } else {
            onVideoClicked(static_cast<int>(i), planet);
        }
        return;
    }
}

void PlanetsLayer::onPlanetClicked(int, Planet* planet) {
    if (planet == nullptr) return;
    BoxedInteger* learnerId = Session::getSharedInstance()->getLoggedInStudentId();
    if (planet->getIdentifier() != nullptr) currentWorld_ = planet->getIdentifier()->text();
    // Has to come before the next scene is asked for: nextScene is not told which planet was
    // picked, so the choice must already be recorded.
    markPlanetsSceneCompleteForPlanet(learnerId, planet);
    if (Scene* next = ScreenNeighbours::nextScene(false)) SceneDirector::getInstance()->pushScene(next);
}

void PlanetsLayer::markPlanetsSceneCompleteForPlanet(BoxedInteger* learnerId, Planet* planet) {
    FacadeFactory::getSharedStudentSceneFacadeInstance()->markPlanetsSceneCompleteForAndWorld(learnerId,
                                                                                               planet->getName());
}

// The planet's index is the key, so a planet beyond the last key in sceneNamesMap has no video,
// and tapping its thumbnail only logs a line.
void PlanetsLayer::onVideoClicked(int index, Planet*) {
    const auto found = sceneNamesMap().find(index);
    if (found == sceneNamesMap().end()) {
        CLSLOG("No story video leads to the planet %d", index);
        return;
    }
    if (Scene* video = VideoScene::scene(found->second)) SceneDirector::getInstance()->pushScene(video);
}

// Reports the event both ways, to the tracker and to the hub, before it builds the pop-up. The
// planet's title and message are looked up as locale texts here, when the dialog opens.
void PlanetsLayer::showPlanetInformationDialog(Planet* planet) {
    if (planet == nullptr) return;
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        BoxedString::create("PlanetsLayer"), BoxedString::create("OpenLockedPlanetClicked"), nullptr);
    postRaiseEvent("OpenLockedPlanetClicked");
    const SizeF win = getSzWin();
    const std::string font = LocalizationSystem::sharedLocalSystem()->getFontsSupported()
                                 ? std::string("ui-assets/MPLUSRounded1c-ExtraBold.ttf")
                                 : FontUtil::getDefault()->text();
    const float size = ServerSettings::sharedInstance()->isTablet() ? 18.0f : 14.999999f;
    const std::string message = getLocaleText(planet->getMessage());
    // The text gets a box relative to the window, 400 by 200 on one of 1000 by 600, and the
    // finished label is handed to the pop-up.
    TextLabel* label = TextLabel::create(message, font, size, SizeF(win.width / 2.5f, win.height / 3),
                                         TextLabel::HAlign::LEFT, TextLabel::VAlign::CENTER);
    label->setPosition(win.width / 2, win.height / 2 - 25);
    label->setColor(ColorRgb(0, 0, 0));
    label->setName("message");
    UICustom::Popup* popup = UICustom::Popup::create(getLocaleText(planet->getTitle()), message, "", "", nullptr,
                                                     nullptr, label, ColorRgb(178, 216, 216));
    if (popup != nullptr) addChild(popup, kPopupZ);
}

// Also drops a click listener, though addPlanets sets only the touch and scroll ones. Does nothing
// when the strip was never built.
void PlanetsLayer::removeEventHandlersFromSlider() {
    if (strip_ == nullptr) return;
    strip_->setClickListener(nullptr);
    strip_->setTouchListener(nullptr);
    strip_->setScrollListener(nullptr);
}

// The listeners go first, so that taking the strip down cannot call back into the layer. The
// layer's own hold on the strip keeps the pointer valid through removeFromParent and is given up
// only afterwards. onEnter builds a new strip the next time.
void PlanetsLayer::onExit() {
    TessavonLayerBase::onExit();
    removeEventHandlersFromSlider();
    setUserInteractionEnabled(false);
    if (strip_ != nullptr) strip_->removeFromParent();
    currentWorld_.clear();
    assignRetained(strip_, static_cast<ScrollView*>(nullptr));
    setPlanets(nullptr);
}
