#pragma once

// The outreach services' answers to the screens that wait for them: the
// rating prompt of the homes and the result layers, the homes' background,
// the first run's intro overlay, the launch's locale download decision and
// scene, and the language choice's asset check and download layer. The
// launch installs them before the first scene runs.
class OutreachAnswers {
public:
    static void install();
};
