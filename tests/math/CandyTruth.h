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
bool within(long v, long lo, long hi);
