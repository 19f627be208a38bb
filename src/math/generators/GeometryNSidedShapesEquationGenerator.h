/*
 * Declares the generator for side-count questions, whose chosen answer is the input for both candy
 * methods.
 */
#pragma once
#include "math/generators/BaseGeometryEquationGenerator.h"

// *4 Sided Shapes*: correct candies have that many sides, wrong ones another
// count (a circle has none).
class GeometryNSidedShapesEquationGenerator : public BaseGeometryEquationGenerator {
public:
    static GeometryNSidedShapesEquationGenerator* create();

    bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    // Falls back to the asked answer when no drawn shape matches.
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    // Returns null when the draws give no shape with another count, so callers have to check.
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
