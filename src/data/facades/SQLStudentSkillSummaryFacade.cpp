/*
 * Keeps a summary per learner and skill type, with status, accuracy and an enabled flag, and
 * answers what to practise next and how far the learner has come. Rows are created by the
 * bootstrap methods, which also switch on the skills of the learner's grade; parents' skill
 * filters change the flags later. Selection queries pick ids from the summaries and then load
 * skill type records through the SkillType facade. The queries are assembled from optional
 * clauses, so values must be bound in the order in which the clauses were added.
 */
#include "data/facades/SQLStudentSkillSummaryFacade.h"

#include <climits>
#include <set>

#include "app/CLSLOG.h"
#include "app/SharedStringConstants.h"
#include "data/FacadeFactory.h"
#include "data/SQLSchema.h"
#include "data/StoreSession.h"
#include "data/facades/SkillFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentDomainFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/SkillFilterJob.h"
#include "data/models/SkillFilterUpdateData.h"
#include "data/models/DomainModel.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentSkillSummaryModel.h"
#include "data/models/TopicModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlReadScope.h"
#include "data/sql/SqlTransaction.h"
#include "engine/NotificationHub.h"
#include "math/answers/FloatingAnswer.h"
#include "parents/SkillReport.h"

namespace SSC = SharedStringConstants;

namespace {
// The ten columns stand in the order in which fill reads them. The aliases sss and st are also
// used by the clauses appended to this text.
const char* const kSummaryColumns =
    "select sss.entityId, sss.accuracy, sss.speed, sss.status, sss.correctAnswers, sss.wrongAnswers, "
    "sss.skillTypeId, sss.studentId, sss.isEnabled, sss.remoteId from StudentSkillSummaries sss join SkillTypes st "
    "on sss.skillTypeId = st.entityId join Skills s on st.skillId = s.entityId ";
// Correlated subquery that looks for another skill type of the same skill, with the same enabled
// flag but a different status. It works only inside a query that names its tables sss and st. For
// a skill with one type completed and one in progress it finds a row for both; with both completed
// it finds none.
const char* const kOtherStatusOfSameSkill =
    "select 1 from StudentSkillSummaries sssi JOIN SkillTypes sti on sssi.skillTypeId = sti.entityId where "
    "sssi.studentId =  sss.studentId AND sssi.isEnabled = sss.isEnabled AND sssi.skillTypeId != sss.skillTypeId AND "
    "sti.skillId = st.skillId AND sssi.status != sss.status";

int idOf(const BoxedInteger* value) { return value ? value->getValue() : 0; }

// A null ends a list, so the values before it decide how many placeholders are needed: 4, 7, null,
// 9 counts as 2.
std::size_t countUntilNull(const RefArray* values) {
    std::size_t count = 0;
    if (values == nullptr) return 0;
    for (RefCounted* element : *values) {
        if (element == nullptr) break;
        ++count;
    }
    return count;
}

// Any missing link from skill type to topic gives null instead of a crash.
TopicModel* topicOf(SkillTypeModel* skillType) {
    SkillModel* skill = skillType ? skillType->getSkill() : nullptr;
    return skill ? skill->getTopic() : nullptr;
}
std::string textOf(BoxedString* text) { return text ? text->text() : std::string(); }
std::string skillCodeOf(SkillTypeModel* skillType) {
    SkillModel* skill = skillType ? skillType->getSkill() : nullptr;
    return skill ? textOf(skill->getCode()) : std::string();
}

// Turns ids from a summary query into full records; callers should not rely on the order of the
// ids being kept, and sort the result where order matters.
RefArray* skillTypesOfIds(const std::vector<int>& ids) {
    RefArray* boxed = RefArray::create();
    for (int id : ids) boxed->append(BoxedInteger::create(id));
    return FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityIds(boxed);
}
}  // namespace

// Both the whole-table queries and kSummaryColumns are read through this, so a change of position
// has to be made in all of them.
void SQLStudentSkillSummaryFacade::fill(StudentSkillSummaryModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getInt(1), row.getInt(2), row.getText(3), row.getInt(4), row.getInt(5),
                      row.getInt(6), row.getInt(7), row.getInt(8), row.getText(9));
}

// Every read of this table is by learner; siblings' rows stay unread.
void SQLStudentSkillSummaryFacade::bootstrapTable() {
    // The learner comes first in the index, so it serves lookups by learner alone as well as by
    // learner and skill type.
    runStatements({SQLSchema::kStudentSkillSummaries,
                   "create index if not exists StudentSkillSummariesByStudent on StudentSkillSummaries (studentId, "
                   "skillTypeId);"});
}

BaseModel* SQLStudentSkillSummaryFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << idOf(entityId);
    return readOne<StudentSkillSummaryModel>(statement, fill);
}

RefArray* SQLStudentSkillSummaryFacade::findByStudentId(BoxedInteger* studentId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("studentId = ? "));
    statement << idOf(studentId);
    return readAll<StudentSkillSummaryModel>(statement, fill);
}

// Returns null when the learner has no summary for the skill type.
StudentSkillSummaryModel* SQLStudentSkillSummaryFacade::findByStudentIdAndSkillTypeId(BoxedInteger* studentId,
                                                                                      BoxedInteger* skillTypeId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("studentId = ? AND skillTypeId = ?"));
    statement << idOf(studentId) << idOf(skillTypeId);
    RefArray* rows = readAll<StudentSkillSummaryModel>(statement, fill);
    return rows->empty() ? nullptr : dynamic_cast<StudentSkillSummaryModel*>(rows->at(0));
}

// ---- Creation ---------------------------------------------------------------

void SQLStudentSkillSummaryFacade::bootstrapForStudent(BoxedInteger* studentId) {
    SqlDatabase database = getDatabase();
    const int learner = idOf(studentId);
    // The learner id is bound rather than written into the text.
    SqlStatement insert = database.prepare(
        "insert into StudentSkillSummaries (studentId, skillTypeId, accuracy, speed, correctAnswers, wrongAnswers, "
        "status, isEnabled) select ?, st.entityId, 0, 0, 0, 0, 'NOT_STARTED', 0 from SkillTypes st left join "
        "StudentSkillSummaries sss on st.entityId = sss.skillTypeId and sss.studentId = ? where sss.entityId is null");
    // Bound twice: once as the value to insert, once in the join that finds the summaries already
    // there. Only skill types without such a summary pass the null test.
    insert << learner << learner;
    insert.execute();
    // Without this step, skills of a former grade would stay enabled beside those of the new one.
    SqlStatement allOff = database.prepare("update StudentSkillSummaries set isEnabled = 0 where studentId = ?");
    allOff << learner;
    allOff.execute();
    SqlStatement gradeOn = database.prepare(
        "update StudentSkillSummaries set isEnabled = 1 where skillTypeId in (select st.entityId from SkillTypes st "
        "join Grade_Skills gs on st.skillId = gs.skillId join Curriculums c on gs.curriculumId = c.entityId join "
        "Students s on gs.gradeId = s.gradeId and s.entityId = ? where c.code = ?) AND studentId = ?");
    // The first id finds the learner's grade, the last limits the update to this learner. Without
    // the last, other learners' rows would be switched on too.
    gradeOn << learner << StoreSession::getUserCurriculumCode() << learner;
    gradeOn.execute();
}

void SQLStudentSkillSummaryFacade::bootstrapForAllStudents() {
    RefArray* learners = FacadeFactory::getSharedStudentFacadeInstance()->fetchAllStudents();
    // One transaction covers all learners, so the per-learner method does not open its own.
    SqlTransaction transaction(getDatabase());
    for (RefCounted* object : *learners) {
        auto* learner = dynamic_cast<StudentModel*>(object);
        if (learner) bootstrapForStudent(learner->getEntityId());
    }
    transaction.commit();
}

// ---- The next skill type ----------------------------------------------------

bool SQLStudentSkillSummaryFacade::addDomainRestrictionIfRequiredPredicateQueryParameters(BoxedInteger* studentId,
                                                                                          std::string& predicate,
                                                                                          RefArray* parameters) {
    RefArray* domainIds =
        FacadeFactory::getSharedStudentDomainFacadeInstance()->fetchAllDomainEntityIdsByStudentAndIsEnabled(studentId,
                                                                                                            1);
    std::size_t count = countUntilNull(domainIds);
    if (count == 0) return false;
    predicate += " AND t.domainId IN (" + SQLBaseFacade::placeholders(count) + ")";
    for (std::size_t i = 0; i < count; ++i) parameters->append(domainIds->at(i));
    return true;
}

// Adds the clause but not the value, which the caller must bind at the matching place. The limit
// is inclusive.
bool SQLStudentSkillSummaryFacade::addMaxSkillTypeSequenceRestrictionIfRequiredPredicateQueryParameters(
    BoxedInteger* maximumSequence, std::string& predicate) {
    if (maximumSequence == nullptr) return false;
    predicate += " AND st.sequence <= ?";
    return true;
}

// Null stands for no upper limit on the sequence.
SkillTypeModel* SQLStudentSkillSummaryFacade::findMinSkillTypeYetToBeCompletedBy(BoxedInteger* studentId) {
    return findMinSkillTypeYetToBeCompletedBy(studentId, nullptr);
}

// Finds the next skill type to practise among enabled ones that are not started or in progress.
// The two helpers extend the predicate first, and their results decide which joins and values
// follow.
SkillTypeModel* SQLStudentSkillSummaryFacade::findMinSkillTypeYetToBeCompletedBy(BoxedInteger* studentId,
                                                                                 BoxedInteger* maximumSequence) {
    std::string predicate = " sss.status IN (?, ?) and sss.studentId = ? and sss.isEnabled = ? ";
    bool bySequence = addMaxSkillTypeSequenceRestrictionIfRequiredPredicateQueryParameters(maximumSequence, predicate);
    RefArray* domainIds = RefArray::create();
    bool byDomain = addDomainRestrictionIfRequiredPredicateQueryParameters(studentId, predicate, domainIds);

    // The lowest sequence wins, then the lowest id: the query orders the
    // candidates, and the first whose record can be built is the one. A
    // skill type whose row names no record class is passed over. Reading the
    // record while the candidates are read keeps the one read lock for both.
    std::string sql =
        "select st.entityId, coalesce(st.sequence, 0) from StudentSkillSummaries sss "
        " join SkillTypes st on sss.skillTypeId = st.entityId ";
    // The extra joins exist only for the domain clause; without it nothing refers to topics and
    // they are left out.
    if (byDomain) sql += " join Skills s on st.skillId = s.entityId  join Topics t on s.topicId = t.entityId ";
    // A missing sequence counts as 0 and so sorts ahead of positive ones. Of candidates with
    // sequences 3, 1 and 1, the one of the two 1s with the lower id is tried first.
    sql += " where " + predicate + " order by coalesce(st.sequence, 0), st.entityId";
    CLSLOG("Query that we will run to find the skills: %s", sql.c_str());

    SqlStatement statement = getDatabase().prepare(sql);
    statement << SSC::kStatusInProgress->text() << SSC::kStatusNotStarted->text() << idOf(studentId) << 1;
    // The sequence clause was added before the domain clause, so its value has to go in before the
    // domain ids.
    if (bySequence) statement << maximumSequence->getValue();
    addArrayArguments(statement, domainIds);
    SkillTypeFacade* skillTypes = FacadeFactory::getSharedSkillTypeFacadeInstance();
    SkillTypeModel* chosen = nullptr;
    int chosenSequence = 0;
    const int rows = statement.forEachRowWhile([&](const SqlRow& row) {
        chosen = dynamic_cast<SkillTypeModel*>(skillTypes->findByEntityId(BoxedInteger::create(row.getInt(0))));
        chosenSequence = row.getInt(1);
        if (chosen == nullptr) CLSLOG("Skill type %d has no record; trying the next one", row.getInt(0));
        // Asks for the next row as long as no record was built, so reading ends at the first
        // usable candidate.
        return chosen == nullptr;
    });
    // Covers both an empty result and candidates none of which had a record.
    if (rows == 0 || chosen == nullptr) {
        CLSLOG("Guess what we cacnnot find any entities matching the query");
        return nullptr;
    }
    CLSLOG("Minimum Sequence selected: %d", chosenSequence);
    CLSLOG("Minimum skillType EntityID: %d", chosen->entityIdValue());
    return chosen;
}

// ---- Enabled skill types ----------------------------------------------------

RefArray* SQLStudentSkillSummaryFacade::findValidSkillTypeForIsEnabed(BoxedInteger* studentId, int isEnabled) {
    return findValidSkillTypeForIsEnabed(studentId, nullptr, isEnabled);
}

// A null list and an empty one differ: null means the learner's skill types are not filtered by
// id, while an empty list gives an empty result.
RefArray* SQLStudentSkillSummaryFacade::findValidSkillTypeForIsEnabed(BoxedInteger* studentId, RefArray* skillTypeIds,
                                                                      int isEnabled) {
    std::string sql = "select skillTypeId from StudentSkillSummaries sss where studentId = ? and isEnabled = ? ";
    // An empty list leaves the parentheses empty, which matches nothing.
    if (skillTypeIds != nullptr) sql += " AND skillTypeId IN (" + SQLBaseFacade::placeholders(countUntilNull(skillTypeIds)) + ") ";
    SqlStatement statement = getDatabase().prepare(sql);
    statement << idOf(studentId) << isEnabled;
    // The ids follow the learner and the flag, as their clause stands last in the text.
    addArrayArguments(statement, skillTypeIds);
    std::vector<int> ids;
    statement.forEachRow([&](const SqlRow& row) { ids.push_back(row.getInt(0)); });
    // Returns early so that the SkillType facade is not asked for an empty set of ids.
    if (ids.empty()) return RefArray::create();
    return skillTypesOfIds(ids);
}

RefArray* SQLStudentSkillSummaryFacade::findValidSkillTypeForWithSkillType(BoxedInteger* studentId,
                                                                           RefArray* skillTypes) {
    // Starts as an empty list, not null, so a null or unusable input yields no skill types instead
    // of all enabled ones.
    RefArray* ids = RefArray::create();
    if (skillTypes != nullptr) {
        for (RefCounted* object : *skillTypes) {
            auto* skillType = dynamic_cast<SkillTypeModel*>(object);
            if (skillType && skillType->getEntityId()) ids->append(skillType->getEntityId());
        }
    }
    return findValidSkillTypeForIsEnabed(studentId, ids, 1);
}

// ---- Skill types that accept an answer ------------------------------------

RefArray* SQLStudentSkillSummaryFacade::findMatchingSkillTypesBySkillTypeAndAnswer(BoxedInteger* studentId,
                                                                                   SkillTypeModel* skillType,
                                                                                   float answer, int limit) {
    RefArray* result = RefArray::create();
    populateMatchingSkillTypeForStudentAndSkillTypeAndAnswerAndLimitDifferentSubCategoryOnly(result, studentId,
                                                                                            skillType, answer, limit,
                                                                                            false);
    if (static_cast<int>(result->count()) < limit) {
        populateMatchingSkillTypeForStudentAndSkillTypeAndAnswerAndLimitDifferentSubCategoryOnly(
            result, studentId, skillType, answer, limit, true);
    }
    return result;
}

// Adds to a list that may already hold entries. Skill types still to be finished come first,
// completed ones fill what is left, and a full list is checked for variety before it is accepted.
void SQLStudentSkillSummaryFacade::populateMatchingSkillTypeForStudentAndSkillTypeAndAnswerAndLimitDifferentSubCategoryOnly(
    RefArray* result, BoxedInteger* studentId, SkillTypeModel* skillType, float answer, int limit,
    bool differentSubCategoryOnly) {
    const std::vector<std::vector<std::string>> groups = {
        {SSC::kStatusInProgress->text(), SSC::kStatusNotStarted->text()}, {SSC::kStatusCompleted->text()}};
    // Counts what an earlier pass has already put in: with a limit of 3 and two entries present,
    // one more is wanted.
    int remaining = limit - static_cast<int>(result->count());
    if (remaining < 1) return;
    TopicModel* ownTopic = topicOf(skillType);
    const std::string ownSubCategory = ownTopic ? textOf(ownTopic->getSubCategory()) : std::string();
    for (const auto& statuses : groups) {
        result->appendAll(findMatchingSkillTypesByStatusForSkillTypeAnswerStatusesDifferentSubCategoryOnlyLimit(
            studentId, skillType, answer, statuses, differentSubCategoryOnly, remaining));
        remaining = limit - static_cast<int>(result->count());
        if (remaining > 0) continue;
        std::set<std::string> subCategories;
        for (RefCounted* object : *result) {
            TopicModel* topic = topicOf(dynamic_cast<SkillTypeModel*>(object));
            subCategories.insert(topic ? textOf(topic->getSubCategory()) : std::string());
        }
        // A full list is accepted when it mixes at least two sub-categories, or when all of it
        // shares the sub-category of the given skill type.
        if (subCategories.size() >= 2) return;
        if (subCategories.size() == 1 && *subCategories.begin() == ownSubCategory) return;
        // All of one other sub-category: give the next group a place.
        if (!result->empty()) result->removeLast();
        // With a limit of 3 and three unfinished skill types of one other sub-category, the last
        // is dropped, two remain, and the completed group is asked for one.
        remaining = limit - static_cast<int>(result->count());
    }
}

// Works in two stages: the database narrows by status, category, domain and answer range, then
// each candidate decides for itself whether it accepts the answer. The limit therefore cannot go
// into the SQL, where it could cut off valid candidates behind invalid ones.
RefArray* SQLStudentSkillSummaryFacade::findMatchingSkillTypesByStatusForSkillTypeAnswerStatusesDifferentSubCategoryOnlyLimit(
    BoxedInteger* studentId, SkillTypeModel* skillType, float answer, const std::vector<std::string>& statuses,
    bool differentSubCategoryOnly, int limit) {
    RefArray* kept = RefArray::create();
    if (skillType == nullptr) return kept;
    CLSLOG("##########Finding matching for: %d and code: %s", skillType->entityIdValue(), skillCodeOf(skillType).c_str());
    TopicModel* topic = topicOf(skillType);
    DomainModel* domain = topic ? topic->getDomain() : nullptr;
    std::string sql =
        "select skillTypeId from StudentSkillSummaries sss join SkillTypes st on sss.skillTypeId = st.entityId join "
        "Skills s on st.skillId = s.entityId join Topics t on s.topicId = t.entityId where sss.status IN (" +
        SQLBaseFacade::placeholders(statuses.size()) +
        ") AND sss.studentId = ? AND st.minAnswer <= ? AND st.maxAnswer >= ? AND t.category = ? AND st.entityId != ? "
        "AND sss.isEnabled = ? AND t.domainId = ?";
    // Appended at the end of the text, which is why its value is bound after all the others below.
    if (differentSubCategoryOnly) sql += " AND t.subCategory != ? ";
    SqlStatement statement = getDatabase().prepare(sql);
    for (const std::string& status : statuses) statement << status;
    // The answer is bound twice, against the minimum and the maximum; both ends of the range are
    // inclusive.
    statement << idOf(studentId) << static_cast<double>(answer) << static_cast<double>(answer)
              << (topic ? textOf(topic->getCategory()) : std::string()) << skillType->entityIdValue() << 1
              << (domain ? domain->entityIdValue() : 0);
    if (differentSubCategoryOnly) statement << (topic ? textOf(topic->getSubCategory()) : std::string());
    std::vector<int> ids;
    statement.forEachRow([&](const SqlRow& row) { ids.push_back(row.getInt(0)); });
    // The loop below tests the limit only after it has added a candidate, so a limit of 0 would
    // still let one through without this check.
    if (ids.empty() || limit <= 0) return kept;

    RefArray* candidates = skillTypesOfIds(ids);
    // Sorted before the limit applies, so the valid candidates earliest in the sequence are the
    // ones kept.
    SkillTypeModel::sortBySequence(candidates);
    Answer* floatingAnswer = FloatingAnswer::create(answer);
    for (RefCounted* object : *candidates) {
        auto* candidate = dynamic_cast<SkillTypeModel*>(object);
        // With a limit of 2 and candidates of which the first, fourth and fifth accept the answer,
        // the first and fourth are returned and the fifth is never tested.
        if (candidate && candidate->isValidAnswer(floatingAnswer)) {
            kept->append(candidate);
            CLSLOG("##########ISVALID FOR: %d and code: %s", candidate->entityIdValue(), skillCodeOf(candidate).c_str());
        }
        if (static_cast<int>(kept->count()) >= limit) break;
    }
    return kept;
}

// ---- The last skills --------------------------------------------------------

StudentSkillSummaryModel* SQLStudentSkillSummaryFacade::findOneSummary(const char* sql, BoxedInteger* studentId,
                                                                       std::initializer_list<const char*> statuses) {
    SqlStatement statement = getDatabase().prepare(sql);
    statement << idOf(studentId) << 1;
    for (const char* status : statuses) statement << status;
    RefArray* rows = readAll<StudentSkillSummaryModel>(statement, fill);
    return rows->empty() ? nullptr : dynamic_cast<StudentSkillSummaryModel*>(rows->at(0));
}

// A skill counts as completed only when its enabled skill types all are, hence the test that no
// other status exists. The summary with the highest sequence is returned, and the higher id wins a
// tie.
StudentSkillSummaryModel* SQLStudentSkillSummaryFacade::findLastCompletedSkillName(BoxedInteger* studentId) {
    static const std::string sql = std::string(kSummaryColumns) +
                                   "where sss.studentId = ? AND sss.isEnabled = ? AND sss.status = ? AND not exists (" +
                                   kOtherStatusOfSameSkill + ")order by st.sequence desc, st.entityId desc limit 1 ";
    return findOneSummary(sql.c_str(), studentId, {"COMPLETED"});
}

// A skill that is partly completed counts as in progress. With one type completed and another not
// started, the completed row matches through the second branch, though no row has the in progress
// status.
StudentSkillSummaryModel* SQLStudentSkillSummaryFacade::findLastInProgressSkillName(BoxedInteger* studentId) {
    static const std::string sql = std::string(kSummaryColumns) +
                                   "where sss.studentId = ? AND sss.isEnabled = ? AND (sss.status = ? or (sss.status = "
                                   "?AND exists (" +
                                   kOtherStatusOfSameSkill + ")))order by st.sequence desc, st.entityId desc limit 1 ";
    return findOneSummary(sql.c_str(), studentId, {"IN_PROGRESS", "COMPLETED"});
}

// Returns up to two skill names, lowest sequence first, not summaries. A skill qualifies only if
// its enabled types are all not started; one that has begun in any of them is left out.
RefArray* SQLStudentSkillSummaryFacade::findLastNotStartedSkillNames(BoxedInteger* studentId) {
    static const std::string sql =
        std::string("select distinct s.name from StudentSkillSummaries sss join SkillTypes st on sss.skillTypeId = "
                    "st.entityId join Skills s on st.skillId = s.entityId where sss.studentId = ? and sss.isEnabled = "
                    "? and sss.status = ? AND not exists (") +
        kOtherStatusOfSameSkill + ")order by st.sequence, st.entityId limit 2 ";
    SqlStatement statement = getDatabase().prepare(sql);
    statement << idOf(studentId) << 1 << SSC::kStatusNotStarted->text();
    RefArray* names = RefArray::create();
    statement.forEachRow([&](const SqlRow& row) { names->append(BoxedString::create(row.getText(0))); });
    return names;
}

// ---- Progress report --------------------------------------------------------

RefArray* SQLStudentSkillSummaryFacade::computeProgressReportFor(BoxedInteger* studentId) {
    SqlReadScope scope(getDatabase());  // one read lock for the lookups of every skill
    RefArray* started = computeReportForAndStatusesExcludedSkills(
        studentId, RefArray::createWith({SSC::kStatusCompleted, SSC::kStatusInProgress}), nullptr);
    // Taken from the first part to keep a skill from appearing twice, as one with a completed and
    // a not started type would match both status lists.
    RefArray* startedIds = getSkillIds(started);
    RefArray* notStarted =
        computeReportForAndStatusesExcludedSkills(studentId, RefArray::createWith({SSC::kStatusNotStarted}), startedIds);
    started->appendAll(notStarted);
    return started;
}

RefArray* SQLStudentSkillSummaryFacade::computeReportForAndStatusesExcludedSkills(BoxedInteger* studentId,
                                                                                  RefArray* statuses,
                                                                                  RefArray* excludedSkillIds) {
    return formatReportWithData(getReportDataForAndStatusesExcludedSkills(studentId, statuses, excludedSkillIds));
}

// Averages per skill over the summaries with the given statuses only. Types at 80 completed, 60 in
// progress and 0 not started give 70 for the started part, since the third row is filtered out
// before the average.
RefArray* SQLStudentSkillSummaryFacade::getReportDataForAndStatusesExcludedSkills(BoxedInteger* studentId,
                                                                                  RefArray* statuses,
                                                                                  RefArray* excludedSkillIds) {
    std::string sql =
        "select distinct st.skillId,  avg(s.accuracy), avg(s.isEnabled) from StudentSkillSummaries s join SkillTypes "
        "st on s.skillTypeId = st.entityId where s.studentId = ? AND s.status IN (" +
        SQLBaseFacade::placeholders(countUntilNull(statuses)) + ") ";
    // Null adds no clause. The list of exclusions is bound last, after the learner and the
    // statuses.
    if (excludedSkillIds != nullptr) {
        sql += " AND NOT (st.skillId IN (" + SQLBaseFacade::placeholders(countUntilNull(excludedSkillIds)) + ")) ";
    }
    sql += "group by st.skillId order by st.sequence";
    SqlStatement statement = getDatabase().prepare(sql);
    statement << idOf(studentId);
    addArrayArguments(statement, statuses);
    addArrayArguments(statement, excludedSkillIds);
    RefArray* rows = RefArray::create();
    statement.forEachRow([&](const SqlRow& row) {
        RefDictionary* data = RefDictionary::create();
        data->set("skill", BoxedInteger::create(row.getInt(0)));
        // Averages are cut towards zero: 69.9 reads 69.
        data->set("avgAccuracy", BoxedInteger::create(static_cast<int>(row.getDouble(1))));
        // The cut makes this 1 only when all the averaged types are enabled: two of three enabled
        // gives 0.67, stored as 0.
        data->set("avgEnabled", BoxedInteger::create(static_cast<int>(row.getDouble(2))));
        rows->append(data);
    });
    return rows;
}

// Expects the keys skill, avgAccuracy and avgEnabled as set by
// getReportDataForAndStatusesExcludedSkills; a key renamed there must be renamed here.
RefArray* SQLStudentSkillSummaryFacade::formatReportWithData(RefArray* rows) {
    RefArray* reports = RefArray::create();
    if (rows == nullptr) return reports;
    SkillFacade* skills = FacadeFactory::getSharedSkillFacadeInstance();
    for (RefCounted* object : *rows) {
        auto* data = dynamic_cast<RefDictionary*>(object);
        if (data == nullptr) continue;
        auto* skill = dynamic_cast<SkillModel*>(skills->findByEntityId(data->getAs<BoxedInteger>("skill")));
        SkillReport* report = SkillReport::create();
        report->initWithSkillAndAverageAndIsEnabled(skill, data->getAs<BoxedInteger>("avgAccuracy"),
                                                    data->getAs<BoxedInteger>("avgEnabled"));
        reports->append(report);
    }
    // Sorts by the sequence of the skill itself, which replaces the order from the query. A report
    // without a skill goes to the end, while a skill without a sequence counts as 0.
    reports->sort([](RefCounted* a, RefCounted* b) {
        SkillModel* left = static_cast<SkillReport*>(a)->getSkill();
        SkillModel* right = static_cast<SkillReport*>(b)->getSkill();
        int leftSequence = left ? idOf(left->getSequence()) : INT_MAX;
        int rightSequence = right ? idOf(right->getSequence()) : INT_MAX;
        return leftSequence < rightSequence;
    });
    return reports;
}

RefArray* SQLStudentSkillSummaryFacade::getSkillIds(RefArray* reports) {
    RefArray* ids = RefArray::create();
    if (reports == nullptr) return ids;
    for (RefCounted* object : *reports) {
        auto* report = dynamic_cast<SkillReport*>(object);
        // Reports whose skill could not be loaded have no id to exclude and are passed over.
        if (report && report->getSkill()) ids->append(report->getSkill()->getEntityId());
    }
    return ids;
}

// ---- Skill filter -----------------------------------------------------------

void SQLStudentSkillSummaryFacade::updateIsEnabledForAndSkillsIsEnabled(RefArray* updates) {
    SkillFilterJob::enqueue(this, updates);
}

// Applies the filter changes in list order within one transaction, so they are committed together;
// if two updates name the same skill and learner, the later one decides.
void SQLStudentSkillSummaryFacade::applySkillFilterUpdates(RefArray* updates) {
    SqlDatabase database = getDatabase();
    SqlTransaction transaction(database);
    if (updates != nullptr) {
        for (RefCounted* object : *updates) {
            auto* update = dynamic_cast<SkillFilterUpdateData*>(object);
            // A null entry, or one of another type, ends the list here; updates behind it are not
            // applied.
            if (update == nullptr) break;
            RefArray* skillIds = update->getSkillIds();
            SqlStatement switchSkills = database.prepare(
                "update StudentSkillSummaries set isEnabled = ? where skillTypeId in (select st.entityId from "
                "SkillTypes st where st.skillId in (" +
                SQLBaseFacade::placeholders(countUntilNull(skillIds)) + ")) AND studentId = ? ");
            // The flag stands first in the text, the skill ids next and the learner last, which
            // explains the split binding.
            switchSkills << (update->getIsOn() ? 1 : 0);
            addArrayArguments(switchSkills, skillIds);
            switchSkills << idOf(update->getStudentId());
            switchSkills.execute();
            // A domain that now holds an enabled summary is switched on too.
            SqlStatement domainsOn = database.prepare(
                "update StudentDomains set isEnabled = 1 where studentId = ? AND domainId in (select t.domainId from "
                "StudentSkillSummaries sss join SkillTypes st on sss.skillTypeId = st.entityId join Skills s on "
                "st.skillId = s.entityId join Topics t on s.topicId = t.entityId where sss.studentId = ? AND "
                "sss.isEnabled = 1)");
            domainsOn << idOf(update->getStudentId()) << idOf(update->getStudentId());
            // Runs after the skills were switched, so it sees the new flags. It only switches
            // domains on: turning off the last skill of a domain leaves the domain enabled.
            domainsOn.execute();
        }
    }
    transaction.commit();
}

// Announces the summaries of these skills that are enabled now; those switched off get no
// notification.
void SQLStudentSkillSummaryFacade::sendNotificationsForEnabledSkills(BoxedInteger* studentId, RefArray* skillIds) {
    SqlStatement statement = getDatabase().prepare(
        "select sss.entityId from StudentSkillSummaries sss where isEnabled = 1 AND skillTypeId in (select "
        "st.entityId from SkillTypes st where st.skillId in (" +
        SQLBaseFacade::placeholders(countUntilNull(skillIds)) + ")) AND studentId = ? ");
    addArrayArguments(statement, skillIds);
    statement << idOf(studentId);
    std::vector<int> ids;
    statement.forEachRow([&](const SqlRow& row) { ids.push_back(row.getInt(0)); });
    // Posting waits until all ids are read, so observers do not run while the query is still being
    // stepped through.
    for (int id : ids) {
        NotificationHub::getInstance()->post(SSC::kNotificationStudentSkillSummaryUpdated->text(),
                                             BoxedInteger::create(id));
    }
}
