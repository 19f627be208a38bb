/*
 * Decides what happens when a character eats. applyOnEventWithContext finds the candy, either
 * under the character at the end of its walk or at a reported cell, and hands it to
 * consumeCandyEventContext. That method tests whether the candy may be eaten, reads the verdict
 * from its tag and passes it to the board through one of the onEat calls. The candy count and the
 * sound counter carry over from one meal to the next.
 */
#include "characters/powers/candy/CollectCandyEventHandler.h"

#include <cmath>

#include "app/CLSLOG.h"
#include "app/RefVec2.h"
#include "board/GameController.h"
#include "board/grid/LandGrid.h"
#include "characters/Character.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/FireDoubleConsumable.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "engine/BoxedString.h"
#include "engine/Sprite.h"

namespace {
// False for NaN too.
bool isWhole(const PointF& cell) { return cell.x == std::floor(cell.x) && cell.y == std::floor(cell.y); }

// A candy without an icon sprite is judged by its own visibility alone; one with an icon needs
// both visible.
bool isShowing(BaseConsumable* candy) {
    return candy->isVisible() && (candy->getIconSprite() == nullptr || candy->getIconSprite()->isVisible());
}
}  // namespace

CollectCandyEventHandler* CollectCandyEventHandler::create() { return makeAutoreleased<CollectCandyEventHandler>(); }

bool CollectCandyEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    for (EventType type : {kBeforeReincarnate, kMoveEnded, kConsumeCandyAt}) addApplicableEvent(type);
    // The counter is raised before it is used, so -1 makes the first sound number 0.
    soundCounter_ = -1;
    return true;
}

void CollectCandyEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    Character* eater = getCharacter();
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (event == nullptr || eater == nullptr) return;
    switch (event->getType()) {
        case kBeforeReincarnate:
            soundCounter_ = -1;
            break;
        case kConsumeCandyAt: {
            // Missing data or data of another type gives null here and is dropped below with the
            // bad cells.
            auto* reported = dynamic_cast<RefVec2*>(event->getData());
            if (scene == nullptr) return;
            // A peer's cell is used only when it is a whole cell of the board.
            if (reported == nullptr || !isWhole(reported->getPosition()) ||
                !isLayerCell(context, reported->getPosition())) {
                CLSLOG("Candy eaten at a cell that is not on the board: dropped");
                return;
            }
            const PointF cell = reported->getPosition();
            consumeCandyEventContext(scene->findTileForLocation(static_cast<int>(cell.x), static_cast<int>(cell.y)),
                                     event, context);
            break;
        }
        case kMoveEnded:
            // Dead characters and victims of an attack eat nothing where they stop, and the board
            // gets no verdict for them.
            if (eatsOnlyReportedCandies_ || scene == nullptr || eater->getIsDead() ||
                eater->getIsVictimOfOpponentsPower()) {
                return;
            }
            consumeCandyEventContext(scene->canProcessTile(eater), event, context);
            break;
        default:
            break;
    }
}

void CollectCandyEventHandler::consumeCandyEventContext(BaseConsumable* candy, TessavonEvent* event,
                                                        EventContext* context) {
    Character* eater = getCharacter();
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (eater == nullptr || scene == nullptr || event == nullptr) return;
    // Keeps the candy alive until this method returns, whatever the calls into the board release.
    RefPtr<BaseConsumable> kept(candy);
    // A reported candy was chosen on the peer's board, whatever is selected here.
    const bool chosen = event->getType() == kConsumeCandyAt || !eater->getIsHero() ||
                        (candy != nullptr && candy->getSelected());
    // Null is tested first, so the other tests can rely on a candy. An unselected candy under the
    // hero fails here, while the same candy under a monster passes.
    const bool eatable = candy != nullptr && isShowing(candy) && chosen;
    if (!eatable) {
        // The candy may be null here, and the board is told all the same.
        scene->onEatNeutralAnswerFind(eater, candy);
        return;
    }
    // Only a candy eaten at the end of a walk on this board is announced with its cell; one that
    // came in as a report is not. This happens before the tag is read, so it covers correct, wrong
    // and already eaten candies alike.
    if (event->getType() != kConsumeCandyAt) {
        LandGrid* land = context->getLand();
        if (land != nullptr) scene->onCollectCandyByAt(eater, land->content2GridCoord(eater->getGroundPosition()));
    }
    const int tag = candy->getTag();
    if (tag == BaseConsumable::kCorrectTag || tag == BaseConsumable::kCorrectWithHintTag) {
        // The count and the sound come before the board hears the verdict, so getCandyCount
        // already includes this candy when the board is told.
        ++candyCount_;
        collectCandyWithContextWithFind(eater, context, candy);
        // A candy lifted for the last step must not be put back by a later one.
        candy->setName("");
        scene->onEatCorrectAnswerFindWithHint(eater, candy, tag == BaseConsumable::kCorrectWithHintTag);
    } else if (tag == BaseConsumable::kEatenTag) {
        scene->onEatNeutralAnswerFind(eater, candy);
    } else {
        // The eating animation is stopped and the character reset before kDied goes out, so the
        // defeat starts from a clean pose.
        eater->stopAnimation("eating_candy");
        eater->resetCharacter();
        raiseEvent(kDied, event, context, event->getData(), eater);
        scene->onEatWrongAnswerFind(eater, candy);
    }
}

void CollectCandyEventHandler::collectCandyWithContextWithFind(Character* eater, EventContext* context,
                                                               BaseConsumable* candy) {
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (eater == nullptr || scene == nullptr) return;
    // The fire power-up plays its own sound.
    if (!eater->getIsSoundEffectDisabled() && dynamic_cast<FireDoubleConsumable*>(candy) != nullptr) return;
    // The first candy after a reset plays eat0 and the tenth eat9; the eleventh has counter 10,
    // and 10 % 10 leads back to eat0.
    ++soundCounter_;
    scene->playSound(BoxedString::format("Assets/audio/sounds/eat/eat%d.aac", soundCounter_ % kEatingSounds));
}
