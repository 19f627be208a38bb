#pragma once
#include "engine/BoxedString.h"

// A text constant in boxed form: made during static initialisation with a
// reference count of one and never released, so it outlives every user.
inline BoxedString* makeBoxedConstant(const char* text) {
    auto* constant = new BoxedString();
    constant->init(text);
    return constant;
}

// Inline variables: every file that includes the header sees the constant
// initialised before its own statics, whatever the link order.
#define Q2_BOXED_CONSTANT(name, text) inline BoxedString* const name = makeBoxedConstant(text)
