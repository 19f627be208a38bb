/*
 * Checks how an equation is written into the plain record of a grid cell, and how single cells and
 * whole grids are put back to their defaults. Each test starts from a cell with non-default
 * values, runs the mapper on it and looks at what was overwritten and what was kept. The place of
 * a cell, its i, j and tag, survives both a reset and a mapping. Equations take their skill from a
 * skill type found through the shared facade.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/FoundationTestFixture.h"
#include "board/records/GridEquationMapper.h"
#include "data/FacadeFactory.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/models/SkillModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "math/Equation.h"
#include "math/answers/IntegralAnswer.h"

// Grid cells of equations of the shipped skill types.
class GridEquationMapperTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        openLearnerStore();
    }
    // A cell whose every field is away from the defaults.
    static GridCellInfo usedCell() {
        GridCellInfo cell;
        cell.num1 = 3;
        cell.num2 = 4;
        cell.i = 2;
        cell.j = 5;
        cell.tag = -8888;
        cell.op = '+';
        cell.candyIndex = 6;
        std::strcpy(cell.skillCode, "ADD_10");
        cell.skillTypeSequence = 9;
        cell.correctAnswer = 7;
        cell.answer = 7;
        cell.isCorrect = true;
        return cell;
    }
    // Says nothing about the skill code, because its fate differs: a reset keeps it, while mapping
    // a null equation empties it.
    static void expectDefaults(const GridCellInfo& cell) {
        EXPECT_EQ(cell.num1, -1);
        EXPECT_EQ(cell.num2, -1);
        EXPECT_EQ(cell.op, 'Z');
        EXPECT_EQ(cell.candyIndex, -1);
        EXPECT_EQ(cell.skillTypeSequence, -1);
        EXPECT_EQ(cell.correctAnswer, -1);
        EXPECT_EQ(cell.answer, -1);
        EXPECT_FALSE(cell.isCorrect);
    }
    static void expectPlaceKept(const GridCellInfo& cell) {
        EXPECT_EQ(cell.i, 2);
        EXPECT_EQ(cell.j, 5);
        EXPECT_EQ(cell.tag, -8888);
    }
};

TEST_F(GridEquationMapperTest, DefaultsLeaveThePlaceAndTheSkillCode) {
    GridCellInfo cell = usedCell();
    EXPECT_TRUE(GridEquationMapper::initializeWithDefaults(cell));
    expectDefaults(cell);
    expectPlaceKept(cell);
    EXPECT_STREQ(cell.skillCode, "ADD_10");

    // The reset has to reach each of the 36 cells, so all are filled beforehand; a skipped one
    // would still hold num1 3.
    GridCellInfo grid[6][6];
    for (auto& row : grid)
        for (GridCellInfo& c : row) c = usedCell();
    EXPECT_TRUE(GridEquationMapper::initializeGrid(grid));
    for (auto& row : grid) {
        for (GridCellInfo& c : row) {
            expectDefaults(c);
            expectPlaceKept(c);
        }
    }
}

TEST_F(GridEquationMapperTest, NoEquationGivesTheDefaultsAndNoSkill) {
    GridCellInfo cell = usedCell();
    GridEquationMapper::mapToGridCellInfoFromInto(nullptr, cell);
    expectDefaults(cell);
    expectPlaceKept(cell);
    EXPECT_STREQ(cell.skillCode, "");
}

TEST_F(GridEquationMapperTest, EquationValuesAndItsSkill) {
    auto* skillType = dynamic_cast<SkillTypeModel*>(
        FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(BoxedInteger::create(3)));
    // Stops the test before a missing skill type or skill is dereferenced; the cast also gives
    // null when the found model is of another type.
    ASSERT_NE(skillType, nullptr);
    ASSERT_NE(skillType->getSkill(), nullptr);
    Equation* equation = Equation::create();
    equation->setSkillType(skillType);
    equation->setNum1(2);
    equation->setNum2(5);
    equation->setOp('+');
    equation->setIsCorrect(false);
    // The correct answer is 8 although 2 + 5 is 7: the mapper copies values and does no sums, and
    // with 8 and 7 an exchange of the two answers shows.
    equation->setCorrectAnswer(IntegralAnswer::create(8));
    equation->setAnswer(IntegralAnswer::create(7));

    GridCellInfo cell = usedCell();
    GridEquationMapper::mapToGridCellInfoFromInto(equation, cell);
    EXPECT_EQ(cell.num1, 2);
    EXPECT_EQ(cell.num2, 5);
    EXPECT_EQ(cell.op, '+');
    EXPECT_FALSE(cell.isCorrect);
    EXPECT_EQ(cell.correctAnswer, 8);
    EXPECT_EQ(cell.answer, 7);
    EXPECT_EQ(std::string(cell.skillCode), skillType->getSkill()->getCode()->text());
    EXPECT_EQ(cell.skillTypeSequence, skillType->getSequence()->getValue());
    // The mapping sets the index back from 6 to -1, so a caller has to choose the picture after
    // it, not before.
    EXPECT_EQ(cell.candyIndex, -1) << "the candy picture is the caller's";
    expectPlaceKept(cell);
}

TEST_F(GridEquationMapperTest, LongSkillCodeIsCutAtAWholeCharacter) {
    auto* skillType = dynamic_cast<SkillTypeModel*>(
        FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(BoxedInteger::create(3)));
    ASSERT_NE(skillType, nullptr);
    // 48 ASCII letters and then two-byte characters: the 49th and 50th bytes are one character.
    const std::string code = std::string(48, 'A') + "\xC3\xA9\xC3\xA9";
    // The skill is changed in place, and the equation reaches it through its skill type, so the
    // next mapping sees the new code. The cell keeps at most 49 bytes of text: a cut there would
    // fall between 0xC3 and 0xA9, so the whole character goes and 48 bytes remain.
    skillType->getSkill()->setCode(BoxedString::create(code));
    Equation* equation = Equation::create();
    equation->setSkillType(skillType);
    GridCellInfo cell = usedCell();
    GridEquationMapper::mapToGridCellInfoFromInto(equation, cell);
    EXPECT_EQ(std::string(cell.skillCode), std::string(48, 'A'));

    // With 50 single-byte characters only the last is over the limit, so all 49 allowed bytes are
    // used.
    skillType->getSkill()->setCode(BoxedString::create(std::string(49, 'B') + "C"));
    GridEquationMapper::mapToGridCellInfoFromInto(equation, cell);
    EXPECT_EQ(std::string(cell.skillCode), std::string(49, 'B'));
}
