// The board-pattern files: any text gives groups of well-formed patterns
// (or none), and every pattern's candy count agrees with its cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/RefArray.h"
#include "math/patterns/PatternDetail.h"
#include "math/patterns/PatternDetailsForStudentLevel.h"
#include "math/patterns/PatternGenerator.h"
#include "support/FuzzEnvironment.h"

namespace {

// Recounts the candies by asking for each cell and compares that with the pattern's own total. Any
// mismatch aborts, which the fuzzer records as a crash.
void checkPattern(PatternDetail* pattern) {
    RefArray* rows = pattern->getArrangement();
    if (rows == nullptr) std::abort();
    int candies = 0;
    for (std::size_t r = 0; r < rows->count(); ++r) {
        auto* cells = dynamic_cast<RefArray*>(rows->at(r));
        if (cells == nullptr) std::abort();
        // Goes one column past the row's end on purpose: for 4 cells it asks for columns 0 to 4.
        // The extra question must be answered, and a candy reported there would spoil the total.
        for (std::size_t c = 0; c <= cells->count(); ++c) {
            candies += pattern->hasEquationAtY(static_cast<int>(r), static_cast<int>(c)) ? 1 : 0;
        }
    }
    if (candies != pattern->getTotalEquations()) std::abort();
    // The rows just before the first and just after the last must hold no candy.
    if (pattern->hasEquationAtY(-1, 0) || pattern->hasEquationAtY(static_cast<int>(rows->count()), 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzEnvironment& environment = FuzzEnvironment::get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Both sizes get the same text, so one input is tried as a 4-row and as a 6-row file.
    environment.writeAsset("Assets/json/board_patterns~4.json", text);
    environment.writeAsset("Assets/json/board_patterns~6.json", text);

    PatternGenerator* generator = PatternGenerator::getSharedInstance();
    for (int rows : {4, 6}) {
        RefArray* groups = generator->getPatternDetailsFor(rows);
        for (RefCounted* entry : *groups) {
            auto* group = static_cast<PatternDetailsForStudentLevel*>(entry);
            for (RefCounted* pattern : *group->getPatterns()) checkPattern(static_cast<PatternDetail*>(pattern));
        }
        // Levels below, inside and far above the usual range, each with modes 0 to 4. The chosen
        // group is not checked; the lookup only has to survive.
        for (int level : {-1, 0, 1, 3, 4, 9, 1000}) {
            for (int mode = 0; mode <= 4; ++mode) {
                PatternGenerator::groupForLevel(groups, PatternGenerator::effectiveLevel(level, mode));
            }
        }
    }
    environment.endOfInput();
    return 0;
}
