#pragma once
#include <string>
#include <vector>

class Equation;

// What is wrong with a candy as a child would read it, worked out from its
// text by plain arithmetic (not through the generators' own helpers): its
// value against the board's answer and the generator's prompt, carrying and
// borrowing, and the skill type's ranges. Empty when the candy tells the truth.
std::vector<std::string> candyProblems(const std::string& generatorName, Equation* candy, long answer);

bool isNumberPropertyGenerator(const std::string& generatorName);

// A whole-number candy as a child reads it ("12+7", "9-3", "4x3", "12÷3"):
// its operands, its operator ('+', '-', '*' or '/') and its value. False for
// any other text, a negative difference or an uneven division.
struct WholeNumberCandy {
    long a = 0;
    long b = 0;
    char op = 0;
    long value = 0;
};
bool readWholeNumberCandy(const std::string& text, WholeNumberCandy* out);
bool within(long v, long lo, long hi);
