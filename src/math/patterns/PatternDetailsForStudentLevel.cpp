/*
 * Ties a retained list of patterns to the lowest level it serves, giving up its reference to the
 * list on destruction.
 */
#include "math/patterns/PatternDetailsForStudentLevel.h"

#include "engine/RefArray.h"

PatternDetailsForStudentLevel::~PatternDetailsForStudentLevel() {
    if (patterns_) patterns_->release();
}

PatternDetailsForStudentLevel* PatternDetailsForStudentLevel::create() {
    return makeAutoreleased<PatternDetailsForStudentLevel>();
}

void PatternDetailsForStudentLevel::setPatterns(RefArray* patterns) {
    if (patterns != patterns_) assignRetained(patterns_, patterns);
}
