/*
 * Chooses the consumable class for a board cell from the type name and the kind of answer its
 * equation has, then initialises it. Calls without a type are forwarded as plain candy. Whole,
 * floating, decimal and missing answers go on to buildConsumableWithTypeAndIndex, which tells
 * power items from candies, while fractions and geometry get their own classes directly. Callers
 * must be ready for null.
 */
#include "characters/consumables/ConsumableBuilder.h"

#include "app/CLSLOG.h"
#include "characters/consumables/Candy.h"
#include "characters/consumables/FireDoubleConsumable.h"
#include "characters/consumables/FractionConsumable.h"
#include "characters/consumables/GeometryConsumable.h"
#include "characters/consumables/HealthConsumable.h"
#include "engine/BoxedString.h"
#include "math/Equation.h"
#include "math/answers/Answer.h"
#include "math/answers/AnswerUtils.h"
#include "ui/FontUtil.h"

ConsumableBuilder* ConsumableBuilder::getSharedInstance() {
    // The static local runs the lambda on the first call only; the builder is then kept for the
    // rest of the run.
    static ConsumableBuilder* instance = [] {
        auto* builder = new ConsumableBuilder();
        builder->init();
        return builder;
    }();
    return instance;
}

bool ConsumableBuilder::init() { return true; }

BaseConsumable* ConsumableBuilder::buildConsumableWithTypeAndIndex(BoxedString* type, int tag, Equation* equation,
                                                                   BoxedString* identifier, const PointF& position,
                                                                   int index) {
    // A null type is read as an empty name, so the comparisons below need no null check of their
    // own.
    const std::string name = type != nullptr ? type->text() : std::string();
    BoxedString* font = FontUtil::numberFont();
    const int size = FontUtil::candyFontSize();
    BaseConsumable* power = nullptr;
    // At most one of the two names matches; with any other name power stays null and the code goes
    // on to a plain candy.
    if (name == kFireDoubleType) power = FireDoubleConsumable::create();
    if (name == kHealthType) power = HealthConsumable::create();
    if (power != nullptr) {
        // This initialiser takes no index, so the caller's index has no effect on power items.
        return power->initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTag(equation, font, size, position,
                                                                                     identifier, tag);
    }
    Candy* candy = Candy::create();
    if (candy == nullptr) return nullptr;
    // The index picks the candy's picture; -1 lets the candy take the next kind of the shared
    // cycle.
    return candy->initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTagAndIndex(equation, font, size,
                                                                                         position, identifier, tag,
                                                                                         index);
}

BaseConsumable* ConsumableBuilder::buildConsumableWithEquationAndIndex(int tag, Equation* equation,
                                                                       BoxedString* identifier,
                                                                       const PointF& position, int index) {
    return buildConsumableWithEquationAndIndex(BoxedString::create(kCandyType), tag, equation, identifier, position,
                                               index);
}

BaseConsumable* ConsumableBuilder::buildConsumableWithEquationAndIndex(BoxedString* type, int tag, Equation* equation,
                                                                       BoxedString* identifier,
                                                                       const PointF& position, int index) {
    // An equation that is null or has no answer ends up in the branch below and is built by type
    // alone.
    Answer* answer = equation != nullptr ? equation->getAnswer() : nullptr;
    // The null test has to come first, as it keeps the AnswerUtils checks from being called
    // without an answer.
    if (answer == nullptr || AnswerUtils::isIntegral(answer) || AnswerUtils::isFloating(answer) ||
        AnswerUtils::isDecimal(answer)) {
        return buildConsumableWithTypeAndIndex(type, tag, equation, identifier, position, index);
    }
    // From here the answer alone decides: type and index are not used, so even a power type with a
    // fraction answer yields a FractionConsumable.
    if (AnswerUtils::isFraction(answer) || AnswerUtils::isWholeFraction(answer) ||
        AnswerUtils::isFractionAddition(answer)) {
        FractionConsumable* candy = FractionConsumable::create();
        if (candy == nullptr) return nullptr;
        return candy->initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTag(
            equation, FontUtil::numberFont(), FontUtil::candyFontSize(), position, identifier, tag);
    }
    if (AnswerUtils::isGeometry(answer)) {
        // Takes no font or size, unlike the other kinds; only equation, place, cell and tag are
        // handed over.
        GeometryConsumable* candy = GeometryConsumable::create();
        return candy != nullptr ? candy->initWithEquation(equation, position, identifier, tag) : nullptr;
    }
    // An answer of any other class builds nothing: its class name is logged and the caller gets
    // null.
    CLSLOG("ConsumableBuilder: no consumable for the answer %s", answer->className().c_str());
    return nullptr;
}
