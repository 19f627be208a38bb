/*
 * Reads Skills rows into SkillModel records, singly by entity id or as the set belonging to a
 * grade. The grade lookup also depends on the curriculum code held by StoreSession, so the same
 * grade can give different skills in different sessions.
 */
#include "data/facades/SQLSkillFacade.h"

#include "data/SQLSchema.h"
#include "data/StoreSession.h"
#include "data/models/SkillModel.h"

void SQLSkillFacade::fill(SkillModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getText(1), row.getInt(2), row.getInt(3), row.getInt(4), row.getText(5),
                      row.getInt(6), row.getInt(7), row.getInt(8));
}

void SQLSkillFacade::bootstrapTable() { runStatements({SQLSchema::kSkills, SQLSchema::kGradeSkills}); }

BaseModel* SQLSkillFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<SkillModel>(statement, fill);
}

RefSet* SQLSkillFacade::findByGradeId(BoxedInteger* gradeId) {
    // Selecting only s.* keeps the column positions that fill expects, whatever the joined tables
    // contain.
    SqlStatement statement = getDatabase().prepare(
        "select s.* from Grade_Skills gs join Skills s on gs.skillId = s.entityId join Curriculums c on "
        "gs.curriculumId = c.entityId where gs.gradeId = ? and c.code = ?");
    // Bound in the order of the question marks: grade first, then curriculum code.
    statement << intOf(gradeId) << StoreSession::getUserCurriculumCode();
    RefSet* skills = RefSet::create();
    for (RefCounted* skill : *readAll<SkillModel>(statement, fill)) skills->add(skill);
    return skills;
}
