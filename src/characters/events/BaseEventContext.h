#pragma once
#include "characters/events/EventContext.h"

// The context every raiser builds: the hero, the scene, and either the bad
// character or the players of a two-player board (both retained).
//
// The character opposite c: the hero when c is someone else; for the hero,
// the closest other player when there are players, else the bad character.
// With neither a bad character nor players the hero has no other character.
class BaseEventContext : public EventContext {
public:
    // The land grid is not kept: the land is always asked of the scene.
    static BaseEventContext* createContext(LandGrid* land, SkeletonCharacter* good, SkeletonCharacter* bad,
                                           GameController* scene);
    static BaseEventContext* createContext(LandGrid* land, SkeletonCharacter* good, RefArray* players,
                                           GameController* scene);

    BaseEventContext() = default;
    ~BaseEventContext() override;

    SkeletonCharacter* getOtherCharacter(SkeletonCharacter* character) override;
    virtual void addPlayer(SkeletonCharacter* player);
    // The stored bad character, else the hero's other character.
    SkeletonCharacter* getBadCharacter() override;
    virtual void setBadCharacter(SkeletonCharacter* bad);
    virtual bool init() { return true; }
    RefArray* getPlayers() const override { return players_; }
    virtual void setPlayers(RefArray* players);
    // Null with fewer than two players.
    virtual SkeletonCharacter* getOtherPlayerCharacter();
    // The second player, or a later one strictly closer to the first that is
    // not dead.
    virtual SkeletonCharacter* findClosestOtherPlayerCharacter();

private:
    RefArray* players_ = nullptr;               // retained
    SkeletonCharacter* badCharacter_ = nullptr;  // retained
};
