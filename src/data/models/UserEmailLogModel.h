/*
 * Declares a log record that mixes boxed columns with plain 64-bit times and links to its user by
 * id. The id is stored with the row, and the user object is resolved from it later through
 * getUser.
 */
#pragma once
#include <cstdint>
#include <string>

#include "data/models/BaseModel.h"

class UserModel;

// One row of UserEmailLogs: a progress-report e-mail request of the parent.
class UserEmailLogModel : public BaseModel {
public:
    UserEmailLogModel();
    // Defined in the source file, where UserModel is a complete type for the user_ reference to
    // release.
    ~UserEmailLogModel() override;
    static UserEmailLogModel* create();

private:
    // Has no generated accessors: setValues writes it and getUser reads it.
    RefPtr<BoxedInteger> userId_;
    RefPtr<UserModel> user_;

    Q2_RECORD_FIELD(BoxedString, Email, email_)

public:
    // Epoch seconds, on the same scale as the clock used by the threshold check.
    virtual std::int64_t getQueuedTime() const { return queuedTime_; }
    virtual void setQueuedTime(std::int64_t queuedTime) { queuedTime_ = queuedTime; }
    virtual std::int64_t getSentTime() const { return sentTime_; }
    virtual void setSentTime(std::int64_t sentTime) { sentTime_ = sentTime; }

    Q2_RECORD_FIELD(BoxedString, Status, status_)
    Q2_RECORD_FIELD(BoxedInteger, Attempts, attempts_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    // At least a week (604800 s) has passed since the request was queued.
    virtual bool hasCrossedThresholdToSendEmail();
    virtual UserModel* getUser();

    void setValues(int entityId, const std::string& email, std::int64_t queuedTime, std::int64_t sentTime,
                   const std::string& status, int attempts, int userId, const std::string& remoteId);

    // 7 * 24 * 3600 seconds.
    static constexpr std::int64_t kSecondsBeforeReport = 604800;

private:
    std::int64_t queuedTime_ = 0;
    std::int64_t sentTime_ = 0;
};
