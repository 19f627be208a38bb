/*
 * Flattens an equation and its skill data into the plain, fixed-size fields of a grid cell.
 * Mapping resets the cell first and then overwrites the fields for which the equation has a value,
 * so a missing answer or skill reads as a default and not as the earlier equation's value.
 */
#include "board/records/GridEquationMapper.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/models/SkillModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "math/Equation.h"
#include "math/answers/Answer.h"

void GridEquationMapper::copyCode(const std::string& code, char* destination, std::size_t size) {
    if (destination == nullptr || size == 0) return;
    // One byte is kept for the terminator, and size 0 has already returned, so size - 1 cannot
    // wrap. With size 50 and a code of 60 bytes, length starts at 49; if byte 49 continues a
    // character, the loop steps back to its lead byte and drops it whole.
    std::size_t length = std::min(code.size(), size - 1);
    // Back off to the first byte of a character so no half character is kept.
    if (length < code.size()) {
        while (length > 0 && (static_cast<unsigned char>(code[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(destination, code.data(), length);
    destination[length] = '\0';
}

bool GridEquationMapper::initializeWithDefaults(GridCellInfo& cell) {
    cell.num1 = -1;
    cell.num2 = -1;
    cell.op = 'Z';
    cell.candyIndex = -1;
    cell.skillTypeSequence = -1;
    cell.correctAnswer = -1;
    cell.answer = -1;
    cell.isCorrect = false;
    return true;
}

bool GridEquationMapper::initializeGrid(GridCellInfo (&grid)[6][6]) {
    for (auto& row : grid) {
        for (GridCellInfo& cell : row) initializeWithDefaults(cell);
    }
    return true;
}

void GridEquationMapper::mapToGridCellInfoFromInto(Equation* equation, GridCellInfo& cell) {
    initializeWithDefaults(cell);
    // The defaults leave skillCode alone, so it is emptied before the null return.
    cell.skillCode[0] = '\0';
    if (equation == nullptr) return;
    cell.num1 = equation->getNum1();
    cell.num2 = equation->getNum2();
    cell.op = equation->getOp();
    cell.isCorrect = equation->getIsCorrect();
    SkillTypeModel* skillType = equation->getSkillType();
    SkillModel* skill = skillType ? skillType->getSkill() : nullptr;
    if (skill != nullptr && skill->getCode() != nullptr) copyCode(skill->getCode()->text(), cell.skillCode, sizeof cell.skillCode);
    if (skillType != nullptr && skillType->getSequence() != nullptr) {
        cell.skillTypeSequence = skillType->getSequence()->getValue();
    }
    if (equation->getCorrectAnswer() != nullptr) cell.correctAnswer = equation->getCorrectAnswer()->intValue();
    if (equation->getAnswer() != nullptr) cell.answer = equation->getAnswer()->intValue();
}
