#pragma once

// The create statements of every table of the learner database, in one place:
// the facades' bootstrapTable runs them and the shipped seed uses the same text.
// Column order is part of the contract (rows are read by position); columns
// that migrations add to older tables stand last.
class SQLSchema {
public:
    static const char* const kCurriculums;
    static const char* const kGrades;
    static const char* const kSkills;
    static const char* const kGradeSkills;
    static const char* const kDomains;
    static const char* const kTopics;
    static const char* const kSkillTypes;
    static const char* const kParallelSkillTypes;
    static const char* const kResultTypes;
    static const char* const kResultSubTypes;
    static const char* const kTopicResultSubTypes;
    static const char* const kWorlds;
    static const char* const kScenes;
    static const char* const kUsers;
    static const char* const kStudents;
    static const char* const kStudentDomains;
    static const char* const kStudentResultTypes;
    static const char* const kStudentSkillSummaries;
    static const char* const kStudentWorlds;
    static const char* const kStudentScenes;
    static const char* const kStudentLevels;
    static const char* const kGamePlays;
    static const char* const kGamePlaySkills;
    static const char* const kGamePlayEquations;
    static const char* const kGameLogs;
    static const char* const kUserEmailLogs;

    static constexpr int kTableCount = 26;
    // Every statement above, Curriculums first.
    static const char* const kAll[kTableCount];
};
