#pragma once
// The learner side of the store on the shipped database: every learner
// facade installed, a fake clock (`now`, in epoch seconds, moved by tests),
// seeded random numbers and a settings store in the test's own folder.
//
//   createLearner(login, gradeCode)   findOrCreateStudentAndGrade; the record
//   equation(skillType, value, ok)    a math Equation of that skill type whose
//                                     correct answer is `value`
//   response(equations, summaries)    an EquationGeneratorResponse
//   summary(skillType, correct, wrong) an EquationSummary
//   answer(equation, result)          a GameLogModel as the play strategy makes it
//   postNames()                       names of every recorded notification, in order
#include <string>
#include <vector>

#include "DataStoreFixture.h"

class Equation;
class EquationGeneratorResponse;
class EquationSummary;
class GameLogModel;
class RefArray;
class StudentModel;

class LearnerStoreFixture : public DataStoreFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    StudentModel* createLearner(const std::string& login, const std::string& gradeCode = "G3");
    int gradeIdOf(const std::string& code);
    Equation* equation(int skillTypeId, int value, bool isCorrect);
    EquationSummary* summary(int skillTypeId, int totalCorrect, int totalWrong);
    EquationGeneratorResponse* response(const std::vector<Equation*>& equations,
                                        const std::vector<EquationSummary*>& summaries);
    GameLogModel* answer(Equation* equation, int result);
    RefArray* answers(const std::vector<GameLogModel*>& logs);
    std::vector<std::string> postNames() const;
    void clearPosts();

    double now = 1700000000.0;
};
