/*
 * Creates the Topics table and reads single rows of it by id, with fill handed to readOne to turn
 * the row into a TopicModel.
 */
#include "data/facades/SQLTopicFacade.h"

#include "data/SQLSchema.h"
#include "data/models/TopicModel.h"

void SQLTopicFacade::fill(TopicModel* record, const SqlRow& row) {
    // The positions must stay in step with the column order of Topics.
    record->setValues(row.getInt(0), row.getText(1), row.getText(2), row.getText(3), row.getText(4), row.getInt(5),
                      row.getInt(6));
}

void SQLTopicFacade::bootstrapTable() { runStatements({SQLSchema::kTopics}); }

BaseModel* SQLTopicFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<TopicModel>(statement, fill);
}
