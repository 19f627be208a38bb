/*
 * Draws the scenery behind a board: three copies of the world's picture, a row of mountains and
 * two sky strips that drift without end. `node` picks the world and `initForWorld` records its
 * name, the window size and the picture names; `onEnter` then loads the sheets and builds the
 * sprites. The scale worked out from the first picture is shared state that the mountains, skies
 * and lava reuse, so the picture has to be placed before them. `onExit` drops the world and
 * picture names, so the layer needs `initForWorld` again before it is entered another time.
 */
#include "board/background/BackgroundLayer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/CLSLOG.h"
#include "app/Session.h"
#include "characters/effects/EffectSprite.h"
#include "characters/effects/LightEffectNode.h"
#include "data/models/SceneModel.h"
#include "data/models/StudentSceneModel.h"
#include "data/models/WorldModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/GLView.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/Actions.h"

namespace {

constexpr const char* kDefaultWorld = "monster";
constexpr const char* kFirstSky = "sky1.png";
constexpr const char* kSecondSky = "sky2.png";
constexpr const char* kMountains = "mountains.png";
constexpr const char* kLava = "lava.png";
constexpr float kLoopFadeInDelay = 7.0f;
constexpr float kLoopFadeInSeconds = 0.5f;

// The lambda takes an unsigned char because `std::tolower` is undefined for negative values, which
// a plain char may hold.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// For example, "magic", "world-0" and low give
// "Assets/image/tessavon/magic/backgrounds/world-0-androidlow.plist".
std::string sheetPath(const std::string& world, const char* sheet, bool low) {
    return "Assets/image/tessavon/" + world + "/backgrounds/" + sheet + (low ? "-androidlow" : "") + ".plist";
}

// The light effect every piece carries: no normal map, lit by the scene's
// lights of the two background groups.
void addLightEffect(SceneNode* sprite) {
    RefArray* groups = RefArray::createWith({BoxedString::create("g1"), BoxedString::create("g-glow")});
    sprite->addChild(effect::LightEffectNode::createWithGroupsSpecularColorShininess(
        nullptr, groups, Color4F(1.0f, 1.0f, 1.0f, 1.0f), 0.5f, true));
}

// Returns null when the sprite cannot be made from that frame name, so a caller has to check
// before placing it.
effect::EffectSprite* piece(const std::string& frameName, float scaleX, float scaleY) {
    effect::EffectSprite* sprite = effect::EffectSprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr) return nullptr;
    sprite->setScale(scaleX, scaleY);
    addLightEffect(sprite);
    return sprite;
}

// Follows learner, scene record, scene, world and name, and falls back to the default world at the
// first missing link. The name is lowered because it becomes part of the sheet path and the
// picture's frame name: "Magic" becomes "magic".
std::string learnersWorld() {
    Session* session = Session::getSharedInstance();
    if (!session->isStudentLoggedIn()) return kDefaultWorld;
    BoxedInteger* learner = session->getLoggedInStudentId();
    StudentSceneModel* record =
        AppStrategyFactory::sharedInstance()->getAppStrategy()->getCurrentSceneFor(learner, true);
    SceneModel* scene = record != nullptr ? record->getScene() : nullptr;
    WorldModel* world = scene != nullptr ? scene->getWorld() : nullptr;
    BoxedString* name = world != nullptr ? world->getName() : nullptr;
    if (name == nullptr || name->text().empty()) {
        CLSLOG("BackgroundLayer: the learner's current scene names no world; showing %s", kDefaultWorld);
        return kDefaultWorld;
    }
    return lowerCase(name->text());
}

}  // namespace

// Gives a layer without a world or window size; `initForWorld` must follow before it enters a
// scene.
BackgroundLayer* BackgroundLayer::create() { return makeAutoreleased<BackgroundLayer>(); }

BackgroundLayer* BackgroundLayer::node() {
    BackgroundLayer* layer = create();
    if (layer == nullptr) return nullptr;
    return layer->initForWorld(BoxedString::create(learnersWorld()), SceneDirector::getInstance()->getWinSize());
}

// Covers a layer destroyed without leaving a scene. After `onExit` both pointers are already null,
// so nothing is released twice.
BackgroundLayer::~BackgroundLayer() {
    if (backgrounds_) backgrounds_->release();
    if (world_) world_->release();
}

BackgroundLayer* BackgroundLayer::initForWorld(BoxedString* world, const SizeF& size) {
    setSzWin(size);
    // Clears the sprites of an earlier run, since `onEnter` adds a new set without looking for old
    // ones.
    removeAllChildren(true);
    assignRetained(world_, world);
    const std::string picture = (world ? world->text() : std::string()) + ".png";
    RefArray* backgrounds = RefArray::create();
    // The same picture is listed three times, and `onEnter` lays the copies side by side.
    for (int i = 0; i < 3; ++i) backgrounds->append(BoxedString::create(picture));
    assignRetained(backgrounds_, backgrounds);
    // Lets a fade of the whole layer reach its sprites.
    setCascadeOpacityEnabled(true);
    return this;
}

void BackgroundLayer::loadWorldSheets() {
    GLView* view = SceneDirector::getInstance()->getOpenGLView();
    // Without a view the full-size sheets are chosen.
    const bool low = view != nullptr && view->getMaxTextureSize() <= kLowTextureLimit;
    const std::string world = world_ ? world_->text() : kDefaultWorld;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const char* sheet : {"world", "world-0", "world-1"}) {
        const std::string path = sheetPath(world, sheet, low);
        // A sheet that fails to load is logged and the loop goes on, so the scene may lack some
        // pieces but still opens.
        if (!cache->addSpriteFramesWithFile(path)) CLSLOG("BackgroundLayer: no sheet %s", path.c_str());
    }
}

void BackgroundLayer::onEnter() {
    TessavonLayerBase::onEnter();
    // The frames of these names come from each world's own sheets.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Has to run before `loadWorldSheets`; afterwards it would throw away the frames just loaded.
    for (const char* shared : {kFirstSky, kSecondSky, kMountains, kLava}) cache->removeSpriteFrameByName(shared);
    // Reset so that the mountains and skies still have a usable scale if no picture is found or
    // its size is zero.
    scaleX_ = 1.0f;
    scaleY_ = 1.0f;
    loadWorldSheets();

    const SizeF window = getSzWin();
    SceneNode* holder = SceneNode::create();
    bool first = true;
    float x = 0.0f;
    if (backgrounds_) {
        // Runs from the last name to the first, because the copies are placed from right to left.
        for (auto it = backgrounds_->rbegin(); it != backgrounds_->rend(); ++it) {
            auto* name = dynamic_cast<BoxedString*>(*it);
            effect::EffectSprite* sprite =
                name ? effect::EffectSprite::createWithSpriteFrameName(name->text()) : nullptr;
            // A missing picture leaves no gap, as `x` moves on after a placed sprite only.
            if (sprite == nullptr) continue;
            const SizeF size = sprite->getContentSize();
            // The first sprite found sets the scale for all: twice the window's width and exactly
            // its height. With a window 1000 wide and a picture 500 wide, `scaleX_` is 4, the
            // shown width 2000, and the centres fall at 1000, -1000 and -3000.
            if (first) {
                if (size.width > 0.0f) scaleX_ = 2.0f * window.width / size.width;
                if (size.height > 0.0f) scaleY_ = window.height / size.height;
                x = 2.0f * window.width - size.width * scaleX_ / 2.0f;
                first = false;
            }
            sprite->setPosition(PointF(x, window.height / 2.0f));
            sprite->setScale(scaleX_, scaleY_);
            addLightEffect(sprite);
            holder->addChild(sprite);
            x -= size.width * scaleX_;
        }
    }
    addChild(holder, 0, kWorldPictureTag);
    addMountains();
    // Read here once, so the flag has to be set before the layer enters.
    if (!shouldNotAddLoopingBackgrounds_) {
        // Both skies cover the same distance per round, so the 40-second one, drawn in front,
        // drifts at half the speed of the 20-second one.
        addLoopingBackgroundWithZAndTimeWithTagWithParentWithPositionOffset(BoxedString::create(kFirstSky), 1, 20.0f,
                                                                           kFirstSkyTag, this, getPosition());
        addLoopingBackgroundWithZAndTimeWithTagWithParentWithPositionOffset(BoxedString::create(kSecondSky), 2, 40.0f,
                                                                           kSecondSkyTag, this, getPosition());
    }
}

void BackgroundLayer::addMountains() {
    SceneNode* holder = SceneNode::create();
    effect::EffectSprite* middle = piece(kMountains, scaleX_, scaleY_);
    if (middle != nullptr) {
        const SizeF size = middle->getContentSize();
        const float w = size.width * scaleX_;
        // Half the shown height, which puts the foot of the mountains on the holder's zero line.
        const float y = size.height * scaleY_ / 2.0f;
        middle->setPosition(PointF(0.0f, y));
        holder->addChild(middle, kMountainsZ);
        // Neighbours sit one shown width to either side, so the row reaches one and a half widths
        // each way from the holder's origin.
        for (float x : {-w, w}) {
            effect::EffectSprite* side = piece(kMountains, scaleX_, scaleY_);
            side->setPosition(PointF(x, y));
            holder->addChild(side, kMountainsZ);
        }
    }
    // Added even when empty, so the tag can be found whether or not the frame exists.
    addChild(holder, kMountainsZ, kMountainsTag);
}

void BackgroundLayer::addLoopingBackgroundWithZAndTimeWithTagWithParentWithPositionOffset(
    BoxedString* frameName, int z, float seconds, int tag, SceneNode* parent, const PointF& offset) {
    if (frameName == nullptr || parent == nullptr) return;
    // A world whose sheets lack this frame simply goes without the strip.
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName->text()) == nullptr) return;
    const SizeF window = getSzWin();
    effect::EffectSprite* left = piece(frameName->text(), scaleX_, scaleY_);
    effect::EffectSprite* right = piece(frameName->text(), scaleX_, scaleY_);
    if (left == nullptr || right == nullptr) return;
    // With a window 1000 wide and no offset, the strips start centred at -2000 and 0 once the
    // holder's -1000 is added, and end the round at 0 and 2000. The jump back puts the right strip
    // where the left one was. This fits only if a strip is shown two windows wide, as the world
    // picture is.
    left->setPosition(PointF(offset.x - window.width, offset.y + window.height / 2.0f));
    right->setPosition(PointF(offset.x + window.width, offset.y + window.height / 2.0f));

    SceneNode* holder = SceneNode::create();
    holder->setPosition(PointF(-window.width, 0.0f));
    holder->addChild(left);
    holder->addChild(right);
    holder->setTag(tag);
    parent->addChild(holder, z);
    // On a foreign parent, as with lava, the strips stay invisible for 7 seconds and then fade in
    // over half a second. The holder is already moving meanwhile.
    if (parent != this) {
        for (SceneNode* strip : {static_cast<SceneNode*>(left), static_cast<SceneNode*>(right)}) {
            strip->setOpacity(0);
            strip->runAction(SequenceStep::create(
                {DelayStep::create(kLoopFadeInDelay), FadeToStep::create(kLoopFadeInSeconds, 255)}));
        }
    }
    // Two pictures side by side moved by one picture width and put back
    // show no seam.
    holder->runAction(ForeverStep::create(
        SequenceStep::create({MoveByStep::create(seconds, PointF(2.0f * window.width, 0.0f)),
                              PlaceStep::create(PointF(-window.width, 0.0f))})));
}

// Call it after `onEnter`, which loads the world's lava frame and sets the scale. The strip
// belongs to `parent`, so this layer's `onExit` does not take it away; `removeLava` does.
void BackgroundLayer::addLavaToParentWithPositionOffset(SceneNode* parent, const PointF& offset) {
    if (parent == nullptr) return;
    // Done first so that repeated calls leave one strip instead of stacking several.
    removeLava(parent);
    addLoopingBackgroundWithZAndTimeWithTagWithParentWithPositionOffset(BoxedString::create(kLava), 1, 40.0f,
                                                                       kLavaTag, parent, offset);
}

void BackgroundLayer::removeLava(SceneNode* parent) {
    if (parent) parent->removeChildByTag(kLavaTag, true);
}

// Moves the picture and mountains together and leaves the skies alone: their loop sets an absolute
// position at the end of each round, which would undo a shift. Before `onEnter` there is nothing
// to move and the call does nothing.
void BackgroundLayer::updatePosition(const PointF& position) {
    if (SceneNode* picture = getChildByTag(kWorldPictureTag)) picture->setPosition(position);
    if (SceneNode* mountains = getChildByTag(kMountainsTag)) mountains->setPosition(position);
}

void BackgroundLayer::onExit() {
    TessavonLayerBase::onExit();
    // Releases the name and clears the pointer, which keeps the destructor from releasing it
    // again.
    assignRetained(world_, static_cast<BoxedString*>(nullptr));
    assignRetained(backgrounds_, static_cast<RefArray*>(nullptr));
}
