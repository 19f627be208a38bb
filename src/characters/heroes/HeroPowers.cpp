/*
 * Gives a hero its standard set of powers: moving, collecting candy, reincarnating, passing
 * portals and reacting to attacks. A character's powers are kept in the order they are attached,
 * so the order of the calls is also the order in which they hear an event.
 */
#include "characters/heroes/HeroPowers.h"

#include "characters/SkeletonCharacter.h"
#include "characters/powers/candy/CollectCandyEventHandler.h"
#include "characters/powers/moves/GoThroughPortalEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "characters/powers/reactions/BurntByOpponentEventHandler.h"
#include "characters/powers/reactions/EarthquakeByOpponentEventHandler.h"
#include "characters/powers/reactions/HypnotisedByOpponentEventHandler.h"
#include "characters/powers/reactions/PunchedByOpponentEventHandler.h"
#include "characters/powers/reactions/ReincarnationEventHandler.h"
#include "characters/powers/reactions/StungByOpponentEventHandler.h"
#include "characters/powers/reactions/ThrowBranchesByOpponentEventHandler.h"

namespace HeroPowers {

// A null hero is ignored. Nothing here looks for powers already held, so a second call on the same
// hero hands it ten more.
void attachTo(SkeletonCharacter* hero) {
    if (hero == nullptr) return;
    // Each power is created anew because it belongs to exactly one character and cannot be shared
    // between heroes. Where two powers answer the same event, the one attached earlier acts first,
    // so moving a line can change the outcome.
    hero->addPower(MoveTowardsTargetEventHandler::create());
    hero->addPower(CollectCandyEventHandler::create());
    hero->addPower(ReincarnationEventHandler::create());
    hero->addPower(PunchedByOpponentEventHandler::create());
    hero->addPower(ThrowBranchesByOpponentEventHandler::create());
    hero->addPower(StungByOpponentEventHandler::create());
    hero->addPower(EarthquakeByOpponentEventHandler::create());
    hero->addPower(HypnotisedByOpponentEventHandler::create());
    hero->addPower(GoThroughPortalEventHandler::create());
    hero->addPower(BurntByOpponentEventHandler::create());
}

}  // namespace HeroPowers
