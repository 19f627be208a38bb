#pragma once
#include <string>
#include <vector>

#include "math/BaseEquationGenerator.h"

class BaseShapeDetail;
class GeometryAnswer;
class ShapeAttribute;
class SkillTypeGeometryModel;

// The shape exercises. The board's answer is a GeometryAnswer carrying the
// prompt (*All Squares*) and the explanation shown beside an eaten wrong
// candy (*is not a Square*); every candy is an equation (operator 'g') whose
// answer is the shape it shows. Each generator serves the sub-type codes of
// its exercise. Repeated candies are allowed: a board of squares is fine.
class BaseGeometryEquationGenerator : public BaseEquationGenerator {
public:
    // Draws of a search that has no budget of its own in the exercise.
    static constexpr int kMaxDraws = 100;
    // Draws of a correct candy before the board's own shape stands in.
    static constexpr int kCorrectDraws = 10;

    RefArray* getResultSubTypes() override;
    BoxedString* getSkillTypeClass() override;
    bool shouldIgnoreRepetitionLimit(SkillTypeModel* skillType) override;

    static SkillTypeGeometryModel* geometryRecordOf(SkillTypeModel* skillType);
    // A localised pattern ("All %ss") filled with the texts in order; each
    // %s, %d or %c takes the next text, %% is a percent sign and anything
    // else stays as written (the pattern comes from a language file).
    static BoxedString* localizedFormat(const std::string& key, const std::vector<std::string>& texts);

protected:
    // A uniformly drawn entry of a catalogue; null for an empty one.
    static BaseShapeDetail* drawFrom(RefArray* catalogue);
    // Whether the previous play's text names this key (logged when it does).
    static bool isRefused(BoxedString* reference, const std::string& key);
    // The board's answer for a shape.
    static GeometryAnswer* chosenAnswer(SkillTypeModel* skillType, BaseShapeDetail* shape,
                                        BoxedString* description, BoxedString* errorDescription, bool rotated,
                                        ShapeAttribute* colour = nullptr);
    static GeometryAnswer* candyAnswer(BaseShapeDetail* shape, bool rotated, ShapeAttribute* colour = nullptr);
    Equation* shapeEquation(SkillTypeModel* skillType, Answer* chosen, Answer* candy, bool isCorrect);
    static BaseShapeDetail* shapeOf(Answer* answer);
    // The colour word of an answer's colour attribute; empty without one.
    static std::string colourOf(Answer* answer);
    // "blue" -> "B", "lue": the first letter upper-cased (a to z only) and the rest.
    static std::vector<std::string> capitalised(const std::string& colour);
};
