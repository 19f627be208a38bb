/*
 * Reads and writes the learner's login state and settings as entries of the settings store,
 * through small helpers that turn boxed keys and values into plain strings. Logging in writes the
 * student entries that terminateSession later deletes, and the login checks and test-login checks
 * read the same entries back. The parent's e-mail address goes through the user facade instead,
 * while the subscriptions are kept in the store as JSON text. The report-mail timer is stored as
 * decimal text and compared with the clock on demand.
 */
#include "app/Session.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstdio>

#include "app/AnalyticsConstants.h"
#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/PersonalDataMask.h"
#include "app/SessionKeys.h"
#include "app/SharedStringConstants.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/UserFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/UserModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EpochClock.h"
#include "engine/NotificationHub.h"
#include "engine/SettingsStore.h"
#include "json/Errors.h"
#include "services/email/EmailSubscriptions.h"

namespace {

namespace SSC = SharedStringConstants;

Session* sharedInstance = nullptr;

const int kReportMailThresholdSeconds = 604800;  // 7 days

SettingsStore* store() { return SettingsStore::getInstance(); }

// The constant must not be null; values that may be null go through textOf instead.
const std::string& key(BoxedString* constant) { return constant->text(); }

// Null becomes the empty text, so a model's missing field can be stored without a check at each
// call.
std::string textOf(BoxedString* text) { return text ? text->text() : std::string(); }

std::string storedLogin() { return store()->getStringForKey(key(SessionKeys::kStudentLogin)); }

// Compared exactly, case and all; an empty stored login is never a test login.
bool isTestLogin(BoxedString* settingKey, BoxedString* builtIn) {
    const std::string login = storedLogin();
    // A stored setting replaces the built-in login rather than adding to it. With no
    // "testLoginLevelTest" entry, the login "plyrcheck" matches and "Plyrcheck" does not.
    return !login.empty() && login == store()->getStringForKey(key(settingKey), builtIn->text());
}

}  // namespace

Session* Session::getSharedInstance() {
    if (sharedInstance == nullptr) {
        sharedInstance = new Session();
        sharedInstance->init();
    }
    return sharedInstance;
}

Session::~Session() {
    // Only the shared instance clears the pointer; destroying another Session leaves it alone.
    // Once cleared, the next getSharedInstance builds a new one instead of returning a dangling
    // pointer.
    if (sharedInstance == this) sharedInstance = nullptr;
}

bool Session::init() { return true; }

void Session::beginSessionFor(StudentModel* student) {
    if (student == nullptr) {
        CLSLOG("No learner to log in: the session is unchanged");
        return;
    }
    // A learner without an entity id is stored as 0, which isStudentLoggedIn reads as nobody
    // logged in.
    const int id = student->getEntityId() ? student->getEntityId()->getValue() : 0;
    beginSessionFor(id, textOf(student->getLogin()), textOf(student->getFirstname()), textOf(student->getLastname()));
    // Written here because the overload above takes no grade; a learner without one writes no
    // code.
    if (GradeModel* grade = student->getGrade()) {
        store()->setStringForKey(key(SessionKeys::kStudentGradeCode), textOf(grade->getCode()));
    }
}

void Session::beginSessionFor(int studentId, const std::string& login, const std::string& firstName,
                              const std::string& lastName) {
    store()->setIntegerForKey(key(SessionKeys::kStudentId), studentId);
    store()->setStringForKey(key(SessionKeys::kStudentLogin), login);
    store()->setStringForKey(key(SessionKeys::kStudentFirstName), firstName);
    store()->setStringForKey(key(SessionKeys::kStudentLastName), lastName);
}

bool Session::isStudentLoggedIn() {
    BoxedInteger* id = getLoggedInStudentId();
    // A missing entry reads as 0, so the test covers both "never logged in" and "logged out".
    return id != nullptr && id->getValue() > 0;
}

void Session::terminateSession() {
    // These are the entries that both beginSessionFor overloads write between them. A new learner
    // entry must be added here too, or it outlives the logout.
    for (BoxedString* k : {SessionKeys::kStudentId, SessionKeys::kStudentLogin, SessionKeys::kStudentFirstName,
                           SessionKeys::kStudentLastName, SessionKeys::kStudentGradeCode}) {
        store()->deleteValueForKey(key(k));
    }
}

void Session::terminateSessionForLogin(BoxedString* login) {
    if (login != nullptr && storedLogin() == login->text()) terminateSession();
}

StudentModel* Session::getLoggedInStudent() {
    StudentFacade* students = FacadeFactory::getSharedStudentFacadeInstance();
    if (students == nullptr) return nullptr;
    // The cast also answers null when the facade finds nothing, so callers must check the result.
    return dynamic_cast<StudentModel*>(students->findByEntityId(getLoggedInStudentId()));
}

BoxedInteger* Session::getLoggedInStudentId() {
    return BoxedInteger::create(store()->getIntegerForKey(key(SessionKeys::kStudentId), 0));
}

BoxedString* Session::getLoggedInStudentFirstName() {
    return BoxedString::create(store()->getStringForKey(key(SessionKeys::kStudentFirstName)));
}

BoxedString* Session::getLoggedInStudentLogin() { return BoxedString::create(storedLogin()); }

BoxedString* Session::getLoggedInStudentGradeCode() {
    return BoxedString::create(store()->getStringForKey(key(SessionKeys::kStudentGradeCode)));
}

BoxedString* Session::getSkillFilterKeyFor(BoxedInteger* studentId) {
    // Learner 42 gives "SkillFilterShown42"; a null id gives "SkillFilterShown0".
    return BoxedString::format("%s%d", SessionKeys::kSkillFilterShown->cText(), studentId ? studentId->getValue() : 0);
}

void Session::setSkillFilterShownForStudent(BoxedInteger* studentId) {
    // The flag has its own key for each learner and is not among the entries terminateSession
    // deletes, so it is still set at the learner's next login.
    store()->setBoolForKey(getSkillFilterKeyFor(studentId)->text(), true);
}

void Session::subscribeUserWithOffers(BoxedString* email, bool withOffers) {
    UserFacade* users = FacadeFactory::getSharedUserFacadeInstance();
    // A missing facade and a failed creation both end as a null parent, so one check below covers
    // them.
    UserModel* parent = users ? users->createParentIfNoneExists() : nullptr;
    if (parent == nullptr) {
        CLSLOG("No parent account: the subscription was not stored");
        return;
    }
    users->updateEmailAndOffers(parent->getEntityId(), email, withOffers);
    // Posted after the update, so that observers who read the parent's account find the new
    // address.
    NotificationHub::getInstance()->post(AnalyticsConstants::kUserIdentifiedByEmail);
    CLSLOG("Set of subscription finished!");
}

void Session::removeEmailSubscriptions() {
    UserFacade* users = FacadeFactory::getSharedUserFacadeInstance();
    UserModel* parent = users ? users->createParentIfNoneExists() : nullptr;
    if (parent == nullptr) {
        CLSLOG("No parent account: no e-mail to remove");
        return;
    }
    // Goes through the same update as a subscription, but posts no notification.
    users->updateEmailAndOffers(parent->getEntityId(), parent->getDummyEmail(), false);
}

EmailSubscriptions* Session::getEmailSubscriptions() { return getOrInitializeSubscriptions(); }

EmailSubscriptions* Session::getOrInitializeSubscriptions() {
    // This local hides the key() helper for the rest of the method, so the store calls take it
    // directly.
    const std::string& key = SessionKeys::kEmailSubscriptions->text();
    std::string text = store()->getStringForKey(key);
    if (text.empty()) {
        setJSONEncodedValueKey(EmailSubscriptions::create(nullptr), SessionKeys::kEmailSubscriptions);
        // setJSONEncodedValueKey returns nothing, so reading the entry back is how a failed write
        // is noticed.
        text = store()->getStringForKey(key);
        if (text.empty()) {
            CLSLOG("The empty e-mail subscriptions could not be stored");
            return nullptr;
        }
    }
    // The text holds the parent's address: only its length reaches the log.
    CLSLOG("Email subscriptions string %s", PersonalDataMask::name(text).c_str());
    try {
        return EmailSubscriptions::create(BoxedString::create(text));
    } catch (const json::exception& error) {
        // Kept as stored: the next subscription writes a sound text over it.
        CLSLOG("The stored e-mail subscriptions cannot be read (%s): read as no subscription", error.what());
        return EmailSubscriptions::create(nullptr);
    }
}

void Session::setJSONEncodedValueKey(RefCounted* value, BoxedString* key) {
    // The cast gives null for a null value as well as for another type, so both leave the store
    // unchanged.
    auto* subscriptions = dynamic_cast<EmailSubscriptions*>(value);
    if (subscriptions == nullptr || key == nullptr) return;
    const std::string text = subscriptions->toJSONString()->text();
    CLSLOG("JSON value: %s ", PersonalDataMask::name(text).c_str());
    store()->setStringForKey(key->text(), text);
    CLSLOG("We have set the value successfully!");
}

bool Session::isUserLevelTest() { return isTestLogin(SessionKeys::kLevelTestLogin, SSC::kTestLoginPlyrcheck); }

bool Session::isUserSplitTest() { return isTestLogin(SessionKeys::kSplitTestLogin, SSC::kTestLoginDuoscreen); }

bool Session::isUserGCTest() { return isTestLogin(SessionKeys::kGCTestLogin, SSC::kTestLoginMvroam); }

void Session::setBackgroundMusic(BoxedString* track) {
    // A null track is stored as the empty text.
    store()->setStringForKey(key(SessionKeys::kBackgroundMusic), textOf(track));
}

BoxedString* Session::getBackgroundMusic() {
    return BoxedString::create(store()->getStringForKey(key(SessionKeys::kBackgroundMusic)));
}

void Session::setLanguage(BoxedString* code) {
    store()->setStringForKey(key(SessionKeys::kSelectedLanguage), textOf(code));
    // The only setter here that flushes at once, so the choice does not wait for a later write of
    // the store.
    store()->flush();
}

BoxedString* Session::getLanguage() {
    const std::string language = store()->getStringForKey(key(SessionKeys::kSelectedLanguage));
    // Empty counts as not chosen, so setLanguage with null takes back an earlier choice.
    return language.empty() ? nullptr : BoxedString::create(language);
}

bool Session::isCompetitionConsentGiven() {
    return store()->getBoolForKey(key(SessionKeys::kCompetitionConsentGiven), false);
}

BoxedString* Session::getValidDisplayName(BoxedString*) { return BoxedString::create(); }

std::string Session::getUserCurriculumCode() { return AppDetails::isUserCountryIndia() ? "CBSE" : "CORE"; }

bool Session::hasReachedThresholdToSendEmail() {
    // Epoch seconds stay 64-bit: kept as their decimal text.
    const std::string text = store()->getStringForKey(key(SessionKeys::kReportQueuedTime));
    // Stays 0 when no time is stored or the text is unreadable. The difference is then the whole
    // time since 1970, so the threshold counts as reached.
    std::int64_t queuedTime = 0;
    if (!text.empty()) {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an older error would
        // otherwise reject a good number.
        errno = 0;
        const long long value = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be used up: "123abc" stops at "a" and is refused instead of being
        // read as 123.
        if (errno == 0 && end != nullptr && *end == '\0') {
            queuedTime = value;
        } else {
            CLSLOG("The report queuing time \"%s\" is not a number: counting from 0", text.c_str());
        }
    }
    return hasCrossedThresholdToSendEmail(queuedTime);
}

bool Session::hasCrossedThresholdToSendEmail(std::int64_t queuedTime) {
    const std::int64_t now = EpochClock::nowEpochSeconds();
    // Subtracted as 64-bit integers before the conversion. A queued time in the future gives a
    // negative difference, which is below the threshold.
    const double difference = static_cast<double>(now - queuedTime);
    CLSLOG("####The time and threshold: %lld, %lld, %f", static_cast<long long>(now),
           static_cast<long long>(queuedTime), difference);
    // The limit itself counts: queued at 1000000, the answer is true from 1604800 on and still
    // false at 1604799.
    return difference >= kReportMailThresholdSeconds;
}

void Session::updateQueuedTimeToSendReportEmail(std::int64_t queuedTime) {
    // The decimal text written here is what hasReachedThresholdToSendEmail parses, so both must
    // keep the same format.
    store()->setStringForKey(key(SessionKeys::kReportQueuedTime), std::to_string(queuedTime));
}
