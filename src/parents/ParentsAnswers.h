#pragma once

// The parents' area's answers to the screens and the board that wait for it:
// the area itself (`ParentScene`, which the homes open behind their parental
// gate), the learner's review of grade and skills after a login (the learner
// choice and the home push `SkillFilterScene`, the first run pushes
// `SkillFilterStudentLoginView`), and the skill filter that the board's
// settings button opens over a game (`SkillFilterStudentView`). The launch
// installs them before the first scene runs.
class ParentsAnswers {
public:
    static void install();
};
