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
}  // namespace SessionKeys
