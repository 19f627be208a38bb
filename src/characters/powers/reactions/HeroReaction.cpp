/*
 * Supplies the freeze, the throw target and the sequence steps from which the reaction handlers
 * build their actions. The two step builders wrap their arguments in owning references, because
 * the steps run after the handler has returned.
 */
#include "characters/powers/reactions/HeroReaction.h"

#include <string>

#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEventHandler.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "engine/actions/CallStep.h"

namespace HeroReaction {

void commonStart(BaseEventHandler* power, TessavonEvent* event, EventContext* context) {
    auto* hero = dynamic_cast<SkeletonCharacter*>(power->getCharacter());
    // Raised before the hero is checked, so movement is halted even when the character is not a
    // SkeletonCharacter.
    power->raiseEvent(kHaltMove, event, context);
    if (hero == nullptr) return;
    hero->setIsVictimOfOpponentsPower(true);
    hero->setIdleAnimations(false);
    hero->setState(kFrightenedState);
}

PointF pushCell(SkeletonCharacter* hero, EventContext* context) {
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    // Without a grid the hero's own position is returned, so a move to it goes nowhere.
    if (hero == nullptr || land == nullptr) return hero != nullptr ? hero->getPosition() : PointF();
    const PointF heroCell = land->content2GridCoordY(hero->getPosition().x, hero->getPosition().y);
    SkeletonCharacter* bad = context->getBadCharacter();
    const PointF badCell = bad != nullptr ? land->content2GridCoordY(bad->getPosition().x, bad->getPosition().y)
                                          : heroCell;
    // With the bad character in column 2 and the hero in 4 the throw goes to column 5; with it in
    // 4 or 5, to column 3. No bad character counts as a shared column.
    const float step = badCell.x < heroCell.x ? 1.0f : -1.0f;
    return land->grid2ContentPoint(heroCell.x + step, heroCell.y);
}

ActionStep* callKeeping(TessavonEvent* event, EventContext* context,
                        std::function<void(TessavonEvent*, EventContext*)> call) {
    RefPtr<TessavonEvent> keptEvent(event);
    RefPtr<EventContext> keptContext(context);
    return CallStep::create([keptEvent, keptContext, call]() { call(keptEvent.get(), keptContext.get()); });
}

ActionStep* play(SkeletonCharacter* hero, const char* animation) {
    RefPtr<SkeletonCharacter> kept(hero);
    // Copied, so the caller's text need not outlive this call; `animation` must not be null.
    const std::string name(animation);
    return CallStep::create([kept, name]() {
        if (kept) kept->playAnimationLoop(name, false);
    });
}

}  // namespace HeroReaction
