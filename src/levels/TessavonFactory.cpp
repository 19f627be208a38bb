#include "levels/TessavonFactory.h"

#include "app/CLSLOG.h"
#include "characters/heroes/Doze.h"
#include "characters/heroes/Zavo.h"
#include "characters/heroes/Zodoz.h"

void TessavonFactory::logUnknown(const char* family, const std::string& name) {
    CLSLOG("TessavonFactory: no %s named \"%s\"", family, name.c_str());
}

namespace {
using CharacterRow = TessavonFactory::Row<SkeletonCharacter>;
template <class Class>
constexpr SkeletonCharacter* (*character)() = &TessavonFactory::make<SkeletonCharacter, Class>;

// In the order the names are looked up.
const CharacterRow kCharacters[] = {
    {"Doze", character<Doze>},
    {"Zodoz", character<Zodoz>},
    {"Zavo", character<Zavo>},
};
}  // namespace

SkeletonCharacter* TessavonFactory::createCharacterInstance(const std::string& name) {
    return createFrom(kCharacters, name, "character");
}
