/*
 * Works out from the text of a candy whether it is true for the board's answer, and lists where
 * the equation's own data disagrees. candyProblems is the way in: it judges the four
 * number-property generators itself and hands other names to checkCandy, which reads the sum with
 * readText and then compares value, correctness, operation and operand ranges with the skill
 * record. Problems are collected, not thrown, so one candy can give several and an empty list
 * means none was found. Text that cannot be read ends the check at once, as the later steps need
 * its numbers.
 */
#include "CandyTruth.h"

#include <algorithm>
#include <regex>
#include <string>

#include "data/models/skilltypes/SkillTypeAdditionModel.h"
#include "data/models/skilltypes/SkillTypeAdditionWithMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeDivisionModel.h"
#include "data/models/skilltypes/SkillTypeMultiplicationModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionByMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "math/Equation.h"
#include "math/answers/Answer.h"

// Both ends count, and they may come in either order: within(5, 9, 1) is true.
bool within(long v, long lo, long hi) { return v >= std::min(lo, hi) && v <= std::max(lo, hi); }

namespace {

enum class Kind { Equality, InEquality, LessThan, GreaterThan };

// rfind with position 0 matches at the start of the name and nowhere else, so it works as a prefix
// test. A name with none of the three prefixes counts as an equality.
Kind kindOf(const std::string& generatorName) {
    if (generatorName.rfind("InEquality", 0) == 0) return Kind::InEquality;
    if (generatorName.rfind("LessThan", 0) == 0) return Kind::LessThan;
    if (generatorName.rfind("GreaterThan", 0) == 0) return Kind::GreaterThan;
    return Kind::Equality;
}

// The relation the correct candies of a kind have to the board's answer.
bool satisfies(Kind kind, long value, long answer) {
    switch (kind) {
        case Kind::Equality: return value == answer;
        case Kind::InEquality: return value != answer;
        case Kind::LessThan: return value < answer;
        case Kind::GreaterThan: return value > answer;
    }
    return false;
}

struct Reading {
    long a = 0;
    long b = 0;
    // Holds '+', '-', '*' or '/', whatever sign the text used, so callers compare one plain
    // character.
    char op = 0;
    long value = 0;
};

// Reads the candy's text as a child would and works it out.
bool readText(const std::string& text, Reading* out, std::string* problem) {
    // The whole text must match, without spaces or minus signs. The division sign is written as
    // its two UTF-8 bytes and stands in an alternation, because a character class would match just
    // one of those bytes. Being static, the expression is compiled once.
    static const std::regex form("^([0-9]+)(\\+|-|x|\xC3\xB7)([0-9]+)$");
    std::smatch m;
    if (!std::regex_match(text, m, form)) {
        *problem = "unreadable text \"" + text + "\"";
        return false;
    }
    // The operands are stored before they are judged, so after a false result out may be partly
    // filled and must not be used.
    out->a = std::stol(m[1]);
    out->b = std::stol(m[3]);
    const std::string sign = m[2];
    if (sign == "+") {
        out->op = '+';
        out->value = out->a + out->b;
    } else if (sign == "-") {
        out->op = '-';
        // An equal pair passes: 7-7 gives 0.
        if (out->b > out->a) {
            *problem = "negative difference";
            return false;
        }
        out->value = out->a - out->b;
    } else if (sign == "x") {
        out->op = '*';
        out->value = out->a * out->b;
    } else {
        out->op = '/';
        // The zero test comes first because a remainder by 0 is undefined. 12 by 4 gives 3, while
        // 12 by 5 leaves 2 and is refused.
        if (out->b == 0 || out->a % out->b != 0) {
            *problem = "division that does not come out even";
            return false;
        }
        out->value = out->a / out->b;
    }
    return true;
}

std::string digitsOf(long n) { return std::to_string(n); }

// Some column of the written sum reaches ten.
bool sumCarries(long a, long b) {
    // Columns are added from the right, with 0 for a missing digit: in 27 + 15 the units give 12,
    // a carry. No carry is passed along, because the first one must start in a column that reaches
    // ten by itself.
    const std::string x = digitsOf(a), y = digitsOf(b);
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int dx = i < x.size() ? x[x.size() - 1 - i] - '0' : 0;
        const int dy = i < y.size() ? y[y.size() - 1 - i] - '0' : 0;
        if (dx + dy >= 10) return true;
    }
    return false;
}

// Some column of the written difference needs a borrow.
bool differenceBorrows(long a, long b) {
    // In 42 - 17 the units 2 and 7 need a borrow. Columns beyond the digits of b take nothing
    // away, so they are not visited. The caller has already made sure that a is not smaller than
    // b.
    const std::string x = digitsOf(a), y = digitsOf(b);
    for (std::size_t i = 0; i < y.size(); ++i) {
        const int dx = i < x.size() ? x[x.size() - 1 - i] - '0' : 0;
        const int dy = y[y.size() - 1 - i] - '0';
        if (dx < dy) return true;
    }
    return false;
}

// A missing value counts as 0, and a fraction is cut off: 9.9 becomes 9.
int cut(const BoxedFloat* value) { return value ? static_cast<int>(value->getValue()) : 0; }
int num(const BoxedInteger* value) { return value ? value->getValue() : 0; }


struct Failures {
    std::vector<std::string> problems;
    void note(const std::string&, const std::string& what) { problems.push_back(what); }
};

// The ranges the inequality value of an addition-family candy is drawn from.
bool inAdditionFamilyRange(SkillTypeModel* st, int type, long v, long b) {
    const int minW = cut(st->getMinWrongAnswer());
    const int maxW = cut(st->getMaxWrongAnswer());
    // The limits are moved so that at least one value stays possible. With an answer of 10 and a
    // lowest wrong answer of 3 the range is 3 to 9, and with a lowest wrong answer of 12 it
    // shrinks to 9 alone.
    if (type == 5) return within(v, std::min<long>(minW, b - 1), b - 1);
    // The mirror case above the answer: with an answer of 10 and a highest wrong answer of 8 the
    // one value allowed is 11.
    if (type == 6) return within(v, b + 1, std::max<long>(maxW, b + 1));
    return within(v, minW, maxW);
}

void checkCandy(const std::string& generatorName, Kind kind, Equation* e, long b, Failures* failures,
                const std::string& where) {
    std::string problem;
    Reading r;
    const std::string text = e->description()->text();
    if (!readText(text, &r, &problem)) {
        failures->note(where, problem);
        return;
    }
    const std::string shown = "\"" + text + "\" (answer " + std::to_string(b) + ")";
    if (r.value != e->intAnswer()) failures->note(where, shown + " carries the value " + std::to_string(e->intAnswer()));
    // A missing correct answer is noted like a different one, and the check goes on.
    if (e->getCorrectAnswer() == nullptr || e->getCorrectAnswer()->intValue() != b) {
        failures->note(where, shown + " has another correct answer");
    }
    const bool truthful = satisfies(kind, r.value, b);
    // The flag is tested in both directions: on a greater-than board for 10, 4+9 must be marked
    // correct and 4+3 must not.
    if (e->getIsCorrect() && !truthful) failures->note(where, shown + " is a correct candy that is not true");
    if (!e->getIsCorrect() && truthful) failures->note(where, shown + " is a wrong candy that is true");

    SkillTypeModel* st = e->getSkillType();
    // Cuts off the length of the common ending, so the name has to end with it:
    // "LessThanAdditionEquationGenerator" leaves "LessThanAddition".
    const std::string op = generatorName.substr(0, generatorName.size() - std::string("EquationGenerator").size());
    // Looks at the end of the shortened name, which keeps the kinds with a multiple out, since
    // they end in "MultipleOf". The size test stops the subtraction from wrapping around for short
    // names.
    const bool isAddition = op.size() >= 8 && op.compare(op.size() - 8, 8, "Addition") == 0;
    const bool isSubtraction = op.size() >= 11 && op.compare(op.size() - 11, 11, "Subtraction") == 0;
    const bool isAddMultiple = generatorName.find("AdditionWithMultipleOf") != std::string::npos;
    const bool isSubMultiple = generatorName.find("SubtractionByMultipleOf") != std::string::npos;
    const bool isMultiplication = generatorName.find("Multiplication") != std::string::npos;
    const bool isDivision = generatorName.find("Division") != std::string::npos;

    // Division is what remains when none of the other operations was found in the name.
    const char expectedOp = isAddition || isAddMultiple ? '+' : isSubtraction || isSubMultiple ? '-'
                            : isMultiplication           ? '*'
                                                         : '/';
    if (r.op != expectedOp) failures->note(where, shown + " has the wrong operation");

    if (isAddition) {
        auto* addition = dynamic_cast<SkillTypeAdditionModel*>(st);
        // A record of another type allows no carry, so the stricter rule applies.
        const bool carryAllowed = addition && num(addition->getIsWithCarry()) > 0;
        if (!carryAllowed && sumCarries(r.a, r.b)) failures->note(where, shown + " carries");
        // One zero is accepted, as in 0+5. Just 0+0 is noted.
        if (r.a < 1 && r.b < 1) failures->note(where, shown + " adds nothing");
    }
    if (isSubtraction) {
        auto* subtraction = dynamic_cast<SkillTypeSubtractionModel*>(st);
        const bool borrowAllowed = subtraction && num(subtraction->getIsWithBorrow()) > 0;
        if (!borrowAllowed && differenceBorrows(r.a, r.b)) failures->note(where, shown + " borrows");
        // The limit gives way when the difference itself is large: with a maxNum1 of 20 and a
        // difference of 25, 26 is still allowed, so that 26-1 can be shown.
        if (r.a > std::max<long>(num(st->getMaxNum1()), r.value + 1)) failures->note(where, shown + " minuend too big");
    }
    if (isAddMultiple) {
        auto* record = dynamic_cast<SkillTypeAdditionWithMultipleOfModel*>(st);
        if (record == nullptr) {
            failures->note(where, shown + " built from a record without a multiple");
        } else if (r.b % num(record->getNum2MultipleOf()) != 0) {
            failures->note(where, shown + " does not add a multiple");
        }
    }
    if (isSubMultiple) {
        auto* record = dynamic_cast<SkillTypeSubtractionByMultipleOfModel*>(st);
        if (record == nullptr) {
            failures->note(where, shown + " built from a record without a multiple");
        } else {
            // The multiple of the record has to be set and not zero, because the remainder is
            // taken by it.
            if (r.b % num(record->getNum2MultipleOf()) != 0) failures->note(where, shown + " does not take a multiple");
            // Here maxNum1 holds strictly, without the allowance that plain subtraction has for a
            // large difference.
            if (r.a > num(st->getMaxNum1())) failures->note(where, shown + " minuend above maxNum1");
        }
    }

    // Which builder made it: the value tells (the answer itself, or an
    // inequality of the type the kind asks for).
    int type = 0;
    // Type 5 stands for a value below the answer and type 6 for one above it. A wrong candy gets
    // the opposite type of a correct one, and the other two kinds keep 0.
    if (kind == Kind::LessThan) type = e->getIsCorrect() ? 5 : 6;
    if (kind == Kind::GreaterThan) type = e->getIsCorrect() ? 6 : 5;
    // On a less-than board for 10 the wrong candy 6+4 equals the answer and is held to the
    // equality rules, while 6+7 has to fit the range above it. A correct inequality candy is never
    // counted as equality built.
    const bool equalityBuilt = r.value == b && !(kind == Kind::InEquality && e->getIsCorrect());
    if (isMultiplication) {
        auto* record = dynamic_cast<SkillTypeMultiplicationModel*>(st);
        const int c = record ? num(record->getCorrectMultiplier()) : 0;
        if (equalityBuilt) {
            if (r.a != c) failures->note(where, shown + " is not of the table");
        } else {
            // The factor that would give the answer exactly: for 12 in the table of 3 it is 4. The
            // max keeps the division from being by 0 when the record gives no multiplier.
            const long q = b / std::max(c, 1);
            long lo = num(st->getMinNum1()), hi = num(st->getMaxNum1());
            // The comma keeps both assignments under the one condition. With 4 as the exact factor
            // and minNum1 at 2, the second factor may be 2 or 3.
            if (type == 5) lo = std::min<long>(lo, q - 1), hi = q - 1;
            if (type == 6) lo = q + 1, hi = std::max<long>(hi, q + 1);
            // The first factor is held to the wrong-answer range and the second to the operand
            // range. Negative limits are lifted to 0, since the text cannot show a negative
            // number.
            if (!within(r.a, cut(st->getMinWrongAnswer()), cut(st->getMaxWrongAnswer())) ||
                !within(r.b, std::max(lo, 0L), std::max(hi, 0L))) {
                failures->note(where, shown + " factors outside the ranges");
            }
        }
    } else if (isDivision) {
        auto* record = dynamic_cast<SkillTypeDivisionModel*>(st);
        const int c = record ? num(record->getCorrectDivisor()) : 0;
        if (equalityBuilt) {
            if (r.b != c) failures->note(where, shown + " does not divide by the skill's divisor");
        } else {
            long lo = num(st->getMinNum1()), hi = num(st->getMaxNum1());
            // The limits lie around the answer itself and not around a factor, because for a
            // division the quotient is what is compared with the answer: for 5, type 5 ends at 4.
            if (type == 5) lo = std::min<long>(lo, b - 1), hi = b - 1;
            if (type == 6) lo = b + 1, hi = std::max<long>(hi, b + 1);
            if (!within(r.b, cut(st->getMinWrongAnswer()), cut(st->getMaxWrongAnswer())) ||
                !within(r.value, std::max(lo, 0L), std::max(hi, 0L))) {
                failures->note(where, shown + " outside the ranges");
            }
        }
    } else if (!equalityBuilt && !inAdditionFamilyRange(st, type, r.value, b)) {
        failures->note(where, shown + " value outside the wrong range");
    }
}


bool isPrime(long n) {
    if (n < 2) return false;
    // Trying divisors up to the square root is enough, as a larger one would have a smaller
    // partner. The root itself must be included, or 49 would pass as prime.
    for (long d = 2; d * d <= n; ++d) {
        if (n % d == 0) return false;
    }
    return true;
}

// The lower limit is needed because isPrime is false for 0 and 1 as well.
bool isComposite(long n) { return n > 1 && !isPrime(n); }


enum class Prompt { MultiplesOf, FactorsOf, SelectAllPrimes, SelectAllComposite };

// Whether the number is one a child should eat for the prompt.
bool answersThePrompt(Prompt prompt, long value, long asked) {
    switch (prompt) {
        // Testing asked first avoids a remainder by 0. Zero counts as a multiple, since 0 % 5 is
        // 0.
        case Prompt::MultiplesOf: return asked > 0 && value % asked == 0;
        // The value must be at least 1 before it is used as a divisor. For 12, 4 answers the
        // prompt and 5 does not.
        case Prompt::FactorsOf: return value >= 1 && asked % value == 0;
        case Prompt::SelectAllPrimes: return isPrime(value);
        case Prompt::SelectAllComposite: return isComposite(value);
    }
    return false;
}


}  // namespace


// Writes to out just when the text was read in full, and drops the reason for a failure.
bool readWholeNumberCandy(const std::string& text, WholeNumberCandy* out) {
    Reading r;
    std::string problem;
    if (!readText(text, &r, &problem)) return false;
    *out = WholeNumberCandy{r.a, r.b, r.op, r.value};
    return true;
}

// Decides which set of checks a candy gets. A name that is not listed goes to the arithmetic
// checks, where a bare number such as "7" is unreadable.
bool isNumberPropertyGenerator(const std::string& generatorName) {
    return generatorName == "EqualityMultipleEquationGenerator" || generatorName == "EqualityFactorEquationGenerator" ||
           generatorName == "EqualityPrimeEquationGenerator" || generatorName == "InEqualityPrimeEquationGenerator";
}

std::vector<std::string> candyProblems(const std::string& generatorName, Equation* e, long answer) {
    Failures failures;
    if (!isNumberPropertyGenerator(generatorName)) {
        checkCandy(generatorName, kindOf(generatorName), e, answer, &failures, "");
        return failures.problems;
    }
    // The last branch stands for InEqualityPrimeEquationGenerator, the one name left after the
    // early return above.
    const Prompt prompt = generatorName == "EqualityMultipleEquationGenerator" ? Prompt::MultiplesOf
                          : generatorName == "EqualityFactorEquationGenerator" ? Prompt::FactorsOf
                          : generatorName == "EqualityPrimeEquationGenerator"  ? Prompt::SelectAllPrimes
                                                                               : Prompt::SelectAllComposite;
    const long asked = answer;
    auto note = [&](const std::string& what) { failures.problems.push_back(what); };
    const std::string text = e->description()->text();
    const std::string shown = "candy \"" + text + "\" for " + std::to_string(asked);
    // The empty text needs its own test, because a search for a non-digit finds nothing in it.
    // Returning here also keeps stol from throwing on text that is not a number.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        note(shown + " is not a number");
        return failures.problems;
    }
    const long value = std::stol(text);
    if (value != e->intAnswer()) note(shown + " carries another value");
    // A candy that shows a single number carries -1 as its second operand.
    if (e->getNum2() != -1) note(shown + " has a second operand");
    if (e->getCorrectAnswer() == nullptr || e->getCorrectAnswer()->intValue() != asked) {
        note(shown + " has another correct answer");
    }
    const bool truthful = answersThePrompt(prompt, value, asked);
    if (e->getIsCorrect() && !truthful) note(shown + " is a correct candy that is not true");
    if (!e->getIsCorrect() && truthful) note(shown + " is a wrong candy that is true");
    const bool propertyBoard = prompt == Prompt::SelectAllPrimes || prompt == Prompt::SelectAllComposite;
    // Neither 0 nor 1 is prime or composite: never a candy to eat.
    if (propertyBoard && e->getIsCorrect() && value <= 1) note(shown + " offers 0 or 1 as the property");
    SkillTypeModel* st = e->getSkillType();
    const long minA = cut(st->getMinAnswer());
    const long maxA = cut(st->getMaxAnswer());
    // Lifted to 0 because a text of digits alone cannot be negative.
    const long minW = std::max(0, cut(st->getMinWrongAnswer()));
    const long maxW = cut(st->getMaxWrongAnswer());
    if (propertyBoard) {
        // The range depends on whether the number should be a prime, not on whether it is correct.
        // Primes are held to the answer range and other numbers to the wrong range, so on the
        // composite board the correct candies use the wrong range.
        const bool primeShown = prompt == Prompt::SelectAllPrimes ? e->getIsCorrect() : !e->getIsCorrect();
        if (primeShown ? !within(value, minA, maxA) : !within(value, minW, maxW)) note(shown + " outside its range");
    }
    // Correct factors need no range test, since they divide the asked number and so cannot exceed
    // it when it is positive.
    if (prompt == Prompt::FactorsOf && !e->getIsCorrect() && !within(value, minW, maxW)) {
        note(shown + " outside the wrong range");
    }
    // The asked number itself may always appear: with 12 asked and a highest answer of 10, 12
    // passes and 24 is noted.
    if (prompt == Prompt::MultiplesOf && e->getIsCorrect() && value > std::max<long>(maxA, asked)) {
        note(shown + " above the answer range");
    }
    return failures.problems;
}
