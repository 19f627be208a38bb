/*
 * Picks a result subtype row for a topic. findEnabledForAndTopicEntityId asks for the learner's
 * enabled result types, looks for rows that fit them or the skill, and falls back to
 * getRandomTopicResultSubTypeFor when none match; both choose at random through randomElement. The
 * lookup by topic code takes the first row instead. Queries must return the TopicResultSubTypes
 * columns first, because fill reads by position.
 */
#include "data/facades/SQLTopicResultSubTypeFacade.h"

#include "data/FacadeFactory.h"
#include "data/SQLSchema.h"
#include "data/StoreRandom.h"
#include "data/facades/StudentResultTypeFacade.h"
#include "data/models/TopicResultSubTypeModel.h"

void SQLTopicResultSubTypeFacade::fill(TopicResultSubTypeModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getText(1), row.getInt(2), row.getInt(3), row.getInt(4));
}

void SQLTopicResultSubTypeFacade::bootstrapTable() { runStatements({SQLSchema::kTopicResultSubTypes}); }

BaseModel* SQLTopicResultSubTypeFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<TopicResultSubTypeModel>(statement, fill);
}

namespace {
TopicResultSubTypeModel* randomElement(RefArray* rows) {
    // An empty list has to leave here, since the upper bound below would be -1; 3 rows give the
    // bounds 0 and 2.
    if (rows->empty()) return nullptr;
    const int index = StoreRandom::randomBetweenAnd(0, static_cast<int>(rows->count()) - 1);
    return static_cast<TopicResultSubTypeModel*>(rows->at(static_cast<std::size_t>(index)));
}
}  // namespace

TopicResultSubTypeModel* SQLTopicResultSubTypeFacade::findEnabledForAndTopicEntityId(BoxedInteger* studentId,
                                                                                    BoxedInteger* topicId,
                                                                                    BoxedInteger* skillId) {
    StudentResultTypeFacade* resultTypes = FacadeFactory::getSharedStudentResultTypeFacadeInstance();
    RefArray* enabled = resultTypes ? resultTypes->getEnabledResultTypesFor(studentId) : nullptr;

    std::string placeholders;
    const std::size_t count = enabled ? enabled->count() : 0;
    // One mark per enabled entry up to the first null, so three entries give "?, ?, ?". The marks
    // must equal the values addArrayArguments binds, or skillId would land in the wrong slot. With
    // no entries the list is "in ()", which SQLite accepts and which matches nothing.
    for (std::size_t i = 0; i < count && enabled->at(i) != nullptr; ++i) placeholders += i == 0 ? "?" : ", ?";

    // A row without a skill must have an enabled result type, while a row for this very skill
    // passes whatever its type. The joined columns come after those of trst, so fill still finds
    // its five.
    SqlStatement statement = getDatabase().prepare(
        "select * from TopicResultSubTypes trst join ResultSubTypes rst on trst.resultSubTypeId = rst.entityId "
        "where trst.topicId = ? AND ((trst.skillId is null AND rst.resultTypeId in (" +
        placeholders + ")) OR ifnull(trst.skillId, 0) = ?)");
    statement << intOf(topicId);
    addArrayArguments(statement, enabled);
    statement << intOf(skillId);
    RefArray* rows = readAll<TopicResultSubTypeModel>(statement, fill);
    if (!rows->empty()) return randomElement(rows);
    // The second search ignores the enabled types, so a learner with none switched on can still
    // get a row. It returns null when the topic has nothing suitable.
    return getRandomTopicResultSubTypeFor(topicId, skillId);
}

TopicResultSubTypeModel* SQLTopicResultSubTypeFacade::findByTopicCodeAndResultSubType(BoxedString* topicCode,
                                                                                     int resultSubType) {
    SqlStatement statement = getDatabase().prepare(
        "select trst.* from TopicResultSubTypes trst join Topics t on trst.topicId = t.entityId join ResultSubTypes "
        "rst on trst.resultSubTypeId = rst.entityId where t.code = ? AND rst.subTypeEnumValue = ?");
    statement << (topicCode ? topicCode->text() : std::string()) << resultSubType;
    RefArray* rows = readAll<TopicResultSubTypeModel>(statement, fill);
    // The query sets no order, so which of several matching rows comes first is up to SQLite.
    return rows->empty() ? nullptr : static_cast<TopicResultSubTypeModel*>(rows->at(0));
}

TopicResultSubTypeModel* SQLTopicResultSubTypeFacade::getRandomTopicResultSubTypeFor(BoxedInteger* topicId,
                                                                                    BoxedInteger* skillId) {
    SqlStatement statement = getDatabase().prepare(
        getFindByPredicateQuery("topicId = ? and (skillId is null OR ifnull(skillId, 0) = ?)"));
    statement << intOf(topicId) << intOf(skillId);
    return randomElement(readAll<TopicResultSubTypeModel>(statement, fill));
}
