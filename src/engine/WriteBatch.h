#pragma once
#include <string>

// The writes one step of the app makes (a step of the launch, a frame) made
// durable together when the step returns, instead of each on its own: a
// store that is written while a batch is open on the writing thread keeps
// the write pending and joins the batch; when the outermost batch of that
// thread closes, every store that joined makes its pending writes durable
// (one commit, one rewrite of a file). Without an open batch every write is
// durable when it returns, as before. Batches nest; the outermost one counts.
// A store written from another thread than the batch's makes its pending
// writes durable first and then writes at once.
class WriteBatch {
public:
    // A store that can keep writes pending.
    class Member {
    public:
        virtual ~Member() = default;
        // Makes the pending writes durable; no exception leaves it.
        virtual void endBatch() = 0;
        // Ends after the members that do not (the sync of a folder whose
        // entries the others' ends change).
        virtual bool endsLast() const { return false; }
    };

    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // True while a batch is open on the calling thread.
    static bool isOpen();
    // The member's endBatch runs once when the calling thread's outermost
    // batch closes (joining twice is joining once). Only while one is open.
    static void join(Member* member);
    // Makes the calling thread's pending writes durable now; the batch stays
    // open for later writes.
    static void flush();
};
