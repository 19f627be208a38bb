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
#include "levels/story/frames/AppearFromRightAnimationExecutor.h"
#include "levels/story/frames/BlinkAnimationExecutor.h"
#include "levels/story/frames/CaptureAnimationExecutor.h"
#include "levels/story/frames/ChangeBackgroundMusicExecutor.h"
#include "levels/story/frames/ChangeCharacterExecutor.h"
#include "levels/story/frames/DisappearToRightAnimationExecutor.h"
#include "levels/story/frames/FadeAnimationExecutor.h"
#include "levels/story/frames/PlaySoundExecutor.h"
#include "levels/story/frames/PositionAnimationExecutor.h"
#include "levels/story/frames/SetupExecutor.h"
#include "levels/story/frames/TimeDelayExecutor.h"
#include "levels/story/frames/UnlockAchievementExecutor.h"
#include "levels/tips/EquationResultAnimateExecutor.h"
#include "levels/tips/WaitForMessageSyncExecutor.h"
#include "screens/result/DefaultResultLayer.h"
#include "screens/result/MultiPlayerResultLayer.h"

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

using ResultLayerRow = TessavonFactory::Row<ResultLayer>;
template <class Class>
constexpr ResultLayer* (*resultLayer)() = &TessavonFactory::make<ResultLayer, Class>;

const ResultLayerRow kResultLayers[] = {
    {"DefaultResultLayer", resultLayer<DefaultResultLayer>},
    {"MultiPlayerResultLayer", resultLayer<MultiPlayerResultLayer>},
};

using SceneFrameRow = TessavonFactory::Row<SceneFrameExecutor>;
template <class Class>
constexpr SceneFrameExecutor* (*sceneFrame)() = &TessavonFactory::make<SceneFrameExecutor, Class>;

const SceneFrameRow kSceneFrames[] = {
    {"AppearFromRightAnimationExecutor", sceneFrame<AppearFromRightAnimationExecutor>},
    {"BlinkAnimationExecutor", sceneFrame<BlinkAnimationExecutor>},
    {"CaptureAnimationExecutor", sceneFrame<CaptureAnimationExecutor>},
    {"ChangeBackgroundMusicExecutor", sceneFrame<ChangeBackgroundMusicExecutor>},
    {"ChangeCharacterExecutor", sceneFrame<ChangeCharacterExecutor>},
    {"DisappearToRightAnimationExecutor", sceneFrame<DisappearToRightAnimationExecutor>},
    {"FadeAnimationExecutor", sceneFrame<FadeAnimationExecutor>},
    {"PlaySoundExecutor", sceneFrame<PlaySoundExecutor>},
    {"PositionAnimationExecutor", sceneFrame<PositionAnimationExecutor>},
    {"SetupExecutor", sceneFrame<SetupExecutor>},
    {"TimeDelayExecutor", sceneFrame<TimeDelayExecutor>},
    {"UnlockAchievementExecutor", sceneFrame<UnlockAchievementExecutor>},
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

ResultLayer* TessavonFactory::createResultLayer(BoxedString* name) {
    return createFrom(kResultLayers, name != nullptr ? name->text() : std::string(), "result layer");
}

SceneFrameExecutor* TessavonFactory::createSceneFrameExecutorInstance(const std::string& name) {
    return createFrom(kSceneFrames, name, "story frame executor");
}
