#pragma once
#include "app/BoxedConstant.h"

// Settings-store keys of the learner session.
namespace SessionKeys {
Q2_BOXED_CONSTANT(kSkillFilterShown, "SkillFilterShown");
Q2_BOXED_CONSTANT(kEmailSubscriptions, "EmailSubscriptions");
Q2_BOXED_CONSTANT(kLeaderboardEntries, "LeaderboardEntries");
Q2_BOXED_CONSTANT(kBackgroundMusic, "BackgroundMusic");
Q2_BOXED_CONSTANT(kPeerID, "PeerID");
Q2_BOXED_CONSTANT(kSelectedLanguage, "selectedLanguage");
Q2_BOXED_CONSTANT(kStudentId, "studentId");
Q2_BOXED_CONSTANT(kStudentLogin, "studentLogin");
Q2_BOXED_CONSTANT(kStudentFirstName, "studentFirstName");
Q2_BOXED_CONSTANT(kStudentLastName, "studentLastName");
Q2_BOXED_CONSTANT(kStudentGradeCode, "studentGradeCode");
Q2_BOXED_CONSTANT(kCompetitionConsentGiven, "competitionConsentGiven");
Q2_BOXED_CONSTANT(kTotalCompetitionStudents, "totalCompetitionStudents");
Q2_BOXED_CONSTANT(kReportQueuedTime, "reportQueuedTime");
// The test logins that switch on the level, split-screen and GC tests; each
// defaults to its built-in text.
Q2_BOXED_CONSTANT(kLevelTestLogin, "testLoginLevelTest");
Q2_BOXED_CONSTANT(kSplitTestLogin, "testLoginSplitTest");
Q2_BOXED_CONSTANT(kGCTestLogin, "testLoginGCTest");
}  // namespace SessionKeys
