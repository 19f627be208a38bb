/*
 * Declares the database side of the report email queue: a threshold check that queues or
 * readdresses a request, and two calls that close it as sent or cancelled.
 */
#pragma once
#include "data/facades/SQLBaseFacade.h"
#include "data/facades/UserEmailLogFacade.h"

class UserEmailLogModel;

// UserEmailLogs: keeps at most one report request waiting and tells when the
// waiting one is a week old.
class SQLUserEmailLogFacade : public SQLBaseFacade, public UserEmailLogFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "UserEmailLogs"; }
    std::string className() const override { return "SQLUserEmailLogFacade"; }

    // Also writes: it may insert a request, and then returns false.
    bool hasReachedThresholdToSendEmail(const std::string& email) override;
    void updateStatusQueuedToCancelled() override;
    void updateStatusQueuedToSent() override;
    virtual UserEmailLogModel* createQueuedRequest(BoxedString* email);
    // Inserts without looking for a request already waiting; hasReachedThresholdToSendEmail looks
    // first.
    virtual int createQueuedRequestOnly(const std::string& email);

    void updateStatusQueuedTo(BoxedString* status);

private:
    static void fill(UserEmailLogModel* record, const SqlRow& row);
};
