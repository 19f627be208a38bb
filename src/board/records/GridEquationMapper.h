#pragma once
#include <cstddef>
#include <string>

#include "board/records/GridCellInfo.h"

class Equation;

// Copies equations into the board's grid cells. i, j and tag are the
// caller's and are never touched here.
class GridEquationMapper {
public:
    // num1, num2, candyIndex, skillTypeSequence, correctAnswer, answer -1,
    // op 'Z', isCorrect false; skillCode is left as it is. Always true.
    static bool initializeWithDefaults(GridCellInfo& cell);
    static bool initializeGrid(GridCellInfo (&grid)[6][6]);
    // The defaults and an empty skill code, then the equation's values; a
    // skill code longer than 49 bytes is cut at a whole UTF-8 character.
    static void mapToGridCellInfoFromInto(Equation* equation, GridCellInfo& cell);
    // Copies as much of the code as fits `size` bytes with the terminator,
    // cut at a whole UTF-8 character.
    static void copyCode(const std::string& code, char* destination, std::size_t size);
};
