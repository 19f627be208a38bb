/*
 * Creates the strategy through makeAutoreleased; the building of nodes stays in UIStrategy.
 */
#include "ui/strategies/AndroidUIStrategy.h"

AndroidUIStrategy* AndroidUIStrategy::create() { return makeAutoreleased<AndroidUIStrategy>(); }
