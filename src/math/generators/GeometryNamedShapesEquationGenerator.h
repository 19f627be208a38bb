#pragma once
#include "math/generators/BaseGeometryEquationGenerator.h"

// *All Squares*: correct candies are shapes of that kind (a square is a
// rectangle too), wrong ones are not.
class GeometryNamedShapesEquationGenerator : public BaseGeometryEquationGenerator {
public:
    static GeometryNamedShapesEquationGenerator* create();

    bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
