/*
 * Carries the characters an event concerns and answers who stands opposite a given one. A context
 * is built either with one bad character or with a list of players; when a list is present,
 * `getOtherCharacter` looks for the hero's opponent there and leaves the stored bad character
 * aside. Distances are measured from the first entry of the list, so its order matters.
 */
#include "characters/events/BaseEventContext.h"

#include "characters/SkeletonCharacter.h"
#include "engine/RefArray.h"

BaseEventContext* BaseEventContext::createContext(LandGrid*, SkeletonCharacter* good, SkeletonCharacter* bad,
                                                  GameController* scene) {
    BaseEventContext* context = makeAutoreleased<BaseEventContext>();
    if (context == nullptr) return nullptr;
    context->setGoodCharacter(good);
    context->setBadCharacter(bad);
    context->setScene(scene);
    return context;
}

BaseEventContext* BaseEventContext::createContext(LandGrid*, SkeletonCharacter* good, RefArray* players,
                                                  GameController* scene) {
    BaseEventContext* context = makeAutoreleased<BaseEventContext>();
    if (context == nullptr) return nullptr;
    context->setGoodCharacter(good);
    context->setPlayers(players);
    context->setScene(scene);
    return context;
}

BaseEventContext::~BaseEventContext() {
    if (players_) players_->release();
    if (badCharacter_) badCharacter_->release();
}

void BaseEventContext::setPlayers(RefArray* players) { assignRetained(players_, players); }
void BaseEventContext::setBadCharacter(SkeletonCharacter* bad) { assignRetained(badCharacter_, bad); }

SkeletonCharacter* BaseEventContext::getOtherCharacter(SkeletonCharacter* character) {
    SkeletonCharacter* good = getGoodCharacter();
    if (good != nullptr && good != character) return good;
    // From here on the character asked about is the hero, or there is no hero.
    if (players_ != nullptr) return findClosestOtherPlayerCharacter();
    // There is no player list at this point, so `getBadCharacter` can only give the stored
    // character or null.
    if (character == good) return getBadCharacter();
    // Reached only when there is no hero, so this returns null.
    return good;
}

// Adding a player to a context built with a bad character also switches `getOtherCharacter` over
// to the player list.
void BaseEventContext::addPlayer(SkeletonCharacter* player) {
    if (players_ == nullptr) setPlayers(RefArray::create());
    players_->append(player);
}

SkeletonCharacter* BaseEventContext::getBadCharacter() {
    if (badCharacter_ != nullptr) return badCharacter_;
    // Asking the hero's other character again would come back here.
    return players_ != nullptr ? findClosestOtherPlayerCharacter() : nullptr;
}

SkeletonCharacter* BaseEventContext::getOtherPlayerCharacter() {
    if (players_ == nullptr || players_->count() < 2) return nullptr;
    return findClosestOtherPlayerCharacter();
}

SkeletonCharacter* BaseEventContext::findClosestOtherPlayerCharacter() {
    if (players_ == nullptr) return nullptr;
    auto* reference = players_->atAs<SkeletonCharacter>(0);
    auto* candidate = players_->atAs<SkeletonCharacter>(1);
    // Without both characters there is no distance to compare, so the second entry is returned as
    // it is, null included.
    if (reference == nullptr || candidate == nullptr) return candidate;
    const PointF from = reference->getPosition();
    float best = candidate->getPosition().distance(from);
    for (std::size_t i = 2; i < players_->count(); ++i) {
        auto* player = players_->atAs<SkeletonCharacter>(i);
        if (player == nullptr) continue;
        const float distance = player->getPosition().distance(from);
        // Strictly closer, so a tie keeps the earlier player: living players at distances 120, 80
        // and 80 after the first give the one at index 2.
        if (distance < best && !player->getIsDead()) {
            candidate = player;
            best = distance;
        }
    }
    return candidate;
}
