/*
 * Picks a random destination by rejection: draw a cell, test it against the current cell, the last
 * one and the list carried by the event, and draw again on a clash. The list comes from
 * positionsToAvoid and goes into drawCell, which asks isPositionOneOf about each candidate that
 * passes the two cheaper tests.
 */
#include "characters/powers/moves/RandomMoves.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "characters/events/TessavonEvent.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"

namespace RandomMoves {

namespace {
// Accepts any of the three boxed number types and cuts fractions towards zero, so 2.9 counts as 2.
// On failure `out` is left as it was.
bool wholeNumber(RefCounted* value, int& out) {
    if (auto* i = dynamic_cast<BoxedInteger*>(value)) { out = i->getValue(); return true; }
    if (auto* f = dynamic_cast<BoxedFloat*>(value)) { out = static_cast<int>(f->getValue()); return true; }
    if (auto* d = dynamic_cast<BoxedDouble*>(value)) { out = static_cast<int>(d->getValue()); return true; }
    return false;
}
constexpr int kMaxDraws = 1000;
}  // namespace

RefArray* positionsToAvoid(TessavonEvent* event) {
    auto* data = event != nullptr ? dynamic_cast<RefDictionary*>(event->getData()) : nullptr;
    auto* avoid = data != nullptr ? data->getAs<RefArray>("avoid") : nullptr;
    return avoid != nullptr ? avoid : RefArray::create();
}

bool isPositionOneOf(const PointF& cell, RefArray* cells) {
    if (cells == nullptr) return false;
    for (RefCounted* entry : *cells) {
        auto* pair = dynamic_cast<RefArray*>(entry);
        int x = 0;
        int y = 0;
        // A malformed element is skipped and excludes no cell.
        if (pair == nullptr || !wholeNumber(pair->at(0), x) || !wholeNumber(pair->at(1), y)) continue;
        if (x == static_cast<int>(cell.x) && y == static_cast<int>(cell.y)) return true;
    }
    return false;
}

bool drawCell(int maxColumn, int maxRow, const PointF& last, const PointF& here, RefArray* avoid, PointF& cell) {
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    // The bound ends the search on a board where no cell qualifies; `cell` is then left unchanged.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const PointF candidate(static_cast<float>(random->randomBetweenAnd(0, maxColumn)),
                               static_cast<float>(random->randomBetweenAnd(0, maxRow)));
        if (candidate != last && candidate != here && !isPositionOneOf(candidate, avoid)) {
            cell = candidate;
            return true;
        }
    }
    CLSLOG("No cell to move to: every cell is the current one, the last one or to be avoided");
    return false;
}

}  // namespace RandomMoves
