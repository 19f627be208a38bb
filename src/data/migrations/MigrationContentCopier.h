#pragma once
#include <string>
#include <variant>
#include <vector>

#include "data/sql/SqlDatabase.h"

class SqlRow;

// The row handlers of the content steps (59, 60): each row of a statement run
// on the scratch copy of the shipped database is inserted into the learner
// database, keeping its entity id (grade skills get new ones). Columns are
// read by position (NULL reads as 0 or ""), values are bound, and a failing
// statement raises SqlException to the step.
//
// A row is never inserted twice: a content row that the learner database
// holds already under its entity id with the same values, or a grade skill
// with the same grade, skill and curriculum, is skipped with a log line. A
// different row under the same entity id fails the copy (std::runtime_error).
class MigrationContentCopier {
public:
    enum class Copier {
        TopicA,               // Topics, the fractions-and-decimals step's statement text
        TopicB,               // Topics, the geometry step's statement text
        Skill,                // Skills
        TopicResultSubType,   // TopicResultSubTypes; skillId only when it is 1 or more
        SkillType,            // SkillTypes, the 18 fraction and geometry columns
        TimesTableSkillType,  // SkillTypes, correctMultiplier or (below 1) correctDivisor
        GradeSkill,           // Grade_Skills under a new entity id
        ParallelSkillType,    // ParallelSkillTypes
    };
    using Value = std::variant<int, std::string>;

    MigrationContentCopier(const SqlDatabase& source, const SqlDatabase& target);

    // Runs `sourceSql` on the source with `values` bound in order and hands
    // every row to `copier`, in the statement's order. Answers the rows inserted.
    int copy(const std::string& sourceSql, const std::vector<Value>& values, Copier copier);

private:
    bool insertRow(const SqlRow& row, Copier copier);
    // Rows of `table` whose columns hold these values.
    int rowsMatching(const char* table, const std::vector<const char*>& columns,
                     const std::vector<std::variant<int, double, std::string>>& values);

    SqlDatabase source_;
    SqlDatabase target_;
};
