#pragma once

// What the correct candies of a board are, relative to the board's answer.
// A ResultSubTypes row's subTypeEnumValue holds one of these.
enum ResultSubTypeEnum {
    kResultSubTypeEqual = 1,
    kResultSubTypeNotEqual = 2,
    kResultSubTypeEqualTo = 3,
    kResultSubTypeNotEqualTo = 4,
    kResultSubTypeLessThan = 5,
    kResultSubTypeGreaterThan = 6,
};
