#pragma once
// Skill-type records of the fraction, decimal and geometry classes whose
// skill lives in memory, a fixture with the shipped shape sheets loaded, and
// exact reading of what a candy shows.
#include <string>
#include <vector>

#include "support/EngineFixture.h"

class Answer;
class SkillTypeModel;

struct FractionColumns {
    int entityId = 1;
    float maxAnswer = 1;
    float minAnswer = 0;
    float maxWrongAnswer = 1;
    float minWrongAnswer = 0;
    int maxNum1 = 5;
    int minNum1 = 1;
    int maxDenominator = 8;
    int minDenominator = 2;
    int minMultiplier = 1;
    int maxMultiplier = 1;
    int isVisual = 0;
    std::string subType;
};

// A record of one of the fraction-family discriminators.
SkillTypeModel* makeFractionSkillType(const std::string& discriminator, const FractionColumns& columns,
                                      int percentageCorrect = 40);
// A SkillTypeGeometryModel of the sub-type (minNum1..maxNum1 for the part counts).
SkillTypeModel* makeGeometrySkillType(const std::string& subType, int isVisual = 1, int minNum1 = 0,
                                      int maxNum1 = 0, int entityId = 1, int percentageCorrect = 40);

// The engine with the shipped asset folder searched and the geometry and
// fraction sheets loaded, as the application preloads them.
// Log lines are collected from the desktop Java logger.
class ShapeSheetsFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    bool logged(const std::string& fragment) const;
    void clearLog() { logLines_.clear(); }

    std::vector<std::string> logLines_;

private:
    std::string writable_;
    std::string previousWritable_;
};

// A ratio in lowest terms with a positive denominator (0/1 for zero).
struct Ratio {
    long long n = 0;
    long long d = 1;
    static Ratio of(long long n, long long d);
    bool operator==(const Ratio& o) const { return n == o.n && d == o.d; }
    bool operator!=(const Ratio& o) const { return !(*this == o); }
    bool operator<(const Ratio& o) const { return n * o.d < o.n * d; }
    bool operator>(const Ratio& o) const { return o < *this; }
    Ratio operator+(const Ratio& o) const { return of(n * o.d + o.n * d, d * o.d); }
    std::string text() const { return std::to_string(n) + "/" + std::to_string(d); }
};

// What a child reads on a candy or in a prompt, worked out exactly: a
// stacked fraction "a\n―\nb" (its numerator and denominator are returned
// too), a sum of two of them joined by '+', or a decimal "0.25".
struct Reading {
    bool ok = false;
    Ratio value;
    long long shownNumerator = 0;
    long long shownDenominator = 0;
    bool isSum = false;
    Ratio left;
    Ratio right;
    long long leftDenominator = 0;
    long long rightDenominator = 0;
};
Reading readFraction(const std::string& text);
Reading readSum(const std::string& text);
Reading readDecimal(const std::string& text);
// The reading of any of the three forms.
Reading readShown(const std::string& text);
