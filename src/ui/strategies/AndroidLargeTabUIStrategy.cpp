/*
 * Creates the strategy through makeAutoreleased; the layout code is all inherited from UIStrategy.
 */
#include "ui/strategies/AndroidLargeTabUIStrategy.h"

AndroidLargeTabUIStrategy* AndroidLargeTabUIStrategy::create() { return makeAutoreleased<AndroidLargeTabUIStrategy>(); }
