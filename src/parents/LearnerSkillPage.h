#pragma once

class BoxedInteger;
class BoxedString;
class SkillFilterParentView;

// What the learner's two skill-filter screens (after a login, over a board)
// share: the curriculum skill filter over the whole window without title or
// learner button, and the learner's first name as a heading shows it.
class LearnerSkillPage {
public:
    LearnerSkillPage() = delete;

    // A new filter page for the learner, tagged as the one page of its host.
    static SkillFilterParentView* build(BoxedInteger* studentId, BoxedString* studentLogin);
    // The logged-in learner's id and login, retained in the two fields.
    static void takeLoggedInLearner(BoxedInteger*& studentId, BoxedString*& studentLogin);
    // The first name cut to 11 bytes' worth; "" for a learner not in the store.
    static BoxedString* shownFirstName(BoxedInteger* studentId);
};
