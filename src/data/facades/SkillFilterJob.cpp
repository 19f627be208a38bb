/*
 * Applies skill filter changes on a background worker and announces them afterwards. enqueue
 * retains and numbers the updates; the worker takes ConnectionLock and hands them to the facade;
 * the completion records the number, posts the notifications and releases the list.
 */
#include "data/facades/SkillFilterJob.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "app/CLSLOG.h"
#include "data/facades/SQLStudentSkillSummaryFacade.h"
#include "data/models/SkillFilterUpdateData.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlException.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"

namespace {
// Plain counters without a lock: enqueue and the completion write them, and the worker's part
// touches neither.
std::uint64_t handedOver = 0;
std::uint64_t completed = 0;
}  // namespace

std::uint64_t SkillFilterJob::lastHandedOver() { return handedOver; }

std::uint64_t SkillFilterJob::lastCompleted() { return completed; }

SkillFilterJob::ConnectionLock::ConnectionLock(const SqlDatabase& database) {
    sqlite3* handle = database.handle();
    sqlite3_mutex* mutex = handle ? sqlite3_db_mutex(handle) : nullptr;
    if (mutex == nullptr) return;  // no connection, or not in serialized mode
    for (;;) {
        // The autocommit flag is read with the mutex held, so no transaction can begin between the
        // check and the job's work.
        sqlite3_mutex_enter(mutex);
        // The engine thread may be between the statements of its own
        // transaction; let it finish rather than join it.
        if (sqlite3_get_autocommit(handle) != 0) break;
        // The mutex must be free during the sleep, or the open transaction could never finish and
        // the loop would not end.
        sqlite3_mutex_leave(mutex);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Set only once the lock is kept, so the destructor leaves the mutex exactly when it was
    // entered.
    mutex_ = mutex;
}

SkillFilterJob::ConnectionLock::~ConnectionLock() {
    if (mutex_ != nullptr) sqlite3_mutex_leave(static_cast<sqlite3_mutex*>(mutex_));
}

void SkillFilterJob::enqueue(SQLStudentSkillSummaryFacade* facade, RefArray* updates) {
    if (updates) updates->retain();
    const std::uint64_t number = ++handedOver;
    BackgroundTaskPool::getInstance()->enqueue(
        kTaskType,
        [facade, updates]() {
            try {
                // Declared before the call so that it outlives the transaction inside
                // applySkillFilterUpdates.
                ConnectionLock lock(facade->getDatabase());
                facade->applySkillFilterUpdates(updates);
            } catch (const SqlException& error) {
                // The transaction guard has rolled back; nothing was switched.
                CLSLOG("Updating the student skills failed and was rolled back: %s", error.what());
            }
        },
        [facade, number](void* param) {
            auto* list = static_cast<RefArray*>(param);
            // Recorded before posting, so an observer that checks lastCompleted already sees this
            // hand-over as done.
            completed = number;
            CLSLOG("I have been called after Successful updation of the student skill");
            NotificationHub::getInstance()->post("studentGradeChangedSuccessfully");
            if (list != nullptr) {
                for (RefCounted* object : *list) {
                    auto* update = dynamic_cast<SkillFilterUpdateData*>(object);
                    // An entry of another type, or a null one, ends the loop; later entries send
                    // nothing.
                    if (update == nullptr) break;
                    if (update->getIsOn()) {
                        facade->sendNotificationsForEnabledSkills(update->getStudentId(), update->getSkillIds());
                    }
                }
                list->release();
            }
        },
        updates);
}
