#pragma once
#include "math/generators/BaseGeometryEquationGenerator.h"

// *Shapes with 4 equal parts*: correct candies are whole shapes cut into that
// many equal parts, wrong ones into another number (never 7).
class GeometryPartitionShapeIntoEqualPartsEquationGenerator : public BaseGeometryEquationGenerator {
public:
    static GeometryPartitionShapeIntoEqualPartsEquationGenerator* create();

    bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;

    // The fraction shapes a picture may be drawn from.
    RefArray* getIncludedShapes(SkillTypeModel* skillType);
};
