/*
 * Shows a world's map with a marker for the levels a learner has reached, and turns a tap on a
 * marker into a walk of the hero that ends by starting a level. onEnter() fetches the learner's
 * record and the reached names, and afterEnter() builds the map, markers and hero from them after
 * a delay. previousRevedizs_ gives the order of the levels, so its indices are what walk() counts
 * through, while revedizs_ maps the same names to a marker and its path group. Positions are
 * converted through mapScale_ and the tile map's position, so both must be set before anything is
 * placed. onExit() gives up this state, and the next onEnter() fetches it anew.
 */
#include "screens/map/MapScene.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/TessavonUtil.h"
#include "board/SceneStrategy.h"
#include "board/SceneStrategyResolver.h"
#include "characters/figures/PixelCharacter.h"
#include "data/models/SceneModel.h"
#include "data/models/StudentSceneModel.h"
#include "data/models/WorldModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/TextureCache.h"
#include "engine/TileMap.h"
#include "engine/TileMapObjectGroup.h"
#include "engine/Touch.h"
#include "engine/actions/Actions.h"
#include "screens/ScreenNeighbours.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"
#include "ui/actions/TessavonFadeTo.h"

namespace {
const char* const kMapMusic = "Assets/audio/music/map/MarimbaMapFinal.aac";
const char* const kHandImage = "Assets/image/tessavon/allWorlds/button/hand.png";
const char* const kRevedizKey = "revediz";
const char* const kPathKey = "revedizPath";

EventTracker* tracker() { return EventTracker::defaultTracker(); }

// Pops only if another scene lies below. At depth 1 the map scene stays, without whatever had not
// been built yet.
void popWhenNotAlone() {
    SceneDirector* director = SceneDirector::getInstance();
    if (director->getStackDepth() > 1) director->popScene();
}

// Null for a null entry as well as for the empty entry that stands for a level without a group on
// the map. Callers use this to pass such levels over.
TileMapObjectGroup* pathGroupOf(RefDictionary* entry) {
    return entry != nullptr ? entry->getAs<TileMapObjectGroup>(kPathKey) : nullptr;
}

PixelCharacter* markerOf(RefDictionary* entry) {
    return entry != nullptr ? entry->getAs<PixelCharacter>(kRevedizKey) : nullptr;
}

float distance(const PointF& a, const PointF& b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

Scene* MapScene::scene(BoxedString* name) {
    Scene* scene = Scene::create();
    if (MapScene* layer = create()) {
        layer->setTag(kMapTag);
        // The name serves as the label of the "Start" and "End" tracking events; a null argument
        // gives an empty label.
        layer->setName(name != nullptr ? name->text() : std::string());
        scene->addChild(layer);
    }
    return scene;
}

MapScene* MapScene::create() { return makeAutoreleased<MapScene>(); }

MapScene::~MapScene() {
    // onExit() has usually released these already. Repeating it covers a layer that is destroyed
    // without having been left.
    assignRetained(previousRevedizs_, static_cast<RefArray*>(nullptr));
    assignRetained(revedizs_, static_cast<RefDictionary*>(nullptr));
    assignRetained(hero_, static_cast<PixelCharacter*>(nullptr));
    assignRetained(levelToStart_, static_cast<BoxedString*>(nullptr));
}

bool MapScene::init() { return TessavonLayerBase::init(); }

void MapScene::setLevelToStart(BoxedString* level) { assignRetained(levelToStart_, level); }

bool MapScene::isTitled() const {
    const SizeF win = getSzWin();
    // The bound is inclusive: a tablet at 1024 by 768 gives exactly 0.75 and is titled, one at
    // 1280 by 800 gives 0.625 and is not. The answer decides the title, the map's scale and
    // offset, and the size of the characters.
    return TessavonUtil::getSharedInstance()->isTablet() && win.height / win.width >= 0.75f;
}

float MapScene::characterScaleFor(PixelCharacter* character) const {
    SkeletonAnimator* node = character != nullptr ? character->getCharacterNode() : nullptr;
    if (node == nullptr || node->getScaleY() == 0.0f) return 1.0f;
    // Dividing by the current scale gives the unscaled height, so the result does not depend on
    // how the node was scaled before. With a window 768 high, a box of 100 at scale 0.5 means 200
    // unscaled; on a titled map the new scale is 768 / (9 * 200), about 0.43, and the figure is
    // drawn 85 high, a ninth of the window. Untitled maps use a sixth.
    const float height = node->getBoundingBox().size.height / std::fabs(node->getScaleY());
    if (height <= 0.0f) return node->getScaleY();
    return getSzWin().height / ((isTitled() ? 9.0f : 6.0f) * height);
}

void MapScene::onEnter() {
    TessavonLayerBase::onEnter();
    BoxedInteger* learnerId = Session::getSharedInstance()->getLoggedInStudentId();
    AppStrategy* strategy = AppStrategyFactory::sharedInstance()->getAppStrategy();
    StudentSceneModel* record = strategy->getCurrentSceneFor(learnerId, true);
    if (record == nullptr) {
        CLSLOG("Student Scene is null, this could happen because of many reasons. To avoid the crash just pop the "
               "scene!");
        popWhenNotAlone();
        return;
    }
    tracker()->logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString::create("Map"), BoxedString::create("Start"),
                                                                BoxedString::create(getName()));
    stopIntroMusic();
    // afterEnter() adds the map, markers and hero anew, so nodes from an earlier visit have to go
    // first. A leftover tile map would also share kTileMapTag with the new one and make lookups by
    // tag ambiguous.
    removeAllChildren();
    playBackgroundMusicImmediate(BoxedString::create(kMapMusic), false);

    SceneModel* sceneModel = record->getScene();
    WorldModel* world = sceneModel != nullptr ? sceneModel->getWorld() : nullptr;
    BoxedString* worldName = world != nullptr ? world->getName() : nullptr;
    // getLevelName() needs the world later, when the record is no longer at hand. Without a scene,
    // world or name it is empty and no level is renamed.
    currentWorld_ = worldName != nullptr ? worldName->text() : std::string();
    assignRetained(previousRevedizs_, strategy->getPreviousRevedizsFromSameWorldForAndWorld(learnerId, worldName));

    SceneStrategy* sceneStrategy = SceneStrategyResolver::getSharedInstance()->findStrategyFor(record);
    tracker()->logMoveToStageWithInfoWithParameters(BoxedString::create("MapScene"),
                                                    sceneStrategy != nullptr ? sceneStrategy->getWorld() : nullptr,
                                                    nullptr);
    // The record travels as the selector's object and is cast back in afterEnter().
    performSelectorWithObjectAfterDelay(selector_object(MapScene::afterEnter), record, kBuildDelay);
    // Touches may arrive before afterEnter() has run. hero_ is still null then, and
    // touchBeganWithEvent() refuses them.
    setUserInteractionEnabled(true);
}

void MapScene::afterEnter(RefCounted* studentScene) {
    SceneStrategy* strategy =
        SceneStrategyResolver::getSharedInstance()->findStrategyFor(dynamic_cast<StudentSceneModel*>(studentScene));
    if (strategy == nullptr) return;
    const SizeF win = getSzWin();
    const bool titled = isTitled();
    if (titled) addTitle(strategy->getWorld());

    TileMap* tileMap = getTileMap(strategy);
    if (tileMap == nullptr) {
        CLSLOG("Map data is null need to exit the map scene so that we do not crash!");
        popWhenNotAlone();
        return;
    }
    const float mapWidth = tileMap->getContentSize().width;
    // A titled map fits the window's width exactly. Otherwise nine tenths of the map fill it: with
    // a window 1000 wide and a map of 2000 the scale is 1000 / 1800, about 0.556, the map is drawn
    // 1111 wide, and the offset below lets it run from -50 to 1061. A map without width keeps the
    // scale 1.
    mapScale_ = mapWidth > 0 ? (titled ? win.width / mapWidth : win.width / (0.9f * mapWidth)) : 1.0f;
    tileMap->setScale(mapScale_);
    tileMap->setPosition(titled ? PointF(0, 0) : PointF(-0.05f * win.width, -0.05f * win.height));
    addChild(tileMap, 0, kTileMapTag);
    addBackButton();

    // The markers read mapScale_, the map's position and its tag, so the map must be scaled,
    // placed and added before this call.
    assignRetained(revedizs_, addRevedizsForWorld(previousRevedizs_, strategy->getWorldPathPrefix()));
    BoxedString* current = strategy->getRealRevedizCharacter();
    // The learner's current level must be among the reached ones and have both marker and path,
    // because the hero's starting point comes from that path. If not, the map is left.
    RefDictionary* data = current != nullptr ? revedizs_->getAs<RefDictionary>(current->text()) : nullptr;
    PixelCharacter* marker = markerOf(data);
    TileMapObjectGroup* path = pathGroupOf(data);
    if (marker == nullptr || path == nullptr) {
        CLSLOG("Map data is null need to exit the map scene so that we do not crash!");
        popWhenNotAlone();
        return;
    }

    PixelCharacter* hero = PixelCharacter::create();
    if (hero == nullptr || !hero->initCharacterWithName(getHeroName(strategy->getWorld()))) return;
    // Retained from here on; a non-null hero_ is also what makes the layer accept touches.
    assignRetained(hero_, hero);
    if (SkeletonAnimator* node = hero->getCharacterNode()) node->setScale(characterScaleFor(hero));
    hero->setIsEventPropogationEnabled(true);
    // The hero starts at the "origin" object of the current level's path, not at its "lastStep". A
    // first walk forward therefore begins with this level's own path.
    const PropertyMap origin = path->getObject("origin");
    hero->setPosition(getPositionFromAndTileMap(origin, tileMap));
    hero->addToParentZ(this, kHeroZ);
    if (isCharacterToBeFlipped(origin)) hero->setFlippedX(true);

    // Draws the eye to the current level with two pulses of one second. 1.3 * 0.7692308 is 1, so
    // the marker ends at the scale it had.
    marker->runAction(SequenceStep::create({DelayStep::create(0.1f), TessavonFadeTo::create(0.5f, 1.0f),
                                            ScaleByStep::create(0.5f, 1.3f), ScaleByStep::create(0.5f, 0.7692308f),
                                            ScaleByStep::create(0.5f, 1.3f), ScaleByStep::create(0.5f, 0.7692308f)}));
}

TileMap* MapScene::getTileMap(SceneStrategy* strategy) {
    BoxedString* prefix = strategy != nullptr ? strategy->getWorldPathPrefix() : nullptr;
    if (prefix == nullptr) return nullptr;
    // The prefix "monster", for example, leads to Assets/image/tessavon/monster/map/map.tmx.
    return TileMap::create(BoxedString::format("Assets/image/tessavon/%s/map/map.tmx", prefix->cText())->text());
}

RefDictionary* MapScene::addRevedizsForWorld(RefArray* names, BoxedString* worldPathPrefix) {
    RefDictionary* revedizs = RefDictionary::create();
    // Without names the dictionary is empty but not null, so afterEnter() can look up the current
    // level safely, finds nothing and leaves the map.
    if (names == nullptr) return revedizs;
    // The hand is meant for a learner with a single reached level in this one world. The test is
    // on the lower-case path prefix, whereas currentWorld_ is compared with capitalised names
    // elsewhere.
    const bool hint = names->count() == 1 && worldPathPrefix != nullptr && worldPathPrefix->text() == "monster";
    auto* tileMap = getChildByTagAs<TileMap>(kTileMapTag);
    for (RefCounted* object : *names) {
        auto* name = dynamic_cast<BoxedString*>(object);
        if (name == nullptr) continue;
        revedizs->set(name->text(), addRevedizToMapWithOpacityShouldHintUser(name, tileMap, 1, hint));
    }
    return revedizs;
}

RefDictionary* MapScene::addRevedizToMapWithOpacityShouldHintUser(BoxedString* name, TileMap* tileMap, int opacity,
                                                                  bool hint) {
    RefDictionary* entry = RefDictionary::create();
    TileMapObjectGroup* group = tileMap != nullptr && name != nullptr ? tileMap->getObjectGroup(name->text()) : nullptr;
    // The entry is returned empty rather than null when the map has no group of this name or the
    // character cannot be set up. markerOf() and pathGroupOf() then yield null for it.
    if (group == nullptr) return entry;
    PixelCharacter* marker = PixelCharacter::create();
    if (marker == nullptr || !marker->initCharacterWithName(name)) return entry;
    marker->setPosition(getPositionFromAndTileMap(group->getObject("revediz"), tileMap));
    marker->addToParentZ(this, name->text() == "Rivuzidi" ? kRivuzidiMarkerZ : kMarkerZ);
    marker->setOpacity(static_cast<float>(opacity));
    if (SkeletonAnimator* node = marker->getCharacterNode()) node->setScale(characterScaleFor(marker));
    if (hint) addHelpingHand(marker);
    entry->set(kRevedizKey, marker);
    // The group holds the "revediz", "origin" and "lastStep" objects, which hit tests and walks
    // look up later.
    entry->set(kPathKey, group);
    return entry;
}

void MapScene::addHelpingHand(PixelCharacter* marker) {
    Sprite* hand = Sprite::create(kHandImage);
    if (hand == nullptr || marker == nullptr) return;
    const float width = hand->getContentSize().width;
    // Makes the hand a twentieth of the window wide: with a window of 1000, an image 200 wide gets
    // the scale 0.25 and is drawn 50 wide. The scale must be set before the position below, which
    // uses it.
    if (width > 0) hand->setScale(getSzWin().width / 20 / width);
    const PointF at = marker->getPosition();
    hand->setPosition(at.x, at.y - 0.25f * hand->getContentSize().height * hand->getScaleY());
    hand->setTag(kHelpingHandTag);
    // walk() finds the hand by this name to remove it.
    hand->setName(kHelpingHandName);
    hand->setVisible(false);
    // One round lasts 11 s: 4 s hidden, 4 s with four blinks, 3 s hidden. The hand thus first
    // shows after 4 s and then pauses for 7 s between its appearances.
    hand->runAction(ForeverStep::create(SequenceStep::create({DelayStep::create(4.0f), ShowStep::create(),
                                                              BlinkStep::create(4.0f, 4), HideStep::create(),
                                                              DelayStep::create(3.0f)})));
    SceneNode* root = marker->getRootNode();
    addChild(hand, root != nullptr ? root->getLocalZOrder() : kMarkerZ);
}

PointF MapScene::getPositionFromAndTileMap(const PropertyMap& object, TileMap* tileMap) {
    const PointF origin = tileMap != nullptr ? tileMap->getPosition() : PointF(0, 0);
    // Map units are scaled first and then shifted by the map's offset. With scale 0.556 and offset
    // -50, an x of 900 lands at about 450 on the layer. The result is in the layer's coordinates,
    // where hero and markers live, not in the map's.
    return PointF(object.getFloat("x") * mapScale_ + origin.x, object.getFloat("y") * mapScale_ + origin.y);
}

bool MapScene::isCharacterToBeFlipped(const PropertyMap& object) {
    return object.has("isFlipped") && object.getInt("isFlipped") == 1;
}

BoxedString* MapScene::getHeroName(BoxedString* world) {
    return BoxedString::create(world != nullptr && world->text() == "Light" ? "Zavo" : "Doze");
}

BoxedString* MapScene::getLevelName(TileMapObjectGroup* pathGroup) {
    std::string name = pathGroup != nullptr ? pathGroup->getGroupName() : std::string();
    // The group name plus "Level" is the level's name, apart from three exceptions. The world has
    // to be checked because "DarkMagician" stands for different levels: SecretsRevealedLevel in
    // Monster, PlatosLevel in Magic, and DarkMagicianLevel elsewhere.
    if (currentWorld_ == "Monster" && name == "DarkMagician") name = "SecretsRevealed";
    if (currentWorld_ == "Magic" && name == "DarkMagician") name = "Platos";
    if (currentWorld_ == "Light" && name == "Photozenic") name = "LightBoss";
    return BoxedString::format("%sLevel", name.c_str());
}

RefDictionary* MapScene::getRevedizDataFromPositionKeyRange(const PointF& position, BoxedString* objectName,
                                                            float range) {
    if (revedizs_ == nullptr || objectName == nullptr) return nullptr;
    auto* tileMap = getChildByTagAs<TileMap>(kTileMapTag);
    RefDictionary* nearest = nullptr;
    // Starting at the range makes one comparison serve as both limit and minimum. With a range of
    // 100, distances of 80 and 60 give the entry at 60, while 100 and 120 give null, since the
    // limit itself is excluded. On a tie the entry met first stays.
    float best = range;
    for (const auto& item : revedizs_->entries()) {
        auto* entry = dynamic_cast<RefDictionary*>(item.second);
        TileMapObjectGroup* group = pathGroupOf(entry);
        if (group == nullptr) continue;
        const float d = distance(position, getPositionFromAndTileMap(group->getObject(objectName->text()), tileMap));
        if (d < best) {
            best = d;
            nearest = entry;
        }
    }
    return nearest;
}

// Turns an entry into its place in previousRevedizs_ by comparing the marker's name, as the
// dictionary is keyed by name and holds no index. Gives -1 for a null entry, one without a marker,
// or a name that is not in the list.
int MapScene::indexOfRevediz(RefDictionary* entry) const {
    PixelCharacter* marker = markerOf(entry);
    BoxedString* name = marker != nullptr ? marker->getName() : nullptr;
    if (name == nullptr || previousRevedizs_ == nullptr) return -1;
    for (std::size_t i = 0; i < previousRevedizs_->count(); ++i) {
        auto* reached = previousRevedizs_->atAs<BoxedString>(i);
        if (reached != nullptr && reached->equals(name)) return static_cast<int>(i);
    }
    return -1;
}

// The reverse of indexOfRevediz(), as far as the path is concerned. Indices outside the list give
// null, so callers may pass the -1 of a failed search or step past an end.
TileMapObjectGroup* MapScene::pathGroupAt(int index) const {
    if (previousRevedizs_ == nullptr || revedizs_ == nullptr || index < 0 ||
        index >= static_cast<int>(previousRevedizs_->count())) {
        return nullptr;
    }
    auto* name = previousRevedizs_->atAs<BoxedString>(static_cast<std::size_t>(index));
    return name != nullptr ? pathGroupOf(revedizs_->getAs<RefDictionary>(name->text())) : nullptr;
}

bool MapScene::touchBeganWithEvent(Touch* touch, InputEvent*) {
    if (hero_ == nullptr || touch == nullptr) return false;
    // Locked at once so that a second tap cannot start another walk. The refusals below unlock
    // again; after an accepted tap the lock stays, because the walk ends by starting a level.
    setUserInteractionEnabled(false);
    const float width = getSzWin().width;
    BoxedString* revediz = BoxedString::create("revediz");
    // A tap counts within a tenth of the window's width of a marker, 100 for a width of 1000. The
    // hero's own search uses 10000, wide enough to find the nearest marker wherever he stands on
    // the map.
    RefDictionary* touched = getRevedizDataFromPositionKeyRange(touch->getLocation(), revediz, width / 10);
    RefDictionary* herosLevel = getRevedizDataFromPositionKeyRange(hero_->getPosition(), revediz, 10000);
    if (touched == nullptr || herosLevel == nullptr) {
        setUserInteractionEnabled(true);
        return false;
    }
    int from = indexOfRevediz(herosLevel);
    const int to = indexOfRevediz(touched);
    if (from < 0 || to < 0) {
        setUserInteractionEnabled(true);
        return false;
    }
    TessavonUtil::getSharedInstance()->playBleep();
    int step = 1;
    // A walk goes from one path's last step to the next. From level 3 back to 1 it visits the last
    // steps of 2 and 1. From 1 forward to 3 it visits 2 and 3 if the hero already stands at the
    // last step of 1, otherwise 1, 2 and 3. A tap on his own level leaves one move, to that
    // level's last step.
    if (to < from) {
        step = -1;
        from -= 1;
    } else if (from < to && heroStandsAtLastStepOf(pathGroupOf(herosLevel))) {
        from += 1;
    }
    walk(from, to, step);
    return true;
}

// Walks to a level given by its index instead of a touch, without the lock and the sound.
void MapScene::onRevedizClickedDummy(RefCounted* targetIndex) {
    auto* boxed = dynamic_cast<BoxedInteger*>(targetIndex);
    if (hero_ == nullptr || boxed == nullptr) return;
    const int target = boxed->getValue();
    int from = indexOfRevediz(
        getRevedizDataFromPositionKeyRange(hero_->getPosition(), BoxedString::create("revediz"), 10000));
    int step = 1;
    if (target < from) {
        step = -1;
        from -= 1;
    } else if (from < target) {
        // Unlike a tap, a forward walk begins at index 0 unless the hero stands at the last step
        // of his level. At level 2 but not at its last step, a target of 4 gives the paths 0 to 4.
        // A hero whose level was not found (-1) also starts at 0.
        from = heroStandsAtLastStepOf(pathGroupAt(from)) ? from + 1 : 0;
    } else {
        from = 0;
    }
    walk(from, target, step);
}

bool MapScene::heroStandsAtLastStepOf(TileMapObjectGroup* pathGroup) {
    if (hero_ == nullptr || pathGroup == nullptr) return false;
    const PointF lastStep =
        getPositionFromAndTileMap(pathGroup->getObject("lastStep"), getChildByTagAs<TileMap>(kTileMapTag));
    // A twentieth of the window's width is allowed as slack, 50 for a width of 1000, so the
    // position need not match exactly.
    return distance(hero_->getPosition(), lastStep) <= getSzWin().width / 20;
}

void MapScene::walk(int from, int to, int step) {
    auto* tileMap = getChildByTagAs<TileMap>(kTileMapTag);
    // The queued calls below hold their own reference to the hero, since onExit() may release
    // hero_ while actions still exist.
    RefPtr<PixelCharacter> hero(hero_);
    std::vector<ActionStep*> steps;
    TileMapObjectGroup* last = nullptr;
    // The direction of the comparison follows the sign of the step, and both ends are included.
    for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
        TileMapObjectGroup* group = pathGroupAt(i);
        // A level the map has no path for is passed over.
        if (group == nullptr) continue;
        last = group;
        steps.push_back(CallStep::create([hero] { hero->playAnimationLoop("run", true); }));
        steps.push_back(MoveToStep::create(kStepSeconds, getPositionFromAndTileMap(group->getObject("lastStep"), tileMap)));
        steps.push_back(CallStep::create([hero] {
            hero->stopAnimation("run");
            hero->setToSetupPose();
        }));
    }
    // If the loop queued no move, the target's path still names the level. Otherwise the level
    // comes from the last path walked, which differs from the target when the target has no path.
    if (last == nullptr) last = pathGroupAt(to);
    setLevelToStart(getLevelName(last));
    // Keeps the name alive for the final call, because onExit() clears levelToStart_.
    RefPtr<BoxedString> level(levelToStart_);
    // The hero rests for one step before the level starts, so a walk over two paths takes three
    // times kStepSeconds.
    steps.push_back(DelayStep::create(kStepSeconds));
    steps.push_back(CallStep::create([level] { ScreenNeighbours::onStartLevelWithPopScene(level->text(), false); }));
    hero_->runAction(SequenceStep::create(steps));
    if (SceneNode* hand = getChildByName(kHelpingHandName)) hand->removeFromParent();
}

void MapScene::addTitle(BoxedString* world) {
    struct Title {
        const char* world;
        const char* text;
        const char* postfix;
        ColorRgb color;
        ColorRgb shadow;
    };
    static const Title kTitles[] = {
        {"Monster", "MONSTER", "ISLAND", ColorRgb(58, 255, 255), ColorRgb(21, 168, 174)},
        {"Magic", "MAGIC", "LAND", ColorRgb(249, 204, 214), ColorRgb(242, 15, 129)},
        {"Fire", "FIRE", "LAND", ColorRgb(219, 167, 145), ColorRgb(208, 84, 32)},
        {"Light", "LIGHT", "WORLD", ColorRgb(255, 241, 95), ColorRgb(223, 126, 21)},
    };
    if (world == nullptr) return;
    // The match is exact, including case. A world that is not in the table gets no title.
    for (const Title& title : kTitles) {
        if (world->text() == title.world) {
            addTitleForWorldWorldPostfixTextColorShadowColor(title.text, title.postfix, title.color, title.shadow);
            return;
        }
    }
}

void MapScene::addTitleForWorldWorldPostfixTextColorShadowColor(const std::string& text, const std::string& postfix,
                                                               const ColorRgb& color, const ColorRgb& shadowColor) {
    const SizeF win = getSzWin();
    const float size = static_cast<float>(FontUtil::largerFontSize());
    const struct {
        const std::string& text;
        float factor;
        float y;
    } lines[] = {{text, 1.2f, 92 * win.height / 100}, {postfix, 1.8f, 78 * win.height / 100}};
    for (const auto& line : lines) {
        TextLabel* label = TextLabel::create(getLocaleText(line.text), FontUtil::pixelFontName()->text(), size * line.factor);
        label->setColor(color);
        label->enableShadow(ColorRgba(shadowColor.r, shadowColor.g, shadowColor.b, 255), SizeF(0, 0), 20);
        label->setPosition(win.width / 2, line.y);
        addChild(label, kTitleZ);
    }
}

void MapScene::onExit() {
    TessavonLayerBase::onExit();
    setUserInteractionEnabled(false);
    if (hero_ != nullptr) hero_->onBeforeExit();
    if (revedizs_ != nullptr) {
        for (const auto& item : revedizs_->entries()) {
            auto* entry = dynamic_cast<RefDictionary*>(item.second);
            if (PixelCharacter* marker = markerOf(entry)) {
                // Comes before the removal, which may drop the last reference to the marker. The
                // removal changes the inner entry and not the dictionary being looped over, so the
                // iteration stays valid.
                marker->onBeforeExit();
                entry->remove(kRevedizKey);
            }
        }
    }
    assignRetained(revedizs_, static_cast<RefDictionary*>(nullptr));
    assignRetained(previousRevedizs_, static_cast<RefArray*>(nullptr));
    assignRetained(hero_, static_cast<PixelCharacter*>(nullptr));
    setLevelToStart(nullptr);
    unscheduleAllCallbacks();
    stopAllActions();
    tracker()->logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString::create("Map"), BoxedString::create("End"),
                                                                BoxedString::create(getName()));
    // Runs after the releases above, since textures that are still held count as used.
    TextureCache::getInstance()->removeUnusedTextures();
}
