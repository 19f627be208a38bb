#pragma once

// Told when the learner's review of grade and skills after a login is closed.
class SkillFilterDoneDelegate {
public:
    virtual ~SkillFilterDoneDelegate() = default;
    virtual void skillFilterDone() = 0;
};
