/*
 * Builds and runs one layer of a level from its LayerDetail: land rows, characters, equation
 * candies and lights. initWithName loads the detail, and onInitializeLayer then creates the
 * content, with the land grid first because the later steps place things by its cells. Some
 * characters and the lights hang on the level node instead of the layer, so their positions are
 * shifted by the layer's own. Candies are found again through the floating sprites, characters
 * through the scene and characters_, and lights by name. A rewind replaces candies and most listed
 * characters, and onExit drops the grid, the strategy and the detail.
 */
#include "levels/layers/StoryLayer.h"

#include <algorithm>
#include <vector>

#include "app/CLSLOG.h"
#include "app/TessavonEnum.h"
#include "app/TessavonJson.h"
#include "app/TessavonRandom.h"
#include "board/grid/LandGrid.h"
#include "board/grid/LandRow.h"
#include "board/records/CharacterDetail.h"
#include "board/records/ConsumableDetail.h"
#include "board/records/LandDetail.h"
#include "board/records/LayerDetail.h"
#include "board/records/LayerPosition.h"
#include "board/records/LightSourceDetail.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/GoodCharacter.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/Candy.h"
#include "characters/consumables/ConsumableBuilder.h"
#include "characters/lights/BaseLightSource.h"
#include "data/FacadeFactory.h"
#include "data/facades/GamePlayFacade.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/actions/DelayStep.h"
#include "engine/actions/SequenceStep.h"
#include "levels/GameScene.h"
#include "levels/AsciiLetters.h"
#include "levels/TessavonFactory.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "ui/actions/TessavonFadeTo.h"

namespace {
constexpr int kCols = 6;
// Extra equations asked for beyond one per consumable entry.
constexpr int kSpareEquations = 50;
// New draws of an equation before a repeated text is accepted.
constexpr int kDistinctTextDraws = 10;
// Final label opacity, whether the candy appears at once or fades in.
constexpr float kLabelOpacity = 0.8f;
constexpr float kAppearDelay = 0.5f;
constexpr float kAppearSeconds = 0.5f;
// The characters a rewind keeps: the heroes and the magician travel on.
const char* const kKeptOnRewind[] = {"Doze", "DarkMagician1", "Zavo"};

// The key that ties a candy to its cell. Fractions are cut, so a tap at (3.7, 2.2) and a candy
// placed at (3, 2) both give "3x2".
BoxedString* cellIdentifier(const PointF& cell) {
    return BoxedString::format("%dx%d", static_cast<int>(cell.x), static_cast<int>(cell.y));
}

// A null list contains nothing, which is how addCharacters(nullptr) comes to skip no entry.
// Entries that are not strings are ignored.
bool contains(RefArray* names, BoxedString* name) {
    if (names == nullptr || name == nullptr) return false;
    for (RefCounted* entry : *names) {
        if (auto* text = dynamic_cast<BoxedString*>(entry); text != nullptr && text->equals(name)) return true;
    }
    return false;
}

// The list must not be empty, or the range would be 0 to -1; addConsumables tests the pool before
// it calls this.
int randomIndexInto(RefArray* list) {
    return TessavonRandom::getSharedInstance()->randomBetweenAnd(0, static_cast<int>(list->count()) - 1);
}
}  // namespace

StoryLayer* StoryLayer::create() { return makeAutoreleased<StoryLayer>(); }

// onExit may already have released these members and set them to null, hence the tests.
StoryLayer::~StoryLayer() {
    if (layerDetail_ != nullptr) layerDetail_->release();
    if (characters_ != nullptr) characters_->release();
    if (playStrategy_ != nullptr) playStrategy_->release();
}

// A null name becomes an empty node name. The call fails when no layer detail is found, and the
// caller should then not go on to build the layer.
bool StoryLayer::initWithName(BoxedString* name) {
    if (!TessavonLayerBase::init()) return false;
    setName(name != nullptr ? name->text() : std::string());
    assignRetained(layerDetail_, TessavonJson::getSharedInstance()->buildLayerDetailFor(name));
    assignRetained(characters_, RefArray::create());
    return layerDetail_ != nullptr;
}

// Looked up on each call instead of stored, so it is null while the layer has no parent or the
// parent is not a GameScene.
GameScene* StoryLayer::level() const { return dynamic_cast<GameScene*>(SceneNode::getParent()); }

void StoryLayer::setPlayStrategy(BasePlayStrategy* strategy) { assignRetained(playStrategy_, strategy); }

void StoryLayer::updatePosition(const PointF& position) { SceneNode::setPosition(position); }

PointF StoryLayer::getPosition() { return SceneNode::getPosition(); }

// Gives null for every name; this layer's characters are registered with the scene by
// addCharacters instead.
Character* StoryLayer::getCharacterByName(BoxedString* /*name*/) { return nullptr; }

PointF StoryLayer::getRewindPosition() {
    return pointOfLayerPosition(layerDetail_ != nullptr ? layerDetail_->getRewindPosition() : nullptr);
}

bool StoryLayer::isTouchOnLand(const PointF& cell) {
    LandGrid* land = getLandGrid();
    // Without a grid, as after onExit, no cell counts as land.
    return land != nullptr && land->isTouchOnLand(cell);
}

BaseConsumable* StoryLayer::findTileForLocation(const PointF& cell) {
    // Relies on candies having been built with the same cellIdentifier text.
    return BaseConsumable::findMatchingFromByIdentifier(getFloatingSprites(), cellIdentifier(cell));
}

// Asks whether an opponent is still standing: heroes, the dead and entries marked as excluded do
// not count. A character without data does count.
bool StoryLayer::anyCharactersAlive() {
    if (characters_ == nullptr) return false;
    for (RefCounted* entry : *characters_) {
        auto* character = dynamic_cast<SkeletonCharacter*>(entry);
        if (character == nullptr || character->getIsDead() || character->getIsHero()) continue;
        CharacterDetail* detail = character->getData();
        if (detail != nullptr && detail->isEnemyExcluded()) continue;
        return true;
    }
    return false;
}

// Only candies with the correct tag matter, so wrong answers left on the land do not hold up the
// result. A hidden icon counts as gone.
bool StoryLayer::anyCandiesLeft() {
    RefArray* sprites = getFloatingSprites();
    if (sprites == nullptr) return false;
    for (RefCounted* entry : *sprites) {
        auto* candy = dynamic_cast<Candy*>(entry);
        if (candy == nullptr || candy->getTag() != BaseConsumable::kCorrectTag) continue;
        Sprite* icon = candy->getIconSprite();
        if (icon != nullptr && icon->isVisible()) return true;
    }
    return false;
}

// ---- building

void StoryLayer::onInitializeLayer() {
    setIsInitialized(true);
    // The grid must exist before the next three calls, since each of them returns early without
    // it.
    addLandRows();
    addCharacters();
    // False makes the candies fade in; a rewind passes true.
    addConsumables(false);
    addLights();
    setUserInteractionEnabled(true);
    setIsEffectFlagDirty(true);
}

void StoryLayer::addLandRows() {
    if (layerDetail_ == nullptr) return;
    // Four rows are used when no play strategy has been set.
    const int rows = playStrategy_ != nullptr ? playStrategy_->getMaxRows() : 4;
    const SizeF window = getSzWin();
    LandGrid* land = LandGrid::create()->initWithParams(rows, kCols, topOverhead(), bottomOverhead(), true,
                                                       layerDetail_->getWorld(), rows, window);
    // Stored before the entries are read, so a layer without land entries still has a grid to
    // place things on.
    setLandGrid(land);
    if (land == nullptr) return;
    RefArray* lands = layerDetail_->getLands();
    if (lands == nullptr) return;
    for (std::size_t i = 0; i < lands->count(); ++i) {
        auto* entry = lands->atAs<LandDetail>(i);
        // A skipped entry keeps its index: if entry 1 has no row, entry 2 is still created at
        // index 2.
        if (entry == nullptr || !entry->hasRow()) continue;
        LandRow* row = LandRow::create()->initWithFileWithWorld(entry->getFile(), layerDetail_->getWorld());
        if (row == nullptr) continue;
        row->createAndAddToParentWithCellWidthWithCellHeightWithXWithYAtIndexIsInvertedWithRows(
            this, static_cast<float>(land->getCellWidth()), static_cast<float>(land->getCellHeight()),
            window.width * 0.5f, -window.height / 76.8f, static_cast<int>(i), false, rows);
        row->setIsCut(entry->isBroken());
        row->setFlip(entry->isFlipped());
        land->addRow(row);
        // Broken rows alone register their valid positions, after the row has joined the grid.
        if (entry->isBroken()) row->addValidLocations(entry->getValidPositions());
    }
}

void StoryLayer::addCharacters() { addCharacters(nullptr); }

SkeletonCharacter* StoryLayer::buildCharacter(CharacterDetail* entry) {
    BoxedString* type = entry != nullptr ? entry->getType() : nullptr;
    SkeletonCharacter* character = TessavonFactory::createCharacterInstance(type != nullptr ? type->text() : "");
    // An unknown type costs the layer this one character, and the remaining entries are still
    // built.
    if (character == nullptr) {
        CLSLOG("Layer %s: the character of type %s is left out", getName().c_str(), type ? type->cText() : "null");
        return nullptr;
    }
    const State state = TessavonEnum::getSharedInstance()->stringToState(entry->getState());
    // A state of 1 or more is handed to the character as its starting state; lower values use the
    // default initialisation.
    if (state >= 1) {
        character->initCharacter(static_cast<int>(state));
    } else {
        character->initCharacter();
    }
    return character;
}

// Builds the listed characters whose names are not in skip. A rewind passes the names it has kept,
// so those characters are not created a second time.
void StoryLayer::addCharacters(RefArray* skip) {
    RefArray* entries = layerDetail_ != nullptr ? layerDetail_->getCharacters() : nullptr;
    LandGrid* land = getLandGrid();
    if (entries == nullptr || land == nullptr) return;
    for (RefCounted* object : *entries) {
        auto* entry = dynamic_cast<CharacterDetail*>(object);
        if (entry == nullptr || contains(skip, entry->getName())) continue;
        SkeletonCharacter* character = buildCharacter(entry);
        if (character == nullptr) continue;
        characters_->append(character);
        character->setData(entry);
        character->adjustScaleFor(kPlayContext);
        character->setShotsNeeded(entry->getShotsNeeded());
        BoxedInteger* range = entry->getMovementRange();
        // Without a movement range in the entry, -1 is set.
        character->setMovementRange(range != nullptr ? range->getValue() : -1);
        character->setFlipX(entry->isFlipped());
        const PointF cell = entry->getPointPosition();
        const PointF point = land->grid2ContentPoint(cell.x, cell.y);
        SceneNode* levelNode = SceneNode::getParent();
        if (entry->getIsAddedToParent() && levelNode != nullptr) {
            // A child of the level needs level coordinates, so the layer's position is added:
            // point (100, 50) in a layer at (2048, 0) becomes (2148, 50).
            character->setPosition(PointF(point.x + getPositionX(), point.y + getPositionY()));
            character->addToParentZ(levelNode, kCharacterZ);
        } else {
            character->setPosition(point);
            character->addToParentZ(static_cast<SceneNode*>(this), kCharacterZ);
        }
        if (RefArray* players = playStrategy_ != nullptr ? playStrategy_->getPlayers() : nullptr) {
            if (dynamic_cast<GoodCharacter*>(character) != nullptr) {
                // Good characters go to the front of the players and the others to the back,
                // whatever their order in the detail. Of two good ones, the later entry comes
                // first.
                players->insert(character, 0);
            } else {
                players->append(character);
            }
        }
        // The scene knows the character by its entry's name, the same name removeCharactersExcept
        // uses to find it.
        if (GameScene* scene = level()) scene->addCharacterWithName(character, entry->getName());
    }
}

// Places candies for the layer's entries and reports how many correct and wrong ones were put
// down. It needs the scene for the equations, so the layer must already be a child of it.
void StoryLayer::addConsumables(bool appearImmediately) {
    GameScene* scene = level();
    RefArray* entries = layerDetail_ != nullptr ? layerDetail_->getConsumables() : nullptr;
    if (scene == nullptr || entries == nullptr || getLandGrid() == nullptr) return;
    // One equation per entry plus the spare ones: 8 entries ask for 58.
    EquationGeneratorResponse* response = scene->generateEquations(static_cast<int>(entries->count()) + kSpareEquations);
    if (response == nullptr) {
        CLSLOG("Layer %s: no equations, no candies", getName().c_str());
        return;
    }
    BoxedInteger* studentId = playStrategy_ != nullptr ? playStrategy_->getStudentId() : nullptr;
    GamePlayFacade* plays = FacadeFactory::getSharedGamePlayFacadeInstance();
    // The scene's flag makes the first caller start the game play, and later calls, from other
    // layers or a rewind, add their equations to it.
    if (!scene->getGamePlayStarted()) {
        scene->setGamePlayStarted(true);
        plays->startGamePlayForEquationsForStudent(response, studentId);
    } else {
        plays->addNewEquationsDuringGamePlayForStudent(response, studentId);
    }

    int correctTotal = 0;
    int wrongTotal = 0;
    for (RefCounted* object : *entries) {
        auto* entry = dynamic_cast<ConsumableDetail*>(object);
        if (entry == nullptr) continue;
        // An entry without an equation gets one candy at its first position. It carries the
        // correct tag, but it is not added to the totals.
        if (entry->isWithoutEquation()) {
            Equation* blank = Equation::create();
            blank->setOp(' ');
            addEquationWithDetailWithTagWithPositionWithAppearImmediately(blank, entry, BaseConsumable::kCorrectTag,
                                                                          entry->getPositionAtIndex(0),
                                                                          appearImmediately);
            continue;
        }
        RefArray* correct = response->getCorrectEquations();
        RefArray* wrong = response->getWrongEquations();
        RefArray* positions = entry->getPositions();
        const int cells = positions != nullptr ? static_cast<int>(positions->count()) : 0;
        BoxedInteger* wanted = entry->getCorrectAnswerCount();
        // Without a wanted count, the entry draws from the wrong equations alone.
        const int correctWanted = wanted != nullptr ? wanted->getValue() : 0;
        std::vector<std::string> used;
        // The -1 lies outside the range drawn from, so it blocks no cell.
        RefArray* taken = RefArray::createWith({BoxedInteger::create(-1)});
        int placedCorrect = 0;
        int placedWrong = 0;
        for (int n = 0; n < cells; ++n) {
            // Each drawn index joins taken, so the cells are visited in random order without
            // repeats: three cells may come as 2, 0, 1.
            BoxedInteger* drawn = TessavonRandom::getSharedInstance()->randomBetweenAndExcludingNumbers(
                BoxedInteger::create(0), BoxedInteger::create(cells - 1), taken);
            taken->append(drawn);
            // Drawn from the list in use only; a cell whose list is empty stays bare.
            const bool wantsCorrect = placedCorrect < correctWanted;
            // Correct answers are placed first. With 5 cells and 2 wanted, the first two
            // successful placements use the correct pool and the rest the wrong one; the random
            // cell order keeps them from clustering at the start of the list.
            RefArray* pool = wantsCorrect ? correct : wrong;
            if (pool == nullptr || pool->empty()) continue;
            Equation* equation = pool->atAs<Equation>(static_cast<std::size_t>(randomIndexInto(pool)));
            // Draws again while the text is already used in this entry. After ten further draws a
            // repeat is accepted, so a small pool cannot loop forever. Since used is created anew
            // for each entry, two entries may show the same text.
            for (int draw = 0; draw < kDistinctTextDraws && equation != nullptr &&
                               std::find(used.begin(), used.end(), equation->description()->text()) != used.end();
                 ++draw) {
                equation = pool->atAs<Equation>(static_cast<std::size_t>(randomIndexInto(pool)));
            }
            if (equation == nullptr) continue;
            used.push_back(equation->description()->text());
            // A wrong candy is tagged with its own answer, and a correct one with the shared tag
            // that anyCandiesLeft looks for.
            const int tag = equation->getIsCorrect() ? BaseConsumable::kCorrectTag : equation->intAnswer();
            BaseConsumable* placed = addEquationWithDetailWithTagWithPositionWithAppearImmediately(
                equation, entry, tag, entry->getPositionAtIndex(drawn->getValue()), appearImmediately);
            // A failed placement is not counted, so a correct answer still owed is tried again in
            // the next cell.
            if (placed == nullptr) continue;
            if (wantsCorrect) {
                ++placedCorrect;
            } else {
                ++placedWrong;
            }
        }
        correctTotal += placedCorrect;
        wrongTotal += placedWrong;
    }
    // Reported once after the loop, with the sums over the entries.
    scene->addTotalCorrectAnswersAndTotalWrongAnswers(correctTotal, wrongTotal);
}

// Builds one candy on a cell and adds it to the layer and to the floating sprites. Returns null,
// with nothing added, when there is no equation or grid, the equation's text is empty, or the
// builder gives nothing.
BaseConsumable* StoryLayer::addEquationWithDetailWithTagWithPositionWithAppearImmediately(Equation* equation,
                                                                                       ConsumableDetail* entry,
                                                                                       int tag, const PointF& cell,
                                                                                       bool appearImmediately) {
    LandGrid* land = getLandGrid();
    if (equation == nullptr || land == nullptr || equation->description()->text().empty()) return nullptr;
    const PointF point = land->grid2ContentPoint(cell.x, cell.y);
    BaseConsumable* consumable = ConsumableBuilder::getSharedInstance()->buildConsumableWithEquationAndIndex(
        entry != nullptr ? entry->getType() : nullptr, tag, equation, cellIdentifier(cell), point, -1);
    if (consumable == nullptr) return nullptr;
    // Scaling must come before the lift below, which reads the icon's scale.
    consumable->computeAndUpdateIconAndLabelScale(static_cast<float>(land->getCellWidth()));
    Sprite* icon = consumable->getIconSprite();
    // Raises the candy by half its scaled height, so a centred icon rests on the cell's point:
    // height 100 at scale 0.5 gives 25.
    const float lift = icon != nullptr ? icon->getContentSize().height * icon->getScaleY() * 0.5f : 0.0f;
    const PointF placed(point.x, point.y + lift);
    consumable->updateIconPositionAndLabelPosition(placed, placed);
    if (appearImmediately) {
        consumable->updateIconOpacityAndLabelOpacity(1.0f, kLabelOpacity);
    } else {
        consumable->updateIconOpacityAndLabelOpacity(0.0f, 0.0f);
    }
    BoxedString* glow = entry != nullptr ? entry->getGlow() : nullptr;
    // The text is compared in lower case, so "True" also turns the glow on.
    if (glow != nullptr && lowerAsciiLetters(glow->text()) == "true") consumable->setGlow(true);
    consumable->addToParentZ(static_cast<SceneNode*>(this), kConsumableZ);
    // findTileForLocation, anyCandiesLeft and the clearing in a rewind depend on this list.
    if (RefArray* sprites = getFloatingSprites()) sprites->append(consumable);
    // After half a second's delay, icon and label fade in over another half second, ending at the
    // same opacities as the immediate case.
    if (!appearImmediately) {
        if (icon != nullptr) {
            icon->runAction(SequenceStep::create({DelayStep::create(kAppearDelay), TessavonFadeTo::create(kAppearSeconds, 1.0f)}));
        }
        if (TextLabel* label = consumable->getLabel()) {
            label->runAction(
                SequenceStep::create({DelayStep::create(kAppearDelay), TessavonFadeTo::create(kAppearSeconds, kLabelOpacity)}));
        }
    }
    consumable->setEquation(equation);
    return consumable;
}

// Lights become children of the level node, so removing the layer does not take them along;
// removeLights does that by name.
void StoryLayer::addLights() {
    RefArray* lights = layerDetail_ != nullptr ? layerDetail_->getLights() : nullptr;
    LandGrid* land = getLandGrid();
    SceneNode* levelNode = SceneNode::getParent();
    if (lights == nullptr || land == nullptr || levelNode == nullptr) return;
    for (std::size_t n = 0; n < lights->count(); ++n) {
        auto* entry = lights->atAs<LightSourceDetail>(n);
        if (entry == nullptr) continue;
        BaseLightSource* light = TessavonFactory::createLightSourceInstance(entry->getType());
        // A light that cannot be created or initialised is left out, and its number stays unused.
        if (light == nullptr || !light->initWithLightSourceDetail(entry)) continue;
        const PointF cell = pointOfLayerPosition(entry->getPosition());
        // Light cells are cut to whole numbers before conversion: 2.9 is treated as cell 2.
        const PointF point = land->grid2ContentPoint(static_cast<float>(static_cast<int>(cell.x)),
                                                     static_cast<float>(static_cast<int>(cell.y)));
        light->setPosition(PointF(point.x + getPositionX(), point.y + getPositionY()));
        // The name is the layer's name and the entry's index, for example "Cave_2" for the third
        // entry. removeLights builds the same text, so the two must change together, and the
        // layer's name must stay the same in between.
        light->setName(getName() + "_" + std::to_string(n));
        levelNode->addChild(light, entry->getZIndex());
    }
}

void StoryLayer::removeLights() {
    // Needs the detail and the parent, so it has to run before onExit drops the detail or the
    // layer is detached.
    RefArray* lights = layerDetail_ != nullptr ? layerDetail_->getLights() : nullptr;
    SceneNode* levelNode = SceneNode::getParent();
    if (lights == nullptr || levelNode == nullptr) return;
    for (std::size_t n = 0; n < lights->count(); ++n) levelNode->removeChildByName(getName() + "_" + std::to_string(n));
}

// ---- rewind

void StoryLayer::onRewindShouldRepositionCharacter(int layerIndex, bool isFirst) {
    // The old candies go first, so the new ones do not share cell identifiers with them.
    clearfloatingSprites();
    // True shows the new candies at once, without the fade used on first building.
    addConsumables(true);
    RefArray* keep = RefArray::create();
    for (const char* name : kKeptOnRewind) keep->append(BoxedString::create(name));
    GameScene* scene = level();
    // The same keep list is used for removing and for adding, so a character is either kept or
    // rebuilt, not both.
    removeCharactersExcept(scene, keep);
    addCharacters(keep);
    // The hero is put back for the first layer of a rewind only; for the others its position is
    // left alone.
    if (isFirst && scene != nullptr) {
        SkeletonCharacter* hero = scene->getHero();
        LandGrid* land = getLandGrid();
        if (hero != nullptr && land != nullptr) {
            // The rewind cell is given in the layer's own grid and becomes a level cell before the
            // land grid converts it to a content position.
            const PointF cell = scene->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(getRewindPosition(), layerIndex);
            hero->setPosition(land->grid2ContentPoint(cell.x, cell.y));
        }
    }
    setIsEffectFlagDirty(true);
}

void StoryLayer::removeCharactersExcept(GameScene* scene, RefArray* keep) {
    RefArray* entries = layerDetail_ != nullptr ? layerDetail_->getCharacters() : nullptr;
    if (scene == nullptr || entries == nullptr) return;
    for (RefCounted* object : *entries) {
        auto* entry = dynamic_cast<CharacterDetail*>(object);
        // An entry without a name is not matched by the keep list, so it goes on to the lookup.
        if (entry == nullptr || contains(keep, entry->getName())) continue;
        SkeletonCharacter* character = scene->getCharacterByNameIgnoreDead(entry->getName(), true);
        if (character == nullptr) continue;
        // Holds the character through the removals below, any of which might drop the last
        // reference while it is still in use.
        RefPtr<SkeletonCharacter> kept(character);
        scene->onRemoveCharacterWithName(character, entry->getName());
        characters_->remove(character);
        character->removeFromParentAndCleanup();
        scene->removePlayer(character);
    }
}

// ---- leaving

RefArray* StoryLayer::getNonChildNodesToEnableDisableEffects() {
    RefArray* roots = RefArray::create();
    // After onExit the list is gone and the result is empty, not null.
    if (characters_ == nullptr) return roots;
    for (RefCounted* entry : *characters_) {
        auto* character = dynamic_cast<SkeletonCharacter*>(entry);
        if (character == nullptr || character->getRootNode() == nullptr) continue;
        // The hero is included only while this layer's effects are on, so a layer that is switched
        // off does not also switch off the hero.
        if (!character->getIsHero() || getIsEffectEnabled()) roots->append(character->getRootNode());
    }
    return roots;
}

void StoryLayer::onExit() {
    // Keeps the layer alive to the end of this method, even if leaving the scene drops its last
    // other reference.
    RefPtr<StoryLayer> self(this);
    TessavonLayerBase::onExit();
    // The grid gets its notice while it is still set, before the next line lets go of it.
    if (LandGrid* land = getLandGrid()) land->onBeforeExit();
    setLandGrid(nullptr);
    setPlayStrategy(nullptr);
    if (layerDetail_ != nullptr) {
        layerDetail_->release();
        // Set to null so that the destructor does not release it again, and so that later calls
        // that test for it return early.
        layerDetail_ = nullptr;
    }
    if (characters_ != nullptr) {
        characters_->release();
        characters_ = nullptr;
    }
}
