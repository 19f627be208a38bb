/*
 * Copies rows from a source database to a target one at a time and does not insert what the target
 * already holds. copy runs a select and gives each row to insertRow; there copiedRow reads the
 * columns by position into an insert statement with an ordered list of names and values,
 * rowsMatching looks for that list in the target, and the same list is then bound to the insert.
 * No transaction is opened here, so rows inserted before an exception stay unless the caller has a
 * transaction of its own to roll back.
 */
#include "data/migrations/MigrationContentCopier.h"

#include <stdexcept>

#include "app/CLSLOG.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"

namespace {

const char* const kInsertTopicA =
    "INSERT INTO Topics (entityId, code, name, category, subCategory, sequence, domainId) values (?, ?, ?, ?, ?, ?, ?) ";
const char* const kInsertTopicB =
    "INSERT INTO Topics (entityId, code, name, category, subCategory, sequence, domainId) values (?, ?, ?, ?, ?, ?, ?)";
const char* const kInsertSkill =
    "INSERT INTO Skills (entityId, code, lastNAnswerToConsider, minAccuracy, minCorrectAnswers, name, "
    "percentageCorrectAnswerPerPlay, sequence, topicId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kInsertTopicResultSubType =
    "INSERT INTO TopicResultSubTypes (entityId, promptPrefix, resultSubTypeId, topicId) VALUES (?, ?, ?, ?)";
// Adds skillId to the columns above. Rows without a skill use the shorter statement, which leaves
// the column at its default instead of writing 0.
const char* const kInsertTopicResultSubTypeWithSkill =
    "INSERT INTO TopicResultSubTypes (entityId, promptPrefix, resultSubTypeId, topicId, skillId) VALUES (?, ?, ?, ?, "
    "?)";
const char* const kInsertSkillType =
    "INSERT INTO SkillTypes (entityId, discriminator, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, "
    "minAnswersPerPlay, maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId, maxDenominator, minDenominator, "
    "minMultiplier, maxMultiplier, isVisual, discriminatorSubType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?)";
const char* const kInsertDivisionSkillType =
    "INSERT INTO SkillTypes (entityId, discriminator, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, "
    "minAnswersPerPlay, maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId, correctDivisor) VALUES (?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kInsertMultiplicationSkillType =
    "INSERT INTO SkillTypes (entityId, discriminator, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, "
    "minAnswersPerPlay, maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId, correctMultiplier) VALUES (?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Leaves out entityId, so the target database assigns it.
const char* const kInsertGradeSkill = "INSERT INTO Grade_Skills (gradeId, skillId, curriculumId) VALUES (?, ?, ?)";
const char* const kInsertParallelSkillType =
    "INSERT INTO ParallelSkillTypes (entityId, myParallelSkillTypeId, otherParallelSkillTypeId) VALUES (?, ?, ?)";

using Bound = std::variant<int, double, std::string>;

// The values one copier inserts, with the columns they go to, in order.
struct CopiedRow {
    // Its placeholders must stand in the order of the add calls, because values are bound by
    // position; the column names serve only the comparison in rowsMatching.
    const char* insertSql = nullptr;
    std::vector<const char*> columns;
    std::vector<Bound> values;

    // Keeps both vectors equally long, so that index i means the same column in each; rowsMatching
    // depends on it.
    void add(const char* column, Bound value) {
        columns.push_back(column);
        values.push_back(std::move(value));
    }
};

// Answer ranges are held in single precision on their way through.
double throughFloat(const SqlRow& row, int column) { return static_cast<double>(row.getFloat(column)); }

// The index here is also the column position in the source select, and the order is that of the
// first 12 columns in the three skill type inserts. A change to one needs the same change in the
// others.
const char* const kSkillTypeCommonColumns[] = {"entityId",      "discriminator",     "maxAnswer",
                                              "minAnswer",     "maxWrongAnswer",    "minWrongAnswer",
                                              "minAnswersPerPlay", "maxNum1",       "minNum1",
                                              "sequence",      "maxParallelSkillTypes", "skillId"};

// Columns 0 to 11, shared by both skill type copiers.
void addSkillTypeCommon(CopiedRow& out, const SqlRow& row) {
    out.add(kSkillTypeCommonColumns[0], row.getInt(0));
    out.add(kSkillTypeCommonColumns[1], row.getText(1));
    // Positions 2 to 5 are the four answer bounds, read as real numbers; 6 to 11 run from
    // minAnswersPerPlay to skillId and are integers.
    for (int column = 2; column <= 5; ++column) out.add(kSkillTypeCommonColumns[column], throughFloat(row, column));
    for (int column = 6; column <= 11; ++column) out.add(kSkillTypeCommonColumns[column], row.getInt(column));
}

// Translates a source row into its insert, relying on the select to list its columns in the
// positions read here. Apart from the grade skill, each case adds entityId first, because
// insertRow takes values[0] as the id.
CopiedRow copiedRow(const SqlRow& row, MigrationContentCopier::Copier copier) {
    using C = MigrationContentCopier::Copier;
    CopiedRow out;
    switch (copier) {
        case C::TopicA:
        case C::TopicB:
            // Both texts name the same columns in the same order, so one way of reading the row
            // serves both.
            out.insertSql = copier == C::TopicA ? kInsertTopicA : kInsertTopicB;
            out.add("entityId", row.getInt(0));
            out.add("code", row.getText(1));
            out.add("name", row.getText(2));
            out.add("category", row.getText(3));
            out.add("subCategory", row.getText(4));
            out.add("sequence", row.getInt(5));
            out.add("domainId", row.getInt(6));
            break;
        case C::Skill:
            out.insertSql = kInsertSkill;
            out.add("entityId", row.getInt(0));
            out.add("code", row.getText(1));
            out.add("lastNAnswerToConsider", row.getInt(2));
            out.add("minAccuracy", row.getInt(3));
            out.add("minCorrectAnswers", row.getInt(4));
            out.add("name", row.getText(5));
            out.add("percentageCorrectAnswerPerPlay", row.getInt(6));
            out.add("sequence", row.getInt(7));
            out.add("topicId", row.getInt(8));
            break;
        case C::TopicResultSubType: {
            // NULL reads as 0 and so takes the statement without skillId. With 0, four values meet
            // four placeholders; with 62, five meet five. The later test before adding skillId
            // must stay the exact opposite of this one, or values and placeholders no longer agree
            // in number.
            const int skillId = row.getInt(4);
            out.insertSql = skillId < 1 ? kInsertTopicResultSubType : kInsertTopicResultSubTypeWithSkill;
            out.add("entityId", row.getInt(0));
            out.add("promptPrefix", row.getText(1));
            out.add("resultSubTypeId", row.getInt(2));
            out.add("topicId", row.getInt(3));
            if (skillId >= 1) out.add("skillId", skillId);
            break;
        }
        case C::SkillType: {
            out.insertSql = kInsertSkillType;
            addSkillTypeCommon(out, row);
            const char* const more[] = {"maxDenominator", "minDenominator", "minMultiplier", "maxMultiplier",
                                        "isVisual"};
            // Position 12 maps to more[0], maxDenominator, and position 16 to more[4], isVisual.
            // With the 12 common columns and the text at 17 this makes the 18 values of the
            // insert.
            for (int column = 12; column <= 16; ++column) out.add(more[column - 12], row.getInt(column));
            out.add("discriminatorSubType", row.getText(17));
            break;
        }
        case C::TimesTableSkillType: {
            // Position 12 decides the kind of row. A 7 there gives a multiplication row with
            // correctMultiplier 7, and position 13 is not read; a 0 or NULL gives a division row
            // whose correctDivisor comes from position 13. Either way 13 values are bound.
            const int correctMultiplier = row.getInt(12);
            const bool division = correctMultiplier < 1;
            out.insertSql = division ? kInsertDivisionSkillType : kInsertMultiplicationSkillType;
            addSkillTypeCommon(out, row);
            if (division) {
                out.add("correctDivisor", row.getInt(13));
            } else {
                out.add("correctMultiplier", correctMultiplier);
            }
            break;
        }
        case C::ParallelSkillType:
            out.insertSql = kInsertParallelSkillType;
            out.add("entityId", row.getInt(0));
            out.add("myParallelSkillTypeId", row.getInt(1));
            out.add("otherParallelSkillTypeId", row.getInt(2));
            break;
        case C::GradeSkill:
            out.insertSql = kInsertGradeSkill;
            // Reading starts at position 1, so the select still needs a column at position 0
            // although its value is not used. insertRow's log line expects this order of grade,
            // skill and curriculum.
            out.add("gradeId", row.getInt(1));
            out.add("skillId", row.getInt(2));
            out.add("curriculumId", row.getInt(3));
            break;
    }
    return out;
}

// Picks the overload by the type held, so SQLite receives integers, reals and text as such and not
// everything as text.
void bind(SqlStatement& statement, const Bound& value) {
    if (const int* number = std::get_if<int>(&value)) {
        statement << *number;
    } else if (const double* real = std::get_if<double>(&value)) {
        statement << *real;
    } else {
        statement << std::get<std::string>(value);
    }
}

// The name goes into the text of the lookup query, since SQLite cannot bind a table name as a
// parameter.
const char* tableOf(MigrationContentCopier::Copier copier) {
    using C = MigrationContentCopier::Copier;
    switch (copier) {
        case C::TopicA:
        case C::TopicB:
            return "Topics";
        case C::Skill:
            return "Skills";
        case C::TopicResultSubType:
            return "TopicResultSubTypes";
        case C::SkillType:
        case C::TimesTableSkillType:
            return "SkillTypes";
        case C::ParallelSkillType:
            return "ParallelSkillTypes";
        case C::GradeSkill:
            return "Grade_Skills";
    }
    // Each enumerator has returned above; only a value outside the enumeration gets here.
    return "";
}

}  // namespace

MigrationContentCopier::MigrationContentCopier(const SqlDatabase& source, const SqlDatabase& target)
    : source_(source), target_(target) {}

// An exception on one row ends the whole copy: the rows after it are not read and no count is
// returned.
int MigrationContentCopier::copy(const std::string& sourceSql, const std::vector<Value>& values, Copier copier) {
    SqlStatement rows = source_.prepare(sourceSql);
    for (const Value& value : values) {
        if (const int* number = std::get_if<int>(&value)) {
            rows << *number;
        } else {
            rows << std::get<std::string>(value);
        }
    }
    // Skipped rows are left out of the count, so repeating a copy that went through gives 0 if
    // neither database has changed since.
    int inserted = 0;
    rows.forEachRow([&](const SqlRow& row) {
        if (insertRow(row, copier)) ++inserted;
    });
    return inserted;
}

// Starts from "where 1" so that each column can add a clause of the same form. For Skills with
// entityId 62 the query reads "select count(*) from Skills where 1 and ifnull(entityId, 0) = ?"
// with 62 bound. Names are joined into the text and must come from the constants in this code;
// values are bound.
int MigrationContentCopier::rowsMatching(const char* table, const std::vector<const char*>& columns,
                                         const std::vector<Bound>& values) {
    // A NULL in the learner database matches what the copier reads for it (0 or "").
    std::string sql = std::string("select count(*) from ") + table + " where 1";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Bound& value = values[i];
        // The fallback has to be of the value's own type, because SQLite does not treat 0 and ''
        // as equal.
        const char* none = std::holds_alternative<std::string>(value) ? "''" : "0";
        sql += std::string(" and ifnull(") + columns[i] + ", " + none + ") = ?";
    }
    SqlStatement query = target_.prepare(sql);
    // The fallbacks are literals and take no placeholder, so there is one value per column, in the
    // same order as the clauses.
    for (const Bound& value : values) bind(query, value);
    return query.readInt().value_or(0);
}

// Answers true only after an insert. A row that is there already gives false, and a conflicting
// row or a failing statement raises.
bool MigrationContentCopier::insertRow(const SqlRow& row, Copier copier) {
    const CopiedRow copied = copiedRow(row, copier);
    const char* table = tableOf(copier);
    if (copier == Copier::GradeSkill) {
        // Grade skills get new ids: the same grade, skill and curriculum is the same row.
        if (rowsMatching(table, copied.columns, copied.values) > 0) {
            CLSLOG("Grade skill (grade %d, skill %d, curriculum %d) is in the learner database already: not copied "
                   "again",
                   std::get<int>(copied.values[0]), std::get<int>(copied.values[1]), std::get<int>(copied.values[2]));
            return false;
        }
    } else {
        const int entityId = std::get<int>(copied.values[0]);
        // The id is looked up alone first, then together with all the copied values. If the target
        // has no row 62, the first count is 0 and the row is inserted; if it has the same row 62,
        // both counts are 1 and the row is skipped; if its row 62 has another name, the counts are
        // 1 and 0 and the copy fails.
        if (rowsMatching(table, {"entityId"}, {entityId}) > 0) {
            if (rowsMatching(table, copied.columns, copied.values) == 0) {
                // Another row under the same id: copying around it would leave
                // the new content pointing at the old.
                throw std::runtime_error(std::string(table) + " row " + std::to_string(entityId) +
                                         " in the learner database differs from the one to be copied");
            }
            CLSLOG("%s row %d is in the learner database already: not copied again", table, entityId);
            return false;
        }
    }
    // Prepared anew for each row, because the statement can change from row to row under one
    // copier, for example between multiplication and division.
    SqlStatement insert = target_.prepare(copied.insertSql);
    for (const Bound& value : copied.values) bind(insert, value);
    insert.execute();
    return true;
}
