#pragma once

// A skill's standing in the parents' reports, chosen from its average accuracy.
enum StudentSkillState {
    kStudentSkillStateDoingWell = 0,   // 70 or more
    kStudentSkillStateStruggling = 1,  // anything else that is not 0
    kStudentSkillStateNotStarted = 2,  // exactly 0
};
