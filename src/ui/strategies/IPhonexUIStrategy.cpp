/*
 * Creates the strategy through makeAutoreleased; its differing values are in the class definition.
 */
#include "ui/strategies/IPhonexUIStrategy.h"

IPhonexUIStrategy* IPhonexUIStrategy::create() { return makeAutoreleased<IPhonexUIStrategy>(); }
