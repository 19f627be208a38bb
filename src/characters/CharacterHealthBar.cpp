/*
 * Keeps one maker for the whole program and calls it for each bar requested.
 */
#include "characters/CharacterHealthBar.h"

namespace {
CharacterHealthBar::Maker& maker() {
    // Built on first use, so registering during static initialisation works.
    static CharacterHealthBar::Maker instance;
    return instance;
}
}  // namespace

void CharacterHealthBar::setMaker(Maker m) { maker() = std::move(m); }

CharacterHealthBar* CharacterHealthBar::make() { return maker() ? maker()() : nullptr; }
