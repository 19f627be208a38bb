#pragma once
#include <functional>
#include <string>

class Answer;
class BoxedInteger;
class RefArray;
class RefCounted;

// How the learner store reads the math content's objects (Equation,
// EquationGeneratorResponse, EquationSummary, FloatingAnswer) without
// depending on their classes: the math content installs these readers at
// start. Until then an equation reads as invalid, a response as empty and no
// floating answer can be made; the store logs and stores nothing for them.
class MathContentAccess {
public:
    struct EquationFacts {
        bool valid = false;
        std::string correctAnswerEquationValue;  // Answer::getEquationValue of the correct answer
        std::string correctAnswerDescription;    // Answer::description of the correct answer
        std::string description;                 // Equation::description
        int num1 = -1;
        int num2 = -1;
        bool isCorrect = false;
        int skillTypeId = 0;
        BoxedInteger* gamePlayEquationEntityId = nullptr;  // null until stored
    };
    struct ResponseFacts {
        RefArray* equations = nullptr;
        RefArray* equationsSummaries = nullptr;
        int resultSubTypeId = 0;  // of the response's topic result sub-type
    };
    struct SummaryFacts {
        bool valid = false;
        int skillTypeId = 0;
        int totalCorrectAnswers = 0;
        int totalWrongAnswers = 0;
    };
    struct Readers {
        std::function<EquationFacts(RefCounted* equation)> readEquation;
        std::function<void(RefCounted* equation, BoxedInteger* entityId)> setGamePlayEqationEntityId;
        std::function<ResponseFacts(RefCounted* response)> readResponse;
        std::function<SummaryFacts(RefCounted* summary)> readSummary;
        std::function<Answer*(float value)> createFloatingAnswer;
    };

    static void install(Readers readers);
    static const Readers& readers();

    static EquationFacts readEquation(RefCounted* equation);
    static void setGamePlayEqationEntityId(RefCounted* equation, BoxedInteger* entityId);
    static ResponseFacts readResponse(RefCounted* response);
    static SummaryFacts readSummary(RefCounted* summary);
    static Answer* createFloatingAnswer(float value);  // null until installed
};
