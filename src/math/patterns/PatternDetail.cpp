/*
 * Stores a board pattern as retained rows of boxed numbers and answers how many cells hold a candy
 * and whether a given one does.
 */
#include "math/patterns/PatternDetail.h"

#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

PatternDetail::~PatternDetail() {
    if (arrangement_) arrangement_->release();
}

PatternDetail* PatternDetail::create() { return makeAutoreleased<PatternDetail>(); }

void PatternDetail::setArrangement(RefArray* arrangement) {
    if (arrangement != arrangement_) assignRetained(arrangement_, arrangement);
}

// The total is a snapshot: setArrangement does not refresh it, so call this after each change of
// rows. Rows 1, 0, 1 and 0, 1 give 3.
void PatternDetail::computeTotalEquations() {
    int total = 0;
    if (arrangement_ != nullptr) {
        for (RefCounted* element : *arrangement_) {
            auto* row = dynamic_cast<RefArray*>(element);
            if (row == nullptr) continue;
            for (RefCounted* cell : *row) {
                auto* value = dynamic_cast<BoxedInteger*>(cell);
                if (value != nullptr && value->getValue() == 1) ++total;
            }
        }
    }
    setTotalEquations(total);
}

bool PatternDetail::hasEquationAtY(int row, int column) {
    // Negative indexes are refused before the casts to size_t, which would turn -1 into a huge
    // index.
    if (arrangement_ == nullptr || row < 0 || column < 0) return false;
    auto* cells = dynamic_cast<RefArray*>(arrangement_->at(static_cast<std::size_t>(row)));
    if (cells == nullptr) return false;
    auto* value = dynamic_cast<BoxedInteger*>(cells->at(static_cast<std::size_t>(column)));
    return value != nullptr && value->getValue() == 1;
}
