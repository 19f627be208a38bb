#pragma once
#include <vector>

#include "parents/SkillTopicDetail.h"
#include "parents/StudentSkillState.h"

// One skill of a learner in the weekly report. A plain record owned by the
// list that holds it.
class StudentSkillReportDetail {
public:
    int skillId = 0;
    int accuracy = 0;  // the skill's average accuracy; 0 for a skill not started
    StudentSkillState state = kStudentSkillStateNotStarted;
    SkillTopicDetail topicDetail;  // a copy of the skill's detail

    static StudentSkillState computeStateFromAccuracy(int accuracy);
    // Deletes every detail of the list, then the list.
    static void deleteInstances(std::vector<StudentSkillReportDetail*>* details);
};
