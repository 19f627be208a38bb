/*
 * Supplies the shared steps of the shape exercises: drawing a shape from a catalogue, refusing a
 * repeat of the previous play, filling in localised texts and wrapping a shape as an answer or a
 * candy. An exercise would draw with drawFrom, test the key with isRefused, build the board's
 * answer with chosenAnswer, and pass each candyAnswer through shapeEquation. Apart from
 * shapeEquation, these helpers are static and keep no state between calls.
 */
#include "math/generators/BaseGeometryEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/BaseShapeDetail.h"
#include "math/shapes/ShapeAttribute.h"

RefArray* BaseGeometryEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

BoxedString* BaseGeometryEquationGenerator::getSkillTypeClass() { return BoxedString::create("SkillTypeGeometryModel"); }

bool BaseGeometryEquationGenerator::shouldIgnoreRepetitionLimit(SkillTypeModel*) { return true; }

SkillTypeGeometryModel* BaseGeometryEquationGenerator::geometryRecordOf(SkillTypeModel* skillType) {
    return dynamic_cast<SkillTypeGeometryModel*>(skillType);
}

BoxedString* BaseGeometryEquationGenerator::localizedFormat(const std::string& key,
                                                            const std::vector<std::string>& texts) {
    // Without a translation the key itself serves as the pattern, so the text is still readable
    // and its placeholders are still filled.
    BoxedString* localized = NSLocalizedString2(key);
    const std::string pattern = localized ? localized->text() : key;
    std::string result;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char conversion = pattern[i + 1];
            if (conversion == '%') {
                result += '%';
                ++i;
                continue;
            }
            // In "All %ss" with the text "Square", the first s is consumed as the conversion and
            // the second is copied, giving "All Squares". Once the texts run out, the placeholder
            // falls through to the copy below and stays visible, so no index goes past the end.
            if ((conversion == 's' || conversion == 'd' || conversion == 'c') && next < texts.size()) {
                result += texts[next++];
                ++i;
                continue;
            }
        }
        result += pattern[i];
    }
    return BoxedString::create(result);
}

BaseShapeDetail* BaseGeometryEquationGenerator::drawFrom(RefArray* catalogue) {
    // The empty check must precede the draw, because an empty catalogue would ask for a number
    // from 0 to -1. An entry that is not a shape also yields null through the cast.
    if (catalogue == nullptr || catalogue->empty()) return nullptr;
    const int index = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, static_cast<int>(catalogue->count()) - 1);
    return dynamic_cast<BaseShapeDetail*>(catalogue->at(static_cast<std::size_t>(index)));
}

bool BaseGeometryEquationGenerator::isRefused(BoxedString* reference, const std::string& key) {
    // The match is by substring, so the key "Square" is found in a text containing "Squares". The
    // empty key is ruled out first because find reports an empty string as present in every text,
    // which would refuse each shape.
    if (reference == nullptr || key.empty() || reference->text().find(key) == std::string::npos) {
        return false;
    }
    CLSLOG("########Not choosing an answer that was chosen previously!");
    return true;
}

// Unlike a candy, the board's answer also carries the skill type and both texts. The skill type is
// set to null when the record is not a geometry one.
GeometryAnswer* BaseGeometryEquationGenerator::chosenAnswer(SkillTypeModel* skillType, BaseShapeDetail* shape,
                                                            BoxedString* description, BoxedString* errorDescription,
                                                            bool rotated, ShapeAttribute* colour) {
    GeometryAnswer* answer = GeometryAnswer::create(shape);
    answer->setSkillType(geometryRecordOf(skillType));
    answer->setDescription(description);
    answer->setErrorDescription(errorDescription);
    answer->setRotated(rotated);
    answer->setAttribute(colour);
    return answer;
}

GeometryAnswer* BaseGeometryEquationGenerator::candyAnswer(BaseShapeDetail* shape, bool rotated,
                                                           ShapeAttribute* colour) {
    GeometryAnswer* answer = GeometryAnswer::create(shape);
    answer->setRotated(rotated);
    answer->setAttribute(colour);
    return answer;
}

// Passing a null candy through as null lets callers chain this onto a failed search. Both numbers
// are 0 because the shape answer, not an operand, holds what the candy shows.
Equation* BaseGeometryEquationGenerator::shapeEquation(SkillTypeModel* skillType, Answer* chosen, Answer* candy,
                                                       bool isCorrect) {
    if (candy == nullptr) return nullptr;
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, chosen, candy, 0, 0, BoxedString::create(), 'g', false, isCorrect);
}

BaseShapeDetail* BaseGeometryEquationGenerator::shapeOf(Answer* answer) {
    auto* geometry = dynamic_cast<GeometryAnswer*>(answer);
    return geometry ? geometry->getShapeDetail() : nullptr;
}

// An attribute of another type is treated as no colour, so its string value cannot be mistaken for
// a colour word.
std::string BaseGeometryEquationGenerator::colourOf(Answer* answer) {
    auto* geometry = dynamic_cast<GeometryAnswer*>(answer);
    ShapeAttribute* attribute = geometry ? geometry->getAttribute() : nullptr;
    if (attribute == nullptr || attribute->getType() != ShapeAttributeType::Color) return std::string();
    return attribute->getStringValue();
}

// The result has two entries even for an empty colour, so callers can index both or hand them to
// localizedFormat without shifting the texts that follow.
std::vector<std::string> BaseGeometryEquationGenerator::capitalised(const std::string& colour) {
    if (colour.empty()) return {std::string(), std::string()};
    char first = colour[0];
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
    return {std::string(1, first), colour.substr(1)};
}
