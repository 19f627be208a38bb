/*
 * Checks the queue of report mails to the parent, in which one request at most waits and falls due
 * a week after it was first queued. The tests move the fixture's clock by hand, call the facade
 * and then read UserEmailLogs by SQL to see what was stored. One call both queues a request and
 * tells whether the waiting one is due, so a test makes it once to start the wait and again after
 * moving the clock. The last tests turn to the parent account that the requests belong to.
 */
#include <gtest/gtest.h>

#include "LearnerStoreFixture.h"
#include "engine/SettingsStore.h"
#include "app/Session.h"
#include "data/facades/SQLUserEmailLogFacade.h"
#include "data/facades/UserEmailLogFacade.h"
#include "data/facades/UserFacade.h"
#include "data/models/UserEmailLogModel.h"
#include "data/models/UserModel.h"
#include "engine/BoxedValues.h"

namespace {
UserEmailLogFacade* queue() { return FacadeFactory::getSharedUserEmailLogFacadeInstance(); }
constexpr double kWeek = 604800.0;
}  // namespace

class EmailQueue : public LearnerStoreFixture {
protected:
    void SetUp() override {
        LearnerStoreFixture::SetUp();
        // Requests carry the parent's id in userId, so the account is made first and its id kept
        // for comparison.
        parent = FacadeFactory::getSharedUserFacadeInstance()->createParentIfNoneExists()->entityIdValue();
    }
    int queued() { return queryInt("select count(*) from UserEmailLogs where status = 'QUEUED'"); }
    int parent = 0;
};

TEST_F(EmailQueue, FirstRequestIsQueuedAndNotYetDue) {
    // False here means queued but not yet due; the same call has inserted the row that the next
    // lines read.
    EXPECT_FALSE(queue()->hasReachedThresholdToSendEmail("mum@example.org"));
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(queryText("select email || ' ' || queuedTime || ' ' || sentTime || ' ' || attempts || ' ' || userId "
                        "from UserEmailLogs"),
              "mum@example.org 1700000000 0 0 " + std::to_string(parent));
}

struct QueueThresholdCase {
    const char* name;
    double after;  // seconds after the first queuing
    bool due;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const QueueThresholdCase& c, std::ostream* out) { *out << c.name; }

class EmailQueueThreshold : public EmailQueue, public ::testing::WithParamInterface<QueueThresholdCase> {};

TEST_P(EmailQueueThreshold, WaitingRequestIsDueAfterExactlyAWeek) {
    const QueueThresholdCase& c = GetParam();
    queue()->hasReachedThresholdToSendEmail("mum@example.org");
    now += c.after;
    // The second address differs on purpose: it must replace the one in the waiting row without
    // starting the week again.
    EXPECT_EQ(queue()->hasReachedThresholdToSendEmail("dad@example.org"), c.due);
    EXPECT_EQ(queued(), 1) << "at most one request waits";
    EXPECT_EQ(queryText("select email from UserEmailLogs where status = 'QUEUED'"), "dad@example.org");
    EXPECT_EQ(queryInt("select queuedTime from UserEmailLogs"), 1700000000) << "the first queuing time stays";
}

// The limit itself counts as reached: 604799 seconds are too few, 604800 are enough.
INSTANTIATE_TEST_SUITE_P(Times, EmailQueueThreshold,
                         ::testing::Values(QueueThresholdCase{"OneDay", 86400, false},
                                           QueueThresholdCase{"OneSecondShort", kWeek - 1, false},
                                           QueueThresholdCase{"ExactlyAWeek", kWeek, true},
                                           QueueThresholdCase{"EightDays", 8 * 86400, true}),
                         [](const ::testing::TestParamInfo<QueueThresholdCase>& info) { return std::string(info.param.name); });

TEST_F(EmailQueue, TimesPastTheYear2038StayWholeFromTheTableToTheSession) {
    // This is 2147484647, a thousand seconds past the largest signed 32-bit number, so a time
    // squeezed into such an integer on the way would come out wrong.
    const double late = 2147483647.0 + 1000.0;
    now = late;
    EXPECT_FALSE(queue()->hasReachedThresholdToSendEmail("mum@example.org"));
    EXPECT_EQ(queryText("select queuedTime from UserEmailLogs"), "2147484647");
    EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("reportQueuedTime"), "2147484647");
    EXPECT_FALSE(Session::getSharedInstance()->hasReachedThresholdToSendEmail());
    now = late + kWeek - 1;
    EXPECT_FALSE(queue()->hasReachedThresholdToSendEmail("mum@example.org"));
    now = late + kWeek;
    EXPECT_TRUE(queue()->hasReachedThresholdToSendEmail("mum@example.org"));
    EXPECT_TRUE(Session::getSharedInstance()->hasReachedThresholdToSendEmail());
}

TEST_F(EmailQueue, SentOrCancelledRequestsLeaveTheQueueAndANewOneStarts) {
    queue()->hasReachedThresholdToSendEmail("mum@example.org");
    now += 100;
    queue()->updateStatusQueuedToSent();
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(queryText("select status || ' ' || sentTime from UserEmailLogs"), "SENT 1700000100");

    // The first request is sent and no longer waits, so this call inserts a second row with a wait
    // of its own.
    EXPECT_FALSE(queue()->hasReachedThresholdToSendEmail("mum@example.org"));
    queue()->updateStatusQueuedToCancelled();
    EXPECT_EQ(queryText("select group_concat(status, ',') from UserEmailLogs"), "SENT,CANCELLED");
    queue()->updateStatusQueuedToSent();
    EXPECT_EQ(queryText("select group_concat(status, ',') from UserEmailLogs"), "SENT,CANCELLED")
        << "only queued requests move";
}

TEST_F(EmailQueue, RecordTellsItsOwnThreshold) {
    // createQueuedRequest is called on the SQL class, hence the cast from the shared facade.
    auto* facade = dynamic_cast<SQLUserEmailLogFacade*>(queue());
    ASSERT_NE(facade, nullptr);
    UserEmailLogModel* request = facade->createQueuedRequest(BoxedString::create("mum@example.org"));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->getUser()->entityIdValue(), parent);
    // The same record is asked twice, at 604799 and at 604800 seconds, so its answer has to follow
    // the clock and not the moment it was made.
    now += kWeek - 1;
    EXPECT_FALSE(request->hasCrossedThresholdToSendEmail());
    now += 1;
    EXPECT_TRUE(request->hasCrossedThresholdToSendEmail());
}

TEST_F(EmailQueue, ParentAddressAndOffers) {
    UserFacade* users = FacadeFactory::getSharedUserFacadeInstance();
    UserModel* account = users->createParentIfNoneExists();
    // A new parent has only a placeholder address, which does not count as valid.
    EXPECT_FALSE(account->hasValidEmail());
    users->updateEmailAndOffers(account->getEntityId(), BoxedString::create("mum@example.org"), true);
    account = users->fetchParentNoDB();
    EXPECT_TRUE(account->hasValidEmail());
    EXPECT_TRUE(account->getIsWithOffers());
    EXPECT_EQ(queryInt("select isWithOffers from Users"), 1);
    // Writing the dummy address back takes the account to its state without a valid email.
    users->updateEmailAndOffers(account->getEntityId(), account->getDummyEmail(), false);
    account = users->fetchParentNoDB();
    EXPECT_FALSE(account->hasValidEmail());
    EXPECT_EQ(queryInt("select isWithOffers from Users"), 0);
    EXPECT_EQ(users->getParentEntityId(), parent);
    exec("update Users set isWithOffers = NULL");
    EXPECT_FALSE(users->fetchParentNoDB()->getIsWithOffers());
}

TEST_F(EmailQueue, NoParentReadsAsMinusOne) {
    // SetUp has made a parent, so it must be removed to reach this case.
    exec("delete from Users");
    EXPECT_EQ(FacadeFactory::getSharedUserFacadeInstance()->getParentEntityId(), -1);
    EXPECT_EQ(FacadeFactory::getSharedUserFacadeInstance()->fetchParentNoDB(), nullptr);
}
