/*
 * Creates the strategy through makeAutoreleased; the inherited builders do the layout.
 */
#include "ui/strategies/IPhoneUIStrategy.h"

IPhoneUIStrategy* IPhoneUIStrategy::create() { return makeAutoreleased<IPhoneUIStrategy>(); }
