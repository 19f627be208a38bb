/*
 * Keeps a learner's row for each world in StudentWorlds and decides which world the learner is in.
 * Rows are first inserted in bulk with none marked current, and makeCurrentForWithWorldName later
 * moves the mark and adjusts statuses along the world sequence. The reads share one join to
 * Worlds, because the order comes from that table's sequence column. Progress is held in the
 * table, so each call queries it afresh.
 */
#include "data/facades/SQLStudentWorldFacade.h"

#include "app/CLSLOG.h"
#include "app/SharedStringConstants.h"
#include "data/SQLSchema.h"
#include "data/models/WorldModel.h"
#include "engine/NotificationHub.h"
#include "data/models/StudentWorldModel.h"

void SQLStudentWorldFacade::fill(StudentWorldModel* record, const SqlRow& row) {
    // Columns are read by position, so this must stay in step with the column order of
    // StudentWorlds. The joined queries select ss.* to keep Worlds columns out of the row.
    record->setValues(row.getInt(0), row.getInt(1), row.getInt(2), row.getText(3), row.getInt(4), row.getText(5));
}

void SQLStudentWorldFacade::bootstrapTable() { runStatements({SQLSchema::kStudentWorlds}); }

BaseModel* SQLStudentWorldFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<StudentWorldModel>(statement, fill);
}

namespace {
// Left open after the where clause so that callers can append further AND conditions and must add
// their own order by. The inner join drops rows whose world is not in Worlds.
const char* const kStudentWorldsInWorldOrder =
    "select ss.* from StudentWorlds ss join Worlds s on ss.worldId = s.entityId where ss.studentId = ? ";
}

RefArray* SQLStudentWorldFacade::findByStudentId(BoxedInteger* studentId) { return findByStudentId(studentId, 0); }

RefArray* SQLStudentWorldFacade::findByStudentId(BoxedInteger* studentId, int limit) {
    std::string sql = std::string(kStudentWorldsInWorldOrder) + "order by s.sequence ";
    // A limit below 1 means no limit. The placeholder and its bind further down depend on the same
    // test: a limit of 3 binds the student id and then 3, while 0 binds the id alone.
    if (limit >= 1) sql += " LIMIT ?";
    SqlStatement statement = getDatabase().prepare(sql);
    statement << intOf(studentId);
    if (limit >= 1) statement << limit;
    return readAll<StudentWorldModel>(statement, fill);
}

void SQLStudentWorldFacade::bootstrapForStudent(BoxedInteger* studentId, bool completed) {
    // The select yields one new row per world, all with isCurrent 0, so getCurrentWorldFor relies
    // on status until a world is made current.
    SqlStatement statement = getDatabase().prepare(
        "insert into StudentWorlds (studentId, worldId, status, isCurrent) select ?, w.entityId, ?, 0 from Worlds w");
    statement << intOf(studentId)
              << (completed ? SharedStringConstants::kStatusCompleted : SharedStringConstants::kStatusNotStarted)->text();
    statement.execute();
}

StudentWorldModel* SQLStudentWorldFacade::getCurrentWorldFor(BoxedInteger* studentId) {
    SqlDatabase database = getDatabase();
    // The world marked current, else the first one not completed, else the last one.
    SqlStatement current = database.prepare(std::string(kStudentWorldsInWorldOrder) +
                                            "AND ss.isCurrent = 1 order by s.sequence LIMIT 1");
    current << intOf(studentId);
    if (StudentWorldModel* world = readOne<StudentWorldModel>(current, fill)) return world;

    SqlStatement open = database.prepare(std::string(kStudentWorldsInWorldOrder) +
                                         "AND ss.status IN (?, ?) order by s.sequence LIMIT 1");
    open << intOf(studentId) << SharedStringConstants::kStatusNotStarted->text()
         << SharedStringConstants::kStatusInProgress->text();
    if (StudentWorldModel* world = readOne<StudentWorldModel>(open, fill)) return world;

    SqlStatement last = database.prepare(std::string(kStudentWorldsInWorldOrder) + "order by s.sequence desc LIMIT 1");
    last << intOf(studentId);
    return readOne<StudentWorldModel>(last, fill);
}

void SQLStudentWorldFacade::makeCurrentForWithWorldName(BoxedInteger* studentId, BoxedString* worldName) {
    RefArray* rows = findByStudentId(studentId);
    auto isNamedWorld = [worldName](StudentWorldModel* row) {
        WorldModel* world = row->getWorld();
        return world != nullptr && world->isMatching(worldName);
    };
    // A name that matches none of the learner's worlds changes nothing.
    bool found = false;
    // This check must finish before anything is written: with no match, the loop below would
    // complete every world and leave none current.
    for (RefCounted* element : *rows) found = found || isNamedWorld(static_cast<StudentWorldModel*>(element));
    if (!found) {
        CLSLOG("No world named %s for learner %d; worlds left unchanged", worldName ? worldName->cText() : "(null)",
               intOf(studentId));
        return;
    }

    // Relies on the rows being in sequence order. With worlds A, B, C and the name B, A becomes
    // completed, B becomes current, and C keeps its status but loses any current mark.
    bool beforeNamedWorld = true;
    for (RefCounted* element : *rows) {
        auto* row = static_cast<StudentWorldModel*>(element);
        row->setIsCurrent(BoxedInteger::create(0));
        if (isNamedWorld(row)) {
            row->setIsCurrent(BoxedInteger::create(1));
            // Only a world not yet started changes status here, so returning to a completed world
            // keeps it completed.
            if (row->isNotStarted()) row->setStatus(SharedStringConstants::kStatusInProgress);
            beforeNamedWorld = false;
        } else if (beforeNamedWorld) {
            row->setStatus(SharedStringConstants::kStatusCompleted);
        }
        NotificationHub::getInstance()->post(SharedStringConstants::kNotificationStudentWorldUpdated->text(),
                                             row->getEntityId());
        RefDictionary* fields = RefDictionary::create();
        fields->set("isCurrent", row->getIsCurrent());
        fields->set("status", row->getStatus());
        updateFieldsByEntityId(row->getEntityId(), fields);
    }
}
