#pragma once

// Makes sure the facades of the learner tables (learners, summaries, scenes,
// plays, play skills, play equations, game logs, the parent account and its
// e-mail log) exist in FacadeFactory. The factory's getters create them on
// first use; this creates them all at once, before the store opens.
class LearnerFacadeRegistry {
public:
    static void installAll();
};
