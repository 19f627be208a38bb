#pragma once
#include "math/generators/BaseGeometryEquationGenerator.h"

// *All Symmetrical* or *Can be folded in half*: correct candies are figures of
// the asked kind in any of their pictures, wrong ones of the other kind.
class GeometrySymmetryEquationGenerator : public BaseGeometryEquationGenerator {
public:
    static GeometrySymmetryEquationGenerator* create();

    bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;

    // The prompt for the asked kind, in one of its two wordings.
    std::string getPromptFor(bool allWording, bool symmetrical);
    std::string getErrorPromptFor(bool allWording, bool symmetrical);
};
