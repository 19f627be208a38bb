#include "levels/TessavonFactory.h"

#include "app/CLSLOG.h"
#include "characters/heroes/Doze.h"
#include "characters/heroes/Zavo.h"
#include "characters/heroes/Zodoz.h"
#include "characters/lights/Sun.h"
#include "characters/lights/Sun2.h"
#include "characters/lights/Sun3.h"
#include "characters/lights/Sun4.h"
#include "characters/lights/SunBlack.h"
#include "characters/lights/SunOrange.h"
#include "engine/BoxedString.h"
#include "levels/tips/EquationResultAnimateExecutor.h"
#include "levels/tips/WaitForMessageSyncExecutor.h"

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

using LightSourceRow = TessavonFactory::Row<BaseLightSource>;
template <class Class>
constexpr BaseLightSource* (*lightSource)() = &TessavonFactory::make<BaseLightSource, Class>;

const LightSourceRow kLightSources[] = {
    {"Sun", lightSource<Sun>},
    {"Sun2", lightSource<Sun2>},
    {"Sun3", lightSource<Sun3>},
    {"Sun4", lightSource<Sun4>},
    {"SunOrange", lightSource<SunOrange>},
    {"SunBlack", lightSource<SunBlack>},
};

using TipRow = TessavonFactory::Row<BaseTipExecutor>;
template <class Class>
constexpr BaseTipExecutor* (*tip)() = &TessavonFactory::make<BaseTipExecutor, Class>;

const TipRow kTips[] = {
    {"EquationResultAnimate", tip<EquationResultAnimateExecutor>},
    {"WaitForMessageSync", tip<WaitForMessageSyncExecutor>},
};
}  // namespace

SkeletonCharacter* TessavonFactory::createCharacterInstance(const std::string& name) {
    return createFrom(kCharacters, name, "character");
}

BaseLightSource* TessavonFactory::createLightSourceInstance(BoxedString* name) {
    return createFrom(kLightSources, name != nullptr ? name->text() : std::string(), "light source");
}

BaseTipExecutor* TessavonFactory::createExecutorInstance(const std::string& name) {
    return createFrom(kTips, name, "tip");
}
