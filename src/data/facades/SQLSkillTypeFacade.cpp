/*
 * Turns SkillTypes rows into records and picks the skill type a student should be tested on next.
 * Queries for whole rows go through readSkillTypes, which calls build for each row and drops those
 * that give no record, so single lookups take the first record that could be built. The choice of
 * what to test relies instead on the student skill-summary facade, with fallbacks when nothing is
 * left to complete.
 */
#include "data/facades/SQLSkillTypeFacade.h"

#include "app/CLSLOG.h"
#include "data/FacadeFactory.h"
#include "data/SQLSchema.h"
#include "data/StoreRandom.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/skilltypes/SkillTypeBuilder.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlReadScope.h"

SkillTypeModel* SQLSkillTypeFacade::build(const SqlRow& row) {
    // The builder receives 24 values by position, 0 to 23, so a query passed to readSkillTypes
    // must select whole SkillTypes rows in table order.
    return SkillTypeBuilder::getSharedInstance()->buildSkillTypeModel(
        row.getInt(0), row.getText(1), row.getFloat(2), row.getFloat(3), row.getFloat(4), row.getFloat(5),
        row.getInt(6), row.getInt(7), row.getInt(8), row.getInt(9), row.getInt(10), row.getInt(11), row.getInt(12),
        row.getInt(13), row.getInt(14), row.getInt(15), row.getInt(16), row.getInt(17), row.getInt(18),
        row.getInt(19), row.getInt(20), row.getInt(21), row.getInt(22), row.getText(23));
}

RefArray* SQLSkillTypeFacade::readSkillTypes(SqlStatement& statement) {
    RefArray* records = RefArray::create();
    statement.forEachRow([&](const SqlRow& row) {
        if (SkillTypeModel* record = build(row)) {
            records->append(record);
        } else {
            CLSLOG("Skill type %d names no skill-type class (\"%s\"); left out", row.getInt(0), row.getText(1).c_str());
        }
    });
    return records;
}

void SQLSkillTypeFacade::bootstrapTable() { runStatements({SQLSchema::kSkillTypes, SQLSchema::kParallelSkillTypes}); }

BaseModel* SQLSkillTypeFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    RefArray* records = readSkillTypes(statement);
    // An empty list means either that no row matched or that the matching row could not be built;
    // both give null.
    return records->empty() ? nullptr : static_cast<SkillTypeModel*>(records->at(0));
}

SkillTypeModel* SQLSkillTypeFacade::findBySequenceAndSkillCode(int sequence, BoxedString* skillCode) {
    SqlStatement statement = getDatabase().prepare(
        "select st.* from SkillTypes st join Skills s on st.skillId = s.entityId where st.sequence = ? and s.code = ? ");
    statement << sequence << (skillCode ? skillCode->text() : std::string());
    RefArray* records = readSkillTypes(statement);
    return records->empty() ? nullptr : static_cast<SkillTypeModel*>(records->at(0));
}

RefSet* SQLSkillTypeFacade::fetchAllParallelSkillTypesFor(BoxedInteger* skillTypeId) {
    // Links are followed in one direction: a row with my = 5 and other = 8 yields type 8 when
    // asked for 5, but does not yield 5 when asked for 8.
    SqlStatement statement = getDatabase().prepare(
        "select st.* from ParallelSkillTypes pst join SkillTypes st on pst.otherParallelSkillTypeId = st.entityId "
        "where pst.myParallelSkillTypeId = ? ");
    statement << intOf(skillTypeId);
    RefSet* records = RefSet::create();
    for (RefCounted* record : *readSkillTypes(statement)) records->add(record);
    return records;
}

// Tries three sources in turn: the lowest skill type not yet completed, then the last of the
// enabled ones, then a random one from the list fetched with flag 0. Returns null when they yield
// nothing.
SkillTypeModel* SQLSkillTypeFacade::findSkillTypeToBeTested(BoxedInteger* studentId) {
    StudentSkillSummaryFacade* summaries = FacadeFactory::getSharedStudentSkillSummaryFacadeInstance();
    if (summaries == nullptr) {
        CLSLOG("No skill-summary facade installed; no skill type to test");
        return nullptr;
    }
    // Held until return, so the successive summary queries run within one read scope.
    SqlReadScope scope(getDatabase());
    SkillTypeModel* next = summaries->findMinSkillTypeYetToBeCompletedBy(studentId);
    // A record without an entity id counts as no result and leads on to the fallbacks.
    if (next != nullptr && next->getEntityId() != nullptr) return next;

    CLSLOG("Looks like student has completed everything.  Lets test a skill in any random order");
    RefArray* skillTypes = summaries->findValidSkillTypeForIsEnabed(studentId, 1);
    int index = 0;
    if (skillTypes != nullptr && !skillTypes->empty()) {
        SkillTypeModel::sortBySequence(skillTypes);
        // Despite the log text above, this pick is not random: after sorting, the last entry is
        // taken, so 5 skill types give index 4.
        index = static_cast<int>(skillTypes->count()) - 1;
    } else {
        CLSLOG("Guess what we have got everything disabled for this poor fellow lets get all the skills even if they "
               "are disabled");
        skillTypes = summaries->findValidSkillTypeForIsEnabed(studentId, 0);
        const int count = skillTypes ? static_cast<int>(skillTypes->count()) : 0;
        index = StoreRandom::randomBetweenAnd(0, count - 1);
    }
    CLSLOG("Lets test a skill at index: %d", index);
    // The index is used only after this check, because the second fetch can also come back null or
    // empty.
    if (skillTypes == nullptr || skillTypes->empty()) return nullptr;
    return dynamic_cast<SkillTypeModel*>(skillTypes->at(static_cast<std::size_t>(index)));
}
