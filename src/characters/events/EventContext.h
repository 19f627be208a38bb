#pragma once
#include "engine/RefCounted.h"

class GameController;
class LandGrid;
class RefArray;
class SkeletonCharacter;

// What a power may rely on of the context an event is raised in: the hero
// and the board or level being played (neither retained), and the ways to
// the other characters. BaseEventContext is the context actually built; the
// answers here are those of a context that knows only the hero.
class EventContext : public RefCounted {
public:
    EventContext() = default;
    ~EventContext() override = default;

    virtual SkeletonCharacter* getGoodCharacter() const { return goodCharacter_; }
    virtual void setGoodCharacter(SkeletonCharacter* character) { goodCharacter_ = character; }
    virtual GameController* getScene() const { return scene_; }
    virtual void setScene(GameController* scene) { scene_ = scene; }

    // The character opposite `character`.
    virtual SkeletonCharacter* getOtherCharacter(SkeletonCharacter* character);
    // The scene's land grid, or null without a scene.
    virtual LandGrid* getLand();
    virtual SkeletonCharacter* getBadCharacter() { return nullptr; }
    virtual RefArray* getPlayers() const { return nullptr; }

private:
    SkeletonCharacter* goodCharacter_ = nullptr;  // not retained
    GameController* scene_ = nullptr;             // not retained
};
