#pragma once

// Puts the facades of the learner tables (learners, summaries, scenes, plays,
// play skills, play equations, game logs, the parent account and its e-mail
// log) into FacadeFactory. The launch calls it before the store opens; a slot
// that already holds a facade (a test's substitute) is left as it is.
class LearnerFacadeRegistry {
public:
    static void installAll();
};
