#pragma once
#include "math/generators/BaseGeometryEquationGenerator.h"

// *Blue Squares*: correct candies are blue shapes of that kind; a wrong candy
// of that kind is never blue, any other shape may be.
class GeometryDefiningAndNonDefiningAttributeEquationGenerator : public BaseGeometryEquationGenerator {
public:
    static GeometryDefiningAndNonDefiningAttributeEquationGenerator* create();

    bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
