/*
 * Queues requests for the report email in UserEmailLogs and moves them on to sent or cancelled.
 * hasReachedThresholdToSendEmail either queues a first request or readdresses the waiting one,
 * then lets Session judge its age. The updateStatusQueued methods close what is waiting, after
 * which the next threshold check starts a new request. Session also keeps the queuing time, which
 * createQueuedRequestOnly passes to it.
 */
#include "data/facades/SQLUserEmailLogFacade.h"

#include "app/CLSLOG.h"
#include "data/SQLSchema.h"
#include "app/Session.h"
#include "app/SharedStringConstants.h"
#include "data/FacadeFactory.h"
#include "data/facades/UserFacade.h"
#include "data/models/UserEmailLogModel.h"
#include "data/sql/SqlTransaction.h"
#include "engine/EpochClock.h"

void SQLUserEmailLogFacade::fill(UserEmailLogModel* record, const SqlRow& row) {
    // Both times are read as 64-bit values because they are epoch seconds.
    record->setValues(row.getInt(0), row.getText(1), row.getInt64(2), row.getInt64(3), row.getText(4), row.getInt(5),
                      row.getInt(6), row.getText(7));
}

void SQLUserEmailLogFacade::bootstrapTable() {
    runStatements({SQLSchema::kUserEmailLogs});
}

BaseModel* SQLUserEmailLogFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<UserEmailLogModel>(statement, fill);
}

int SQLUserEmailLogFacade::createQueuedRequestOnly(const std::string& email) {
    int parentId = FacadeFactory::getSharedUserFacadeInstance()->getParentEntityId();
    std::int64_t now = EpochClock::nowEpochSeconds();
    SqlDatabase database = getDatabase();
    // A new request starts with sentTime 0 and attempts 0; the marks are bound in the order of the
    // column list.
    SqlStatement insert = database.prepare(
        "insert into UserEmailLogs (email, queuedTime, sentTime, status, attempts, userId) values (?,?,?,?,?,?);");
    insert << email << static_cast<long long>(now) << 0 << SharedStringConstants::kStatusQueued->text() << 0
           << parentId;
    insert.execute();
    // The row id has to be read before anything else is inserted on this connection, or it would
    // name another row.
    int entityId = static_cast<int>(database.lastInsertRowId());
    // Session gets the same time as the row, so the two agree on when the request was queued.
    Session::getSharedInstance()->updateQueuedTimeToSendReportEmail(now);
    return entityId;
}

UserEmailLogModel* SQLUserEmailLogFacade::createQueuedRequest(BoxedString* email) {
    int entityId = createQueuedRequestOnly(email ? email->text() : std::string());
    return dynamic_cast<UserEmailLogModel*>(findByEntityId(BoxedInteger::create(entityId)));
}

bool SQLUserEmailLogFacade::hasReachedThresholdToSendEmail(const std::string& email) {
    SqlDatabase database = getDatabase();
    // The search and the insert or update that follows share one transaction, so no other writer
    // can come between them.
    SqlTransaction transaction(database);
    // Stays -1 when the query finds no row, which is how the code below tells that nothing is
    // waiting.
    int waitingId = -1;
    std::int64_t queuedTime = -1;
    SqlStatement find =
        database.prepare(getFindByPredicateQuery("status = ?") + " order by queuedTime desc LIMIT 1 ");
    find << SharedStringConstants::kStatusQueued->text();
    find.forEachRow([&](const SqlRow& row) {
        CLSLOG("we ave found the record matching the criteria");
        waitingId = row.getInt(0);
        queuedTime = row.getInt64(2);
    });
    if (waitingId < 0) {
        createQueuedRequestOnly(email);
        transaction.commit();
        // A request queued by this very call has not waited yet, so the answer is no without
        // asking Session.
        return false;
    }
    // The waiting request goes to the latest address but keeps its first
    // queuing time.
    SqlStatement update = database.prepare("update " + getSQLObjectSubclass() + " set email = ? where entityId = ?");
    update << email << waitingId;
    update.execute();
    transaction.commit();
    // The age counts from the first queuing: a request queued at 1000 and readdressed at 5000 is
    // still judged by 1000.
    return Session::getSharedInstance()->hasCrossedThresholdToSendEmail(queuedTime);
}

void SQLUserEmailLogFacade::updateStatusQueuedTo(BoxedString* status) {
    SqlDatabase database = getDatabase();
    SqlTransaction transaction(database);
    // Every queued row changes at once and gets the same time. sentTime is written for cancelled
    // requests too, so it marks when a request left the queue, and status tells how.
    SqlStatement update = database.prepare("update UserEmailLogs set status = ?, sentTime = ? where status = ? ");
    update << (status ? status->text() : std::string()) << static_cast<long long>(EpochClock::nowEpochSeconds())
           << SharedStringConstants::kStatusQueued->text();
    update.execute();
    transaction.commit();
}

void SQLUserEmailLogFacade::updateStatusQueuedToCancelled() {
    updateStatusQueuedTo(SharedStringConstants::kStatusCancelled);
}

void SQLUserEmailLogFacade::updateStatusQueuedToSent() { updateStatusQueuedTo(SharedStringConstants::kStatusSent); }
