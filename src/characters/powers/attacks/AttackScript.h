#pragma once

#include <initializer_list>

#include "characters/events/EventType.h"
#include "engine/Geometry.h"

class ActionStep;
class BaseEventHandler;
class Character;
class EventContext;
class GameController;
class LandGrid;
class RefArray;
class SkeletonCharacter;
class TessavonEvent;

// What the attack powers share: where the hero and the monster stand as one
// attack reads them, its gate and range test, its sound, and the steps that
// several scripts have in common (the land flip's too).
namespace AttackScript {

enum class Positions {
    kGround,  // both ground positions
    kPlain,   // both node positions; the monster's row from its position made ground-relative
};

// The hero is the context's good character, the monster its bad character.
struct Sides {
    SkeletonCharacter* hero = nullptr;
    SkeletonCharacter* monster = nullptr;
    GameController* scene = nullptr;
    LandGrid* land = nullptr;
    PointF heroAt;
    PointF monsterAt;
    // Land cells (column, row from the top) of the two.
    PointF heroCell;
    PointF monsterCell;
    float cellWidth = 0.0f;
};

// False when the context lacks the hero, the monster, the scene or the land.
bool read(EventContext* context, Positions positions, Sides& sides);
// The hero is under no other power and the monster is alive.
bool canStrike(const Sides& sides);
// |hero x - monster x| < cells x cell width, with both on one land row.
bool inReach(const Sides& sides, float cells);
// Both turn to face each other; true when the hero stands right of the monster.
bool faceEachOther(const Sides& sides);
// The monster turns its back to the hero, who faces it, and 0.3 s later
// swings "attack" once to the sounds.
void turnAwayAndSwing(const Sides& sides, TessavonEvent* event, EventContext* context,
                      std::initializer_list<const char*> sounds);
// One cell beside the hero on the monster's side (the left one when they
// stand level), at the monster's height.
PointF besideHero(const Sides& sides);
// Plays a file of "Assets/audio/sounds/" through the scene.
void playSound(GameController* scene, const char* file);

// What a blow's call-backs take: [a copy of the answered event aimed at the
// monster, the context, BoxedInteger side (1 when the hero stands right of
// the monster, else 0)].
RefArray* blowData(TessavonEvent* event, Character* monster, EventContext* context, int side);

// The step of a script on the monster that raises the victim event on the
// hero, with the answered event's data when `withData` (after the sound, when
// one is named). It holds the hero (VictimHold): a step that never runs gives
// him back to the learner.
ActionStep* strikeHero(BaseEventHandler* power, TessavonEvent* event, EventContext* context, SkeletonCharacter* hero,
                       EventType victimEvent, bool withData, const char* sound = nullptr);

// A land row's shake: twice down 10, up 10, down 10, up 10, each 0.1 s.
ActionStep* shake();
// The hero's fall from under him: he spins off the bottom of the screen
// (2 s), the power raises kDied on him, and 1 s later he stands upright at
// home.
ActionStep* spinOffScreen(BaseEventHandler* power, TessavonEvent* event, EventContext* context,
                          SkeletonCharacter* hero, const PointF& home);

}  // namespace AttackScript
