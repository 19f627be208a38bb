/*
 * Holds one queued e-mail request and answers two questions about it: whether its waiting period
 * is over, and which user it belongs to. A row is filled through setValues; the age check then
 * reads the queued time, while the user is looked up only when asked for.
 */
#include "data/models/UserEmailLogModel.h"

#include "app/CLSLOG.h"
#include "data/FacadeFactory.h"
#include "data/facades/UserFacade.h"
#include "data/models/UserModel.h"
#include "engine/EpochClock.h"

UserEmailLogModel::UserEmailLogModel() = default;
UserEmailLogModel::~UserEmailLogModel() = default;

UserEmailLogModel* UserEmailLogModel::create() { return makeAutoreleased<UserEmailLogModel>(); }

// The limit is inclusive: with queuedTime_ 1000000 the result is false at 1604799 and true at
// 1604800. A row left at the default queuedTime_ of 0 counts as long overdue.
bool UserEmailLogModel::hasCrossedThresholdToSendEmail() {
    std::int64_t now = EpochClock::nowEpochSeconds();
    double difference = static_cast<double>(now) - static_cast<double>(queuedTime_);
    CLSLOG("####The time and threshold: %lld, %lld, %f", static_cast<long long>(now),
           static_cast<long long>(queuedTime_), difference);
    return difference >= static_cast<double>(kSecondsBeforeReport);
}

// The lookup uses the stored userId_; without a user facade the result is null.
UserModel* UserEmailLogModel::getUser() {
    return fetchOnce(user_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedUserFacadeInstance();
        return facade ? facade->findByEntityId(userId_.get()) : nullptr;
    });
}

void UserEmailLogModel::setValues(int entityId, const std::string& email, std::int64_t queuedTime,
                                  std::int64_t sentTime, const std::string& status, int attempts, int userId,
                                  const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setEmail(BoxedString::create(email));
    setQueuedTime(queuedTime);
    setSentTime(sentTime);
    setStatus(BoxedString::create(status));
    setAttempts(BoxedInteger::create(attempts));
    userId_.reset(BoxedInteger::create(userId));
    setRemoteId(BoxedString::create(remoteId));
}
