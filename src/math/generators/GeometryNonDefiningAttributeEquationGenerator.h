/*
 * Declares the generator for colour questions, where the colour travels on the chosen answer to
 * both candy methods.
 */
#pragma once
#include "math/generators/BaseGeometryEquationGenerator.h"

// *Blue Shapes*: correct candies are blue, wrong ones another colour.
class GeometryNonDefiningAttributeEquationGenerator : public BaseGeometryEquationGenerator {
public:
    static GeometryNonDefiningAttributeEquationGenerator* create();

    bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    // Falls back to the asked answer when no drawn shape has the colour.
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    // Returns null if the drawn shape yields no other colour, so callers have to check.
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
