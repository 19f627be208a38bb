/*
 * Runs a table of board kinds through one parameterised test and judges the candies by rules kept
 * apart from the generators. For each seeded board the test chooses an answer, reads its prompt,
 * generates a full set of equations and hands them one by one to problemsOf, which picks its rules
 * by the case's subType. That method returns readable complaints instead of asserting, so the test
 * can add the board and candy to each and report them together. Small lookup tables supply the
 * side counts and group names, which lets the catalogue itself be checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FractionGeometryRecords.h"
#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/SpriteFrameCache.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryAnswer.h"
#include "math/generators/Geometry2D3DShapesEquationGenerator.h"
#include "math/generators/GeometryDefiningAndNonDefiningAttributeEquationGenerator.h"
#include "math/generators/GeometryEqualSidesShapesEquationGenerator.h"
#include "math/generators/GeometryNSidedShapesEquationGenerator.h"
#include "math/generators/GeometryNamedShapesEquationGenerator.h"
#include "math/generators/GeometryNonDefiningAttributeEquationGenerator.h"
#include "math/generators/GeometryOpenCloseShapesEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualPartsEquationGenerator.h"
#include "math/generators/GeometrySymmetryEquationGenerator.h"
#include "math/shapes/FractionShapeDetail.h"
#include "math/shapes/ShapeAttribute.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/ThreeDimentionalShapeDetail.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

// Every candy of the geometry boards, over many seeded boards, against what
// the prompt asks (read from the prompt's own words) and the catalogue's own
// attributes of the shape the candy shows: kind, sides, equal sides,
// symmetry, open or closed, flat or solid, colour and equal parts.
namespace {

// What geometry itself says, written down here rather than asked of the code.
// A square is a rectangle (and a rhombus); nothing else is another named shape.
bool isA(const std::string& candy, const std::string& asked) {
    // The relation is one-way: isA("Square", "Rectangle") holds, isA("Rectangle", "Square")
    // doesn't. A square asked about as a "Diamond" gives false as well, so a squares candy on a
    // diamonds board is expected to be wrong.
    return candy == asked || (candy == "Square" && asked == "Rectangle");
}

// Circles get -1 and unknown names -99. Prompts are parsed from plain digits, so neither value can
// equal an asked number of sides.
int sidesOfName(const std::string& name) {
    static const std::map<std::string, int> sides = {{"Circle", -1}, {"Triangle", 3}, {"Diamond", 4},
                                                     {"Rectangle", 4}, {"Square", 4},  {"Quadrilateral", 4},
                                                     {"Pentagon", 5}, {"Hexagon", 6},  {"Star", 10}};
    auto found = sides.find(name);
    return found == sides.end() ? -99 : found->second;
}

// The groups of shapes whose sides are all equal, by their side count.
int sidesOfGroup(const std::string& group) {
    // The keys are plural because the prompt pattern for these groups keeps the final letter: "All
    // Rhombuses" yields "Rhombuses" and so 4.
    static const std::map<std::string, int> groups = {{"Equilateral Triangles", 3}, {"Rhombuses", 4},
                                                      {"Regular Pentagons", 5},     {"Regular Hexagons", 6},
                                                      {"Regular Stars", 10}};
    auto found = groups.find(group);
    return found == groups.end() ? -99 : found->second;
}

bool inCatalogue(RefArray* catalogue, BaseShapeDetail* shape) { return catalogue->contains(shape); }

// Bridges prompt words and picture names, turning "Blue" into "blue". An empty string or one that
// doesn't start with a capital from A to Z comes back unchanged.
std::string lowerFirst(const std::string& word) {
    std::string w = word;
    if (!w.empty() && w[0] >= 'A' && w[0] <= 'Z') w[0] = static_cast<char>(w[0] - 'A' + 'a');
    return w;
}

// One row of the test table. `subType` both configures the skill type and selects the branch in
// problemsOf, so a new value needs a branch there. The part limits stay 0 for boards that aren't
// about equal parts.
struct GeometryCase {
    std::string name;
    std::function<BaseEquationGenerator*()> create;
    std::string subType;
    int minParts = 0;
    int maxParts = 0;
};

// GoogleTest finds this function through the parameter's namespace and prints the case name with
// it. Without it, failures would show the struct as raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

// Wraps a generator's create in a lambda returning the base pointer, so that different classes fit
// the one `create` field. The object is made when the test calls it, not when the table is built.
#define GEN(Class) [] { return static_cast<BaseEquationGenerator*>(Class::create()); }

// Some generators appear twice with different subTypes, because the rotated or restricted variant
// has rules of its own. The numbers in the last rows are the smallest and largest part counts;
// both ranges are meant to be covered by the seeds, and the first one spans 7, which problemsOf
// rejects.
std::vector<GeometryCase> cases() {
    return {
        {"NamedShapes", GEN(GeometryNamedShapesEquationGenerator), "NAMED_SHAPES"},
        {"NamedShapesRotated", GEN(GeometryNamedShapesEquationGenerator), "NAMED_SHAPES_ROTATED"},
        {"NSidedShapes", GEN(GeometryNSidedShapesEquationGenerator), "N_SIDED_SHAPES"},
        {"NSidedShapesRotated", GEN(GeometryNSidedShapesEquationGenerator), "N_SIDED_SHAPES_ROTATED"},
        {"FlatAndSolid", GEN(Geometry2D3DShapesEquationGenerator), "2D_3D"},
        {"OpenAndClosed", GEN(GeometryOpenCloseShapesEquationGenerator), "O_C"},
        {"ColourAndKind", GEN(GeometryDefiningAndNonDefiningAttributeEquationGenerator), "DEF_NON_DEF_ATTR_ROTATED"},
        {"ColourOnly", GEN(GeometryNonDefiningAttributeEquationGenerator), "NON_DEF_ATTR_ROTATED"},
        {"NamedEqualSides", GEN(GeometryEqualSidesShapesEquationGenerator), "NAMED_EQUAL_SIDES"},
        {"CountedEqualSides", GEN(GeometryEqualSidesShapesEquationGenerator), "N_EQUAL_SIDES"},
        {"Symmetry", GEN(GeometrySymmetryEquationGenerator), "SYMMETRY"},
        {"EqualPartsOfAnyShape", GEN(GeometryPartitionShapeIntoEqualPartsEquationGenerator), "PART_SHAPE_N_EQUAL", 2, 8},
        {"EqualPartsOfRectanglesAndCircles", GEN(GeometryPartitionShapeIntoEqualPartsEquationGenerator),
         "PART_RECT_CIR_N_EQUAL", 2, 6},
    };
}

class GeometryCandyTruth : public ShapeSheetsFixture, public ::testing::WithParamInterface<GeometryCase> {
protected:
    // With 36 candies on each of 60 boards, a case covers 2160 equations.
    static constexpr int kBoards = 60;
    static constexpr int kCandies = 36;

    ShapeDetailBuilder* shapes() { return ShapeDetailBuilder::getSharedInstance(); }

    // The candy's picture must be a loaded frame of its own shape.
    std::string pictureProblem(Answer* candy) {
        // Both strings start empty and a null icon name stays empty, so a missing picture or an
        // answer of neither type fails the prefix test below and is reported instead of being
        // dereferenced.
        std::string icon;
        std::string prefix;
        if (auto* geometry = dynamic_cast<GeometryAnswer*>(candy)) {
            icon = geometry->getIconName() ? geometry->getIconName()->text() : "";
            prefix = geometry->getShapeDetail()->getPrefix();
        } else if (auto* fraction = dynamic_cast<FractionAnswer*>(candy)) {
            if (fraction->getShapeDetail() == nullptr) return "a part picture without a shape";
            icon = fraction->getIconName() ? fraction->getIconName()->text() : "";
            prefix = fraction->getShapeDetail()->getPrefix();
        }
        // The underscore belongs to the test: it makes the prefix match a whole word, so "square"
        // accepts "square_blue" but not a longer word that merely begins the same way.
        if (icon.rfind(prefix + "_", 0) != 0) return "icon " + icon + " of another shape";
        if (SpriteFrameCache::getInstance()->getSpriteFrameByName(icon + ".png") == nullptr)
            return "icon " + icon + " is not loaded";
        return "";
    }

    // Problems of one candy under the prompt; empty when it tells the truth.
    std::vector<std::string> problemsOf(const GeometryCase& c, const std::string& prompt, GeometryAnswer* board,
                                        FractionAnswer* partsBoard, Equation* candy) {
        // Most checks append and carry on, so one candy can yield several complaints. A prompt
        // that can't be parsed, or a missing shape or attribute, returns a single entry at once,
        // because the later checks depend on it.
        std::vector<std::string> problems;
        const bool correct = candy->getIsCorrect();
        // Compares pointers: the candy must refer to the very answer object chosen for this board,
        // not to an equal one. The caller passes the board in whichever of the two parameters
        // matches its type and null in the other.
        if (candy->getCorrectAnswer() != (board ? static_cast<Answer*>(board) : partsBoard))
            problems.push_back("another board answer");
        std::string picture = pictureProblem(candy->getAnswer());
        if (!picture.empty()) problems.push_back(picture);
        // The match keeps iterators into `prompt` instead of copying it. That works because
        // `prompt` refers to the caller's string, which outlives this call.
        std::smatch m;
        if (c.subType.rfind("PART_", 0) == 0) {
            auto* parts = dynamic_cast<FractionAnswer*>(candy->getAnswer());
            // Static, so the pattern is compiled once and not again for each of the many candies.
            static const std::regex form("^Shapes with ([0-9]+) equal parts$");
            if (!std::regex_match(prompt, m, form) || parts == nullptr) return {"unreadable \"" + prompt + "\""};
            const int k = std::stoi(m[1]);
            const int shown = parts->getRealNum2();
            if (parts->getRealNum1() != shown) problems.push_back("a part is not shaded whole");
            // Comparing the flag with the rule by != catches both kinds of lie. With k = 6, a
            // candy showing 6 parts but marked wrong is reported, and so is one showing 8 but
            // marked correct.
            if (correct != (shown == k)) problems.push_back(correct ? "correct with other parts" : "wrong with k parts");
            if (shown == 7 || k == 7) problems.push_back("seven parts");
            if (candy->getNum1() != shown || candy->getNum2() != shown) problems.push_back("operands differ");
            FractionShapeDetail* shape = parts->getShapeDetail();
            // A missing shape was already reported by pictureProblem, so it is just skipped here.
            if (shape) {
                const std::vector<int> avoided = shape->getPartsToAvoid();
                // A shape may be limited in two ways: by a highest part count and by single counts
                // to avoid below it. Breaking either one is a problem, even if the count fits the
                // prompt.
                if (shown > shape->getMaxParts() || std::count(avoided.begin(), avoided.end(), shown))
                    problems.push_back(shape->getName() + " cut into " + std::to_string(shown));
                if (c.subType == "PART_RECT_CIR_N_EQUAL" && shape->getName() != "Circle" &&
                    shape->getName() != "Square" && shape->getName() != "Rectangle")
                    problems.push_back("a " + shape->getName() + " on a rectangle-and-circle board");
            }
            return problems;
        }
        auto* shown = dynamic_cast<GeometryAnswer*>(candy->getAnswer());
        if (shown == nullptr || shown->getShapeDetail() == nullptr) return {"a candy without a shape"};
        if (candy->getOp() != 'g') problems.push_back("operator");
        BaseShapeDetail* shape = shown->getShapeDetail();
        // Null for a solid shape. That is normal in the flat-and-solid branch; the other branches
        // treat it as a failure or as a missing attribute.
        auto* flat = dynamic_cast<TwoDimentionalShapeDetail*>(shape);
        const std::string name = shape->getName();
        if (c.subType == "NAMED_SHAPES" || c.subType == "NAMED_SHAPES_ROTATED") {
            // The final "s" stays outside the group, so "All Squares" yields "Square", which can
            // be compared directly with a catalogue name.
            static const std::regex form("^All (.+)s$");
            if (!std::regex_match(prompt, m, form)) return {"unreadable \"" + prompt + "\""};
            if (!inCatalogue(shapes()->getTwoDimentionalShapes(), shape)) problems.push_back("not a named shape");
            if (correct != isA(name, m[1])) problems.push_back(correct ? "correct but not a " + std::string(m[1])
                                                                       : "wrong but a " + std::string(m[1]));
            // Works in both directions: the rotated subType demands rotation, and the plain one
            // forbids it.
            if (shown->getRotated() != (c.subType == "NAMED_SHAPES_ROTATED")) problems.push_back("rotation");
        } else if (c.subType == "N_SIDED_SHAPES" || c.subType == "N_SIDED_SHAPES_ROTATED") {
            static const std::regex form("^([0-9]+) Sided Shapes$");
            if (!std::regex_match(prompt, m, form) || flat == nullptr) return {"unreadable \"" + prompt + "\""};
            const int asked = std::stoi(m[1]);
            // A prompt built from the circle's -1 wouldn't match the digits-only pattern above;
            // this line catches the remaining case, "0 Sided Shapes".
            if (asked < 1) problems.push_back("a board of shapes without sides");
            // The catalogue's side count is checked separately, while the verdict below uses the
            // local table. A mistake in the catalogue therefore can't make a wrong candy look
            // right.
            if (flat->getSides() != sidesOfName(name)) problems.push_back("catalogue sides of " + name);
            if (correct != (sidesOfName(name) == asked)) problems.push_back(correct ? "correct with other sides"
                                                                                    : "wrong with those sides");
        } else if (c.subType == "2D_3D") {
            const bool askedSolid = prompt == "3D shapes";
            if (!askedSolid && prompt != "2D shapes" && prompt != "All Flat shapes") return {"unreadable " + prompt};
            // The class and the catalogue must agree before a shape counts as solid, and likewise
            // for flat. The two results then have to differ; both true or both false is a problem.
            const bool solid = dynamic_cast<ThreeDimentionalShapeDetail*>(shape) != nullptr &&
                               inCatalogue(shapes()->getThreeDimentionalShapes(), shape);
            const bool flatShape = flat != nullptr && inCatalogue(shapes()->getTwoDimentionalShapes(), shape);
            if (solid == flatShape) problems.push_back("neither flat nor solid");
            if (correct != (solid == askedSolid)) problems.push_back(correct ? "correct of the other kind"
                                                                              : "wrong of the asked kind");
        } else if (c.subType == "O_C") {
            const bool askedOpen = prompt == "Open shapes";
            if (!askedOpen && prompt != "Closed shapes") return {"unreadable " + prompt};
            ShapeAttribute* open = flat ? flat->getAttribute(ShapeAttributeType::Open) : nullptr;
            if (open == nullptr) return {"an outline without its open flag"};
            const std::string icon = shown->getIconName()->text();
            const bool drawnOpen = icon.find("_open") != std::string::npos;
            // First the picture is compared with the shape's open flag, then the flag with the
            // prompt. Together they tie what the player sees to what was asked.
            if (drawnOpen != open->getBoolValue()) problems.push_back("drawn " + icon);
            if (correct != (open->getBoolValue() == askedOpen)) problems.push_back(correct ? "correct of the other kind"
                                                                                          : "wrong of the asked kind");
        } else if (c.subType == "DEF_NON_DEF_ATTR_ROTATED" || c.subType == "NON_DEF_ATTR_ROTATED") {
            const bool withKind = c.subType == "DEF_NON_DEF_ATTR_ROTATED";
            // The two patterns overlap: "Blue Shapes" would also match this one, with "Shape" as
            // the kind. That is why the subType picks the pattern and not the prompt.
            static const std::regex kindForm("^([A-Z][a-z]+) (.+)s$");
            static const std::regex colourForm("^([A-Z][a-z]+) Shapes$");
            if (!std::regex_match(prompt, m, withKind ? kindForm : colourForm) || flat == nullptr)
                return {"unreadable \"" + prompt + "\""};
            const std::string askedColour = lowerFirst(m[1]);
            // The colour is taken from the picture, since that is what gets shown. "square_blue
            // copy" loses its ending, and the text after the first underscore, "blue", is the
            // colour.
            std::string icon = shown->getIconName()->text();
            const std::size_t variation = icon.find(" copy");
            if (variation != std::string::npos) icon = icon.substr(0, variation);
            const std::string colour = icon.substr(icon.find('_') + 1);
            if (!flat->hasColor(colour)) problems.push_back(name + " has no " + colour + " picture");
            // On a board with a kind, both halves must hold: for "Blue Rectangles" a blue square
            // fits, a red rectangle doesn't. On a colour-only board any shape of the asked colour
            // fits.
            const bool fits = colour == askedColour && (!withKind || isA(name, m[2]));
            if (correct != fits) problems.push_back(correct ? "correct but a " + colour + " " + name
                                                            : "wrong but a " + colour + " " + name);
            if (!shown->getRotated()) problems.push_back("not rotated");
        } else if (c.subType == "NAMED_EQUAL_SIDES" || c.subType == "N_EQUAL_SIDES") {
            // Keeps the whole rest of the prompt, plural included, as sidesOfGroup expects.
            static const std::regex named("^All (.+)$");
            static const std::regex counted("^([0-9]+) Equal Sides$");
            int askedSides = 0;
            if (c.subType == "N_EQUAL_SIDES" && std::regex_match(prompt, m, counted)) {
                askedSides = std::stoi(m[1]);
            } else if (c.subType == "NAMED_EQUAL_SIDES" && std::regex_match(prompt, m, named)) {
                askedSides = sidesOfGroup(m[1]);
            } else {
                return {"unreadable \"" + prompt + "\""};
            }
            ShapeAttribute* equal = flat ? flat->getAttribute(ShapeAttributeType::EqualSides) : nullptr;
            const bool allEqual = equal != nullptr && equal->getBoolValue();
            // The expected answer, worked out without the catalogue's flag: members of the flat
            // catalogue have equal sides except the circle, which has none to compare, and the
            // rectangle. A shape from outside that catalogue counts as not regular, and the flag
            // must agree.
            const bool regular = inCatalogue(shapes()->getTwoDimentionalShapes(), shape) && name != "Circle" &&
                                 name != "Rectangle";
            if (allEqual != regular) problems.push_back("equal sides of " + name);
            // Diamond and Square both have 4 in the table, so both fit "All Rhombuses" and "4
            // Equal Sides".
            const bool fits = regular && sidesOfName(name) == askedSides;
            if (correct != fits) problems.push_back(correct ? "correct but " + name : "wrong but " + name);
        } else if (c.subType == "SYMMETRY") {
            // Each kind has two wordings, and "Can be folded in half" means the same as
            // symmetrical.
            const bool askedSymmetrical = prompt == "All Symmetrical" || prompt == "Can be folded in half";
            if (!askedSymmetrical && prompt != "All Asymmetrical" && prompt != "Cannot be folded in half")
                return {"unreadable " + prompt};
            ShapeAttribute* symmetry = flat ? flat->getAttribute(ShapeAttributeType::Symmetrical) : nullptr;
            if (symmetry == nullptr) return {"a figure without its symmetry"};
            if ((name == "Symmetrical") != symmetry->getBoolValue()) problems.push_back("catalogue symmetry");
            if (correct != (symmetry->getBoolValue() == askedSymmetrical)) problems.push_back("symmetry of " + name);
            // The full name must match: one of the two kinds, a number from 1 to 8, and at most
            // one " copy" ending.
            static const std::regex pictureForm("^(a?symmetrical)_[1-8]( copy)?$");
            if (!std::regex_match(shown->getIconName()->text(), pictureForm)) problems.push_back("picture");
        }
        return problems;
    }
};

TEST_P(GeometryCandyTruth, EveryCandyTellsTheTruth) {
    const GeometryCase& c = GetParam();
    int correct = 0;
    int wrong = 0;
    std::vector<std::string> failures;
    for (int board = 0; board < kBoards; ++board) {
        // The seed covers choosing the board as well as filling it, so the board number in a
        // failure message is enough to repeat it: board 7 uses seed 507.
        SeededRandom seed(500u + static_cast<unsigned>(board));
        SkillTypeModel* skillType = makeGeometrySkillType(c.subType, 1, c.minParts, c.maxParts);
        RefPtr<BaseEquationGenerator> generator(c.create());
        TopicResultSubTypeModel* topic = makeTopic(1);
        ASSERT_TRUE(generator->canGenerateForAndResultSubType(skillType, topic->getResultSubType()));
        Answer* chosen =
            generator->chooseAnswerWithLastSessionAnswerAndResultSubType(skillType, nullptr, topic->getResultSubType());
        ASSERT_NE(chosen, nullptr) << "board " << board;
        // One of these two is set, depending on the case, and problemsOf receives both. The
        // trailing underscore keeps the name apart from the loop counter.
        auto* board_ = dynamic_cast<GeometryAnswer*>(chosen);
        auto* parts = dynamic_cast<FractionAnswer*>(chosen);
        const std::string prompt = chosen->getPromptPrefixFor(BoxedString::create("Equal To"));
        if (board_ != nullptr) {
            EXPECT_EQ(static_cast<SkillTypeModel*>(board_->getSkillType()), skillType);
            ASSERT_NE(board_->getErrorDescription(), nullptr);
        }
        EquationGeneratorResponse* response =
            generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                skillType, topic, chosen, nullptr, kCandies, false);
        ASSERT_EQ(response->getEquations()->count(), static_cast<std::size_t>(kCandies));
        for (RefCounted* entry : *response->getEquations()) {
            auto* candy = static_cast<Equation*>(entry);
            // Equations with this operator are left out of the judging and of both totals,
            // although they do count towards the 36 checked above.
            if (candy->getOp() == 'i') continue;
            candy->getIsCorrect() ? ++correct : ++wrong;
            for (const std::string& problem : problemsOf(c, prompt, board_, parts, candy)) {
                // Keeps the report short by storing the first ten complaints. Later ones are
                // dropped, but the list is then no longer empty, so the test still fails.
                if (failures.size() < 10) {
                    failures.push_back("board " + std::to_string(board) + " \"" + prompt + "\", candy " +
                                       candy->description()->text() + ": " + problem);
                }
            }
        }
        // Runs once the board's answers and candies have been used for the last time. What is kept
        // from the iteration is counters and copied strings, with no pointers to those objects.
        drainPool();
    }
    std::ostringstream all;
    for (const std::string& f : failures) all << f << "\n";
    EXPECT_TRUE(failures.empty()) << all.str();
    // Guards against passing without judging much: each total must exceed 600 across the 60
    // boards, so a case that yields almost nothing but wrong candies fails here.
    EXPECT_GT(correct, kBoards * 10);
    EXPECT_GT(wrong, kBoards * 10);
}

// Uses the case name as the test's suffix in place of a number. GoogleTest requires such names to
// be unique and made of letters, digits and underscores, so a name with a space or hyphen can't be
// used in the table.
INSTANTIATE_TEST_SUITE_P(ShapeBoards, GeometryCandyTruth, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

}  // namespace
