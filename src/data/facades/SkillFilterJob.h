#pragma once
#include <cstdint>

class RefArray;
class SQLStudentSkillSummaryFacade;
class SqlDatabase;

// The parents' skill filter runs off the engine thread: one task of type 0 on
// the background task pool per hand-over, in hand-over order. The task holds
// the connection's own lock for its whole transaction, so no statement of the
// engine thread lands inside it; a failure rolls back. Its completion, with
// every notification, runs on the engine thread afterwards, also after a
// failure.
class SkillFilterJob {
public:
    static constexpr int kTaskType = 0;

    // Retains `updates` (SkillFilterUpdateData) until the completion has run.
    static void enqueue(SQLStudentSkillSummaryFacade* facade, RefArray* updates);

    // Every hand-over is numbered from 1 in hand-over order; a completion
    // records its number before it posts. A hand-over numbered n has thus
    // completed once `lastCompleted` is n or more (engine thread).
    static std::uint64_t lastHandedOver();
    static std::uint64_t lastCompleted();

    // Holds the connection's mutex once no other transaction is open on it.
    class ConnectionLock {
    public:
        explicit ConnectionLock(const SqlDatabase& database);
        ~ConnectionLock();
        ConnectionLock(const ConnectionLock&) = delete;
        ConnectionLock& operator=(const ConnectionLock&) = delete;

    private:
        void* mutex_ = nullptr;
    };
};
