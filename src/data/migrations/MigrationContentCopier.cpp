#include "data/migrations/MigrationContentCopier.h"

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
const char* const kInsertGradeSkill = "INSERT INTO Grade_Skills (gradeId, skillId, curriculumId) VALUES (?, ?, ?)";
const char* const kInsertParallelSkillType =
    "INSERT INTO ParallelSkillTypes (entityId, myParallelSkillTypeId, otherParallelSkillTypeId) VALUES (?, ?, ?)";

// Answer ranges are held in single precision on their way through.
double throughFloat(const SqlRow& row, int column) { return static_cast<double>(row.getFloat(column)); }

// Columns 0 to 11, shared by both skill type copiers.
void bindSkillTypeCommon(SqlStatement& insert, const SqlRow& row) {
    insert << row.getInt(0) << row.getText(1);
    for (int column = 2; column <= 5; ++column) insert << throughFloat(row, column);
    for (int column = 6; column <= 11; ++column) insert << row.getInt(column);
}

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
    return "";
}

}  // namespace

MigrationContentCopier::MigrationContentCopier(const SqlDatabase& source, const SqlDatabase& target)
    : source_(source), target_(target) {}

int MigrationContentCopier::copy(const std::string& sourceSql, const std::vector<Value>& values, Copier copier) {
    SqlStatement rows = source_.prepare(sourceSql);
    for (const Value& value : values) {
        if (const int* number = std::get_if<int>(&value)) {
            rows << *number;
        } else {
            rows << std::get<std::string>(value);
        }
    }
    int inserted = 0;
    rows.forEachRow([&](const SqlRow& row) {
        if (insertRow(row, copier)) ++inserted;
    });
    return inserted;
}

bool MigrationContentCopier::targetHasEntity(const char* table, int entityId) {
    SqlStatement query = target_.prepare(std::string("select count(*) from ") + table + " where entityId = ?");
    query << entityId;
    return query.readInt().value_or(0) > 0;
}

bool MigrationContentCopier::targetHasGradeSkill(int gradeId, int skillId, int curriculumId) {
    SqlStatement query =
        target_.prepare("select count(*) from Grade_Skills where gradeId = ? and skillId = ? and curriculumId = ?");
    query << gradeId << skillId << curriculumId;
    return query.readInt().value_or(0) > 0;
}

bool MigrationContentCopier::insertRow(const SqlRow& row, Copier copier) {
    if (copier == Copier::GradeSkill) {
        const int gradeId = row.getInt(1);
        const int skillId = row.getInt(2);
        const int curriculumId = row.getInt(3);
        if (targetHasGradeSkill(gradeId, skillId, curriculumId)) {
            CLSLOG("Grade skill (grade %d, skill %d, curriculum %d) is in the learner database already: not copied "
                   "again",
                   gradeId, skillId, curriculumId);
            return false;
        }
        SqlStatement insert = target_.prepare(kInsertGradeSkill);
        insert << gradeId << skillId << curriculumId;
        insert.execute();
        return true;
    }

    const int entityId = row.getInt(0);
    if (targetHasEntity(tableOf(copier), entityId)) {
        CLSLOG("%s row %d is in the learner database already: not copied again", tableOf(copier), entityId);
        return false;
    }

    switch (copier) {
        case Copier::TopicA:
        case Copier::TopicB: {
            SqlStatement insert = target_.prepare(copier == Copier::TopicA ? kInsertTopicA : kInsertTopicB);
            insert << entityId << row.getText(1) << row.getText(2) << row.getText(3) << row.getText(4) << row.getInt(5)
                   << row.getInt(6);
            insert.execute();
            break;
        }
        case Copier::Skill: {
            SqlStatement insert = target_.prepare(kInsertSkill);
            insert << entityId << row.getText(1) << row.getInt(2) << row.getInt(3) << row.getInt(4) << row.getText(5)
                   << row.getInt(6) << row.getInt(7) << row.getInt(8);
            insert.execute();
            break;
        }
        case Copier::TopicResultSubType: {
            const int skillId = row.getInt(4);
            SqlStatement insert =
                target_.prepare(skillId < 1 ? kInsertTopicResultSubType : kInsertTopicResultSubTypeWithSkill);
            insert << entityId << row.getText(1) << row.getInt(2) << row.getInt(3);
            if (skillId >= 1) insert << skillId;
            insert.execute();
            break;
        }
        case Copier::SkillType: {
            SqlStatement insert = target_.prepare(kInsertSkillType);
            bindSkillTypeCommon(insert, row);
            for (int column = 12; column <= 16; ++column) insert << row.getInt(column);
            insert << row.getText(17);
            insert.execute();
            break;
        }
        case Copier::TimesTableSkillType: {
            const int correctMultiplier = row.getInt(12);
            const bool division = correctMultiplier < 1;
            SqlStatement insert = target_.prepare(division ? kInsertDivisionSkillType : kInsertMultiplicationSkillType);
            bindSkillTypeCommon(insert, row);
            insert << (division ? row.getInt(13) : correctMultiplier);
            insert.execute();
            break;
        }
        case Copier::ParallelSkillType: {
            SqlStatement insert = target_.prepare(kInsertParallelSkillType);
            insert << entityId << row.getInt(1) << row.getInt(2);
            insert.execute();
            break;
        }
        case Copier::GradeSkill:
            break;
    }
    return true;
}
