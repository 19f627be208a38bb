#pragma once
#include "math/generators/BaseGeometryEquationGenerator.h"

// *Open shapes* or *Closed shapes*: correct candies are outlines of that
// kind, wrong ones of the other.
class GeometryOpenCloseShapesEquationGenerator : public BaseGeometryEquationGenerator {
public:
    static GeometryOpenCloseShapesEquationGenerator* create();

    bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
