#pragma once

// Puts the math content's facade (the chooser of what a board tests) into
// FacadeFactory. The launch calls it before the store opens; a slot that
// already holds a facade (a test's substitute) is left as it is.
class MathFacadeRegistry {
public:
    static void installAll();
};
