#pragma once
#include "engine/RefCounted.h"

// Immutable boxed numbers and flags. Each is its own class: a reader that
// expects a BoxedDouble does not accept a BoxedFloat.
template <class Value, class Self>
class BoxedValue : public RefCounted {
public:
    static Self* create(Value value) { return makeAutoreleased<Self>(value); }
    Value getValue() const { return value_; }
    bool init(Value value) { value_ = value; return true; }

private:
    Value value_{};
};

class BoxedInteger : public BoxedValue<int, BoxedInteger> {};
class BoxedFloat : public BoxedValue<float, BoxedFloat> {};
class BoxedDouble : public BoxedValue<double, BoxedDouble> {};
class BoxedBool : public BoxedValue<bool, BoxedBool> {};
class BoxedLong : public BoxedValue<long long, BoxedLong> {};
