#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class BaseConsumable;
class BoxedString;
class Equation;

// Makes the consumable that fits a type name or an equation's answer. Every
// result is autoreleased and not yet in a scene.
class ConsumableBuilder : public RefCounted {
public:
    static constexpr const char* kCandyType = "Candy";
    static constexpr const char* kFireDoubleType = "FireDouble";
    static constexpr const char* kHealthType = "Health";

    // Made on first use and kept for the run.
    static ConsumableBuilder* getSharedInstance();
    ~ConsumableBuilder() override = default;

    // "FireDouble" and "Health" give the power consumables (their kind from
    // the cycle), any other type a Candy of the given kind.
    virtual BaseConsumable* buildConsumableWithTypeAndIndex(BoxedString* type, int tag, Equation* equation,
                                                            BoxedString* identifier, const PointF& position,
                                                            int index);
    virtual bool init();
    // The type "Candy".
    virtual BaseConsumable* buildConsumableWithEquationAndIndex(int tag, Equation* equation, BoxedString* identifier,
                                                                const PointF& position, int index);
    // By the answer's kind: none, whole, floating or decimal -> by type;
    // fractions -> FractionConsumable; a shape -> GeometryConsumable; any
    // other answer -> null (one log line).
    virtual BaseConsumable* buildConsumableWithEquationAndIndex(BoxedString* type, int tag, Equation* equation,
                                                                BoxedString* identifier, const PointF& position,
                                                                int index);

    ConsumableBuilder() = default;
};
