#pragma once
#include "math/generators/BaseGeometryEquationGenerator.h"

// *3D shapes* or *2D shapes*: correct candies are solids or flat shapes as
// asked, wrong ones of the other kind.
class Geometry2D3DShapesEquationGenerator : public BaseGeometryEquationGenerator {
public:
    static Geometry2D3DShapesEquationGenerator* create();

    bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
