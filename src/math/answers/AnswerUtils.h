#pragma once

class Answer;

// Tests of an answer's kind by its exact class name; false for null.
class AnswerUtils {
public:
    static bool isIntegral(const Answer* answer);
    static bool isFloating(const Answer* answer);
    static bool isFraction(const Answer* answer);
    static bool isWholeFraction(const Answer* answer);
    static bool isDecimal(const Answer* answer);
    static bool isFractionAddition(const Answer* answer);
    static bool isGeometry(const Answer* answer);
};
