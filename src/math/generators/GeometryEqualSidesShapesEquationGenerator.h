#pragma once
#include "math/generators/BaseGeometryEquationGenerator.h"

// *4 Equal Sides* or *All Rhombuses*: correct candies have all sides equal
// and the board shape's side count; wrong ones lack equal sides or have
// another count.
class GeometryEqualSidesShapesEquationGenerator : public BaseGeometryEquationGenerator {
public:
    static GeometryEqualSidesShapesEquationGenerator* create();

    bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
