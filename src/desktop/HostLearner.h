#pragma once

// The learner the host plays as: the one the session has logged in, or, when
// nobody is, the learner "desktop-learner" of grade G1, made in the data
// folder's database the first time and logged in (it stays logged in for
// the next runs of the same data folder).
class HostLearner {
public:
    static constexpr const char* kCreatedLogin = "desktop-learner";
    static constexpr const char* kCreatedGrade = "G1";

    // `what` names the run in the line printed when a learner is made
    // ("level", "board"). False, with a line on standard error, when no
    // learner can be had.
    static bool ensureLoggedIn(const char* what);

    HostLearner() = delete;
};
