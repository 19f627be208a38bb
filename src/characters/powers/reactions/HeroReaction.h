#pragma once
#include <functional>
#include <initializer_list>

#include "engine/Geometry.h"

class ActionStep;
class BaseEventHandler;
class EventContext;
class SkeletonCharacter;
class TessavonEvent;

// Steps the hero's reactions share.
namespace HeroReaction {

constexpr int kFrightenedState = 3;

// kHaltMove on the event's target, the hero a victim with its idle
// animations off and the frightened face.
void commonStart(BaseEventHandler* power, TessavonEvent* event, EventContext* context);

// The content point one cell sideways from the hero, away from the bad
// character (to the left when they share a column); not clamped to the grid.
PointF pushCell(SkeletonCharacter* hero, EventContext* context);

// A call step that keeps the event and the context alive until it has run.
ActionStep* callKeeping(TessavonEvent* event, EventContext* context,
                        std::function<void(TessavonEvent*, EventContext*)> call);

// A call step that plays a one-shot animation on the hero.
ActionStep* play(SkeletonCharacter* hero, const char* animation);

}  // namespace HeroReaction
