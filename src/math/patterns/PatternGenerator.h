#pragma once
#include <string>

#include "engine/RefCounted.h"
#include "json/Json.h"

class BoxedInteger;
class PatternDetail;
class PatternDetailsForStudentLevel;
class RefArray;

// Chooses which cells of a board carry candies. Patterns come from
// "Assets/json/board_patterns~4.json" (boards of 4 rows) and
// "board_patterns~6.json" (all others), grouped by the effective learner
// level from which they apply, in rising order.
class PatternGenerator : public RefCounted {
public:
    // Story boards (mode 0) never go past this level's patterns...
    static constexpr int kHighestStoryLevel = 3;
    // ...and the other modes never start below this one.
    static constexpr int kLowestOtherModeLevel = 4;

    // Read afresh when none exists, and handed out autoreleased: it lives
    // only until the end of the current frame.
    static PatternGenerator* getSharedInstance();

    PatternGenerator() = default;
    ~PatternGenerator() override;

    // PatternDetailsForStudentLevel records in file order, retained.
    virtual RefArray* getPatternDetails4() const { return patternDetails4_; }
    virtual void setPatternDetails4(RefArray* details);
    virtual RefArray* getPatternDetails6() const { return patternDetails6_; }
    virtual void setPatternDetails6(RefArray* details);
    // A pattern of the learner's group for the mode and board size; null
    // (with a log line) when no group applies or the group is empty.
    virtual PatternDetail* generateBoardPatternForAndModeAndMaxRows(BoxedInteger* studentId, int mode, int maxRows);
    virtual bool init();

    // The parsed asset "Assets/json/<name>.json"; an empty value (with a log
    // line) when it is missing or malformed.
    json::value fetchJson(const std::string& name);
    // Appends one group record per well-formed group of the file's array.
    void fillPatternsPatternsArray(const json::value& file, RefArray* groups);
    // Null (with a log line) for a group that lacks its level or patterns.
    PatternDetailsForStudentLevel* createPatternDetailsForStudentLevelFor(const json::value& group);
    RefArray* createPatternDetails(const json::value& patterns);
    // Null for a pattern that is not an array of rows.
    PatternDetail* createPatternDetail(const json::value& pattern);
    // The group for the learner's effective level.
    PatternDetailsForStudentLevel* choosePatternStudentLevelForAndModeAndMaxRows(BoxedInteger* studentId, int mode,
                                                                                 int maxRows);
    // The learner's level, at most 3 in the story and at least 4 elsewhere.
    int getLevelForAndMode(BoxedInteger* studentId, int mode);
    RefArray* getPatternDetailsFor(int maxRows);

    // The group before the first whose level exceeds `level`, else the last;
    // null when the first already exceeds it.
    static PatternDetailsForStudentLevel* groupForLevel(RefArray* groups, int level);
    // The effective level for a learner level and a mode.
    static int effectiveLevel(int learnerLevel, int mode);

private:
    RefArray* patternDetails4_ = nullptr;
    RefArray* patternDetails6_ = nullptr;
};
