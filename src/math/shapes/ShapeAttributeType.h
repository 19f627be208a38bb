#pragma once

// The kinds of attribute a flat shape carries.
enum class ShapeAttributeType {
    // boolValue: all sides are equal; stringValue: the group of such shapes.
    EqualSides = 0,
    // stringValue: one of the shape's colours.
    Color = 1,
    // boolValue: the outline is open.
    Open = 2,
    // boolValue: the figure folds onto itself.
    Symmetrical = 3,
};
