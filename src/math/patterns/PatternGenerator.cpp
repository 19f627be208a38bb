/*
 * Loads two sets of board patterns from JSON and picks a random pattern to suit a learner. Loading
 * turns groups into patterns and patterns into rows of boxed numbers, logging and dropping
 * malformed parts. Choosing goes from the learner's record to a level, adjusts it for the mode,
 * finds the group for that level and draws from its patterns. init has to run before a choice,
 * since it fills the sets.
 */
#include "math/patterns/PatternGenerator.h"

#include <algorithm>

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentLevelFacade.h"
#include "data/models/StudentLevelModel.h"
#include "engine/BoxedValues.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "math/patterns/PatternDetail.h"
#include "math/patterns/PatternDetailsForStudentLevel.h"

namespace {

// Not an owning reference: the destructor clears it, so the next getSharedInstance call builds a
// new generator.
PatternGenerator* sharedGenerator = nullptr;

}  // namespace

PatternGenerator* PatternGenerator::getSharedInstance() {
    if (sharedGenerator == nullptr) {
        sharedGenerator = makeAutoreleased<PatternGenerator>();
    }
    return sharedGenerator;
}

PatternGenerator::~PatternGenerator() {
    if (patternDetails4_) patternDetails4_->release();
    if (patternDetails6_) patternDetails6_->release();
    // The comparison stops a separately created generator from clearing the shared pointer when it
    // dies.
    if (sharedGenerator == this) sharedGenerator = nullptr;
}

void PatternGenerator::setPatternDetails4(RefArray* details) {
    if (details != patternDetails4_) assignRetained(patternDetails4_, details);
}

void PatternGenerator::setPatternDetails6(RefArray* details) {
    if (details != patternDetails6_) assignRetained(patternDetails6_, details);
}

bool PatternGenerator::init() {
    RefArray* four = RefArray::create();
    fillPatternsPatternsArray(fetchJson("board_patterns~4"), four);
    setPatternDetails4(four);
    RefArray* six = RefArray::create();
    fillPatternsPatternsArray(fetchJson("board_patterns~6"), six);
    setPatternDetails6(six);
    // Missing or broken files do not fail init; their set stays empty and asking for a board
    // pattern then gives null.
    return true;
}

json::value PatternGenerator::fetchJson(const std::string& name) {
    const std::string path = "Assets/json/" + name + ".json";
    const std::string text = FileAccess::getInstance()->getStringFromFile(path);
    // A missing file and an empty one are handled alike. The default value returned is not an
    // array, so fillPatternsPatternsArray adds no groups.
    if (text.empty()) {
        CLSLOG("Board patterns %s not found", path.c_str());
        return json::value();
    }
    try {
        return json::parse(text);
    } catch (const json::exception& error) {
        CLSLOG("Board patterns %s are not JSON: %s", path.c_str(), error.what());
        return json::value();
    }
}

void PatternGenerator::fillPatternsPatternsArray(const json::value& file, RefArray* groups) {
    if (groups == nullptr) return;
    if (!file.is_array()) {
        CLSLOG("Board patterns: the top value is not an array; no patterns read");
        return;
    }
    // File order is kept and nothing is sorted, so the file must list its groups by rising
    // minLevel for groupForLevel to work.
    for (const json::value& group : file.as_array()) {
        if (PatternDetailsForStudentLevel* details = createPatternDetailsForStudentLevelFor(group)) {
            groups->append(details);
        }
    }
}

PatternDetailsForStudentLevel* PatternGenerator::createPatternDetailsForStudentLevelFor(const json::value& group) {
    if (!group.is_object()) {
        CLSLOG("Board patterns: a group is not an object; skipped");
        return nullptr;
    }
    const json::value* minLevel = group.as_object().find("minLevel");
    const json::value* patterns = group.as_object().find("patterns");
    if (minLevel == nullptr || !minLevel->is_number() || patterns == nullptr || !patterns->is_array()) {
        CLSLOG("Board patterns: a group lacks a numeric \"minLevel\" or a \"patterns\" array; skipped");
        return nullptr;
    }
    int level = 0;
    // Being a number does not mean fitting an int; catching the error here costs one group instead
    // of the whole load.
    try {
        level = minLevel->as_int();
    } catch (const json::number_out_of_range&) {
        CLSLOG("Board patterns: a group's \"minLevel\" is out of range; skipped");
        return nullptr;
    }
    PatternDetailsForStudentLevel* details = PatternDetailsForStudentLevel::create();
    details->setMinLevel(level);
    details->setPatterns(createPatternDetails(*patterns));
    return details;
}

RefArray* PatternGenerator::createPatternDetails(const json::value& patterns) {
    RefArray* result = RefArray::create();
    if (!patterns.is_array()) return result;
    for (const json::value& pattern : patterns.as_array()) {
        if (PatternDetail* detail = createPatternDetail(pattern)) {
            result->append(detail);
        }
    }
    return result;
}

PatternDetail* PatternGenerator::createPatternDetail(const json::value& pattern) {
    if (!pattern.is_array()) {
        CLSLOG("Board patterns: a pattern is not an array of rows; skipped");
        return nullptr;
    }
    RefArray* rows = RefArray::create();
    for (const json::value& row : pattern.as_array()) {
        RefArray* cells = RefArray::create();
        if (!row.is_array()) {
            // Kept as an empty row so the rows below keep their index.
            CLSLOG("Board patterns: a row is not an array; its cells are empty");
        } else {
            for (const json::value& cell : row.as_array()) {
                // Anything but a number is an empty cell.
                int value = 0;
                if (cell.is_number()) {
                    try {
                        value = cell.as_int();
                    } catch (const json::number_out_of_range&) {
                        CLSLOG("Board patterns: a cell is out of range; it is empty");
                    }
                }
                // The number is kept as read: a 2 stays 2 but counts as empty, because
                // PatternDetail looks for 1.
                cells->append(BoxedInteger::create(value));
            }
        }
        rows->append(cells);
    }
    PatternDetail* detail = PatternDetail::create();
    detail->setArrangement(rows);
    // Has to follow setArrangement, as the count is taken from the stored rows.
    detail->computeTotalEquations();
    return detail;
}

// Mode 0 puts a ceiling on the level, while other modes put a floor under it.
int PatternGenerator::effectiveLevel(int learnerLevel, int mode) {
    if (mode == 0) return std::min(learnerLevel, kHighestStoryLevel);
    return std::max(learnerLevel, kLowestOtherModeLevel);
}

int PatternGenerator::getLevelForAndMode(BoxedInteger* studentId, int mode) {
    // Stands when the facade, the record or its level is missing. effectiveLevel still applies to
    // it, so other modes may raise it.
    int level = 1;
    StudentLevelFacade* levels = FacadeFactory::getSharedStudentLevelFacadeInstance();
    StudentLevelModel* record = levels ? levels->findByStudentId(studentId) : nullptr;
    if (record != nullptr && record->getCurrentLevel() != nullptr) {
        level = record->getCurrentLevel()->getValue();
    } else {
        CLSLOG("No level for learner %d: level 1", studentId ? studentId->getValue() : 0);
    }
    return effectiveLevel(level, mode);
}

RefArray* PatternGenerator::getPatternDetailsFor(int maxRows) {
    // Row counts other than 4 share the second set.
    return maxRows == 4 ? patternDetails4_ : patternDetails6_;
}

// Returns the last group whose minimum does not exceed the level, stopping at the first that does.
// With minimums 1, 5 and 10, level 7 gets the group for 5; level 0 gets null, as no group precedes
// the first. Of equal minimums, the later group wins.
PatternDetailsForStudentLevel* PatternGenerator::groupForLevel(RefArray* groups, int level) {
    if (groups == nullptr || groups->empty()) return nullptr;
    PatternDetailsForStudentLevel* previous = nullptr;
    for (RefCounted* entry : *groups) {
        // The unchecked cast relies on fillPatternsPatternsArray appending nothing but this type.
        auto* group = static_cast<PatternDetailsForStudentLevel*>(entry);
        if (group->getMinLevel() > level) return previous;
        previous = group;
    }
    return previous;
}

PatternDetailsForStudentLevel* PatternGenerator::choosePatternStudentLevelForAndModeAndMaxRows(BoxedInteger* studentId,
                                                                                              int mode, int maxRows) {
    return groupForLevel(getPatternDetailsFor(maxRows), getLevelForAndMode(studentId, mode));
}

PatternDetail* PatternGenerator::generateBoardPatternForAndModeAndMaxRows(BoxedInteger* studentId, int mode,
                                                                          int maxRows) {
    PatternDetailsForStudentLevel* group = choosePatternStudentLevelForAndModeAndMaxRows(studentId, mode, maxRows);
    RefArray* patterns = group ? group->getPatterns() : nullptr;
    // The empty check also protects the draw below, whose upper bound would otherwise be -1.
    if (patterns == nullptr || patterns->empty()) {
        CLSLOG("No board pattern for learner %d in mode %d on %d rows", studentId ? studentId->getValue() : 0, mode,
               maxRows);
        return nullptr;
    }
    const int index = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, static_cast<int>(patterns->count()) - 1);
    // The pattern still belongs to its group and is not copied, so changing it would affect later
    // boards that draw it.
    return static_cast<PatternDetail*>(patterns->at(static_cast<std::size_t>(index)));
}
