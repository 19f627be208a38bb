/*
 * Reads Scenes rows into SceneModel records, either by entity id or by name with an upper limit on
 * the sequence. Both paths bind their values and pass fill to readOne.
 */
#include "data/facades/SQLSceneFacade.h"

#include "data/SQLSchema.h"
#include "data/models/SceneModel.h"

void SQLSceneFacade::fill(SceneModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getText(1), row.getText(2), row.getInt(3), row.getText(4), row.getInt(5));
}

void SQLSceneFacade::bootstrapTable() { runStatements({SQLSchema::kScenes}); }

BaseModel* SQLSceneFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<SceneModel>(statement, fill);
}

SceneModel* SQLSceneFacade::findByNameAndSequence(BoxedString* name, int highestSequence) {
    // Rows come in ascending sequence, so the last one read is the latest scene.
    SqlStatement statement =
        getDatabase().prepare(getFindByPredicateQuery("name = ? AND sequence <= ? order by sequence "));
    // The limit is inclusive: with highestSequence 3, sequences 1 to 3 qualify and 4 does not. A
    // null name is bound as empty text.
    statement << (name ? name->text() : std::string()) << highestSequence;
    return readOne<SceneModel>(statement, fill);
}
