/*
 * Classifies a skill by its average accuracy and frees lists of skill details.
 */
#include "parents/StudentSkillReportDetail.h"

StudentSkillState StudentSkillReportDetail::computeStateFromAccuracy(int accuracy) {
    if (accuracy >= 70) return kStudentSkillStateDoingWell;
    // Tested before the fallback so that 0 is not struggling, while 1 to 69 are.
    if (accuracy == 0) return kStudentSkillStateNotStarted;
    return kStudentSkillStateStruggling;
}

void StudentSkillReportDetail::deleteInstances(std::vector<StudentSkillReportDetail*>* details) {
    if (details == nullptr) return;
    for (StudentSkillReportDetail* detail : *details) delete detail;
    delete details;
}
