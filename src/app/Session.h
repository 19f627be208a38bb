#pragma once
#include <cstdint>
#include <string>

#include "engine/RefCounted.h"

class BoxedInteger;
class BoxedString;
class EmailSubscriptions;
class StudentModel;

// Who is playing, and a few small per-user settings. Nothing is held in
// memory: every value lives in the settings store, so the logged-in learner
// survives a restart. A learner is logged in exactly while "studentId" > 0.
class Session : public RefCounted {
public:
    static Session* getSharedInstance();
    ~Session() override;

    // Stores the learner's id, login, names and (when it has a grade) grade code.
    virtual void beginSessionFor(StudentModel* student);
    // Stores id, login and names; the stored grade code is left alone.
    virtual void beginSessionFor(int studentId, const std::string& login, const std::string& firstName,
                                 const std::string& lastName);
    virtual bool isStudentLoggedIn();
    virtual void terminateSession();
    // Logs out only when that login is the logged-in learner's.
    virtual void terminateSessionForLogin(BoxedString* login);
    // Null when nobody is logged in or no learner row has the stored id.
    virtual StudentModel* getLoggedInStudent();
    // Never null: 0 when nobody is logged in.
    virtual BoxedInteger* getLoggedInStudentId();
    virtual BoxedString* getLoggedInStudentFirstName();
    virtual BoxedString* getLoggedInStudentLogin();
    virtual BoxedString* getLoggedInStudentGradeCode();
    virtual void setSkillFilterShownForStudent(BoxedInteger* studentId);
    virtual void subscribeUserWithOffers(BoxedString* email, bool withOffers);
    virtual EmailSubscriptions* getEmailSubscriptions();
    // The parent's address becomes its placeholder, offers off.
    virtual void removeEmailSubscriptions();
    // The stored subscriptions ("EmailSubscriptions"); an empty list is
    // stored first when there are none. A stored text that cannot be read is
    // logged and answered as an empty list, and left as it is. Null only
    // when the empty list could not be stored.
    virtual EmailSubscriptions* getOrInitializeSubscriptions();
    // Stores the JSON text of an EmailSubscriptions under the key; any other
    // value is ignored.
    virtual void setJSONEncodedValueKey(RefCounted* value, BoxedString* key);
    virtual bool isUserLevelTest();
    virtual bool isUserSplitTest();
    virtual bool isUserGCTest();
    virtual void setBackgroundMusic(BoxedString* track);
    virtual BoxedString* getBackgroundMusic();
    virtual void setLanguage(BoxedString* code);
    // Null when no language was chosen.
    virtual BoxedString* getLanguage();
    virtual bool isCompetitionConsentGiven();
    virtual bool init();
    // "SkillFilterShown" followed by the id in decimal.
    virtual BoxedString* getSkillFilterKeyFor(BoxedInteger* studentId);
    virtual BoxedString* getValidDisplayName(BoxedString* name);
    // "CBSE" for users in India, else "CORE".
    virtual std::string getUserCurriculumCode();

    // At least 7 days (604800 s) since the queued report time.
    bool hasReachedThresholdToSendEmail();
    bool hasCrossedThresholdToSendEmail(std::int64_t queuedTime);
    void updateQueuedTimeToSendReportEmail(std::int64_t queuedTime);

    Session() = default;
};
