#pragma once
#include "engine/Geometry.h"

class BaseEventHandler;
class EventContext;
class RefArray;
class TessavonEvent;

// What the random movers share.
namespace RandomMoves {

// The event's dictionary entry "avoid" (elements [x, y]), else an empty array.
RefArray* positionsToAvoid(TessavonEvent* event);
// Whether an element of the array holds the cell's whole x and y.
bool isPositionOneOf(const PointF& cell, RefArray* cells);
// A random cell, columns 0..maxColumn and rows 0..maxRow, that is neither
// `last` nor `here` nor in `avoid`. False when none turned up in many draws
// (a board without such a cell).
bool drawCell(int maxColumn, int maxRow, const PointF& last, const PointF& here, RefArray* avoid, PointF& cell);

}  // namespace RandomMoves
