/*
 * Turns a name into a new object of the class listed under it. Each family has a constant table
 * pairing names with makers, and a public function at the end passes that table, the name and a
 * label for the log to createFrom, which calls the maker of the first equal row. Names held in a
 * BoxedString go through textOf first, so a null pointer becomes empty text, while std::string
 * names go in as they are. No state is kept between calls, so the functions can be called in any
 * order.
 */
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
#include "characters/monsters/DJBooth.h"
#include "characters/monsters/DarkBlob.h"
#include "characters/monsters/DarkFly.h"
#include "characters/monsters/DarkMagician.h"
#include "characters/monsters/Darkagon.h"
#include "characters/monsters/Dozorevu.h"
#include "characters/monsters/FireBoss.h"
#include "characters/monsters/FireFly.h"
#include "characters/monsters/Gecko.h"
#include "characters/monsters/Hypno.h"
#include "characters/monsters/PartyFig.h"
#include "characters/monsters/Photozenic.h"
#include "characters/monsters/Platos.h"
#include "characters/monsters/Pyromancer.h"
#include "characters/monsters/Razurozad.h"
#include "characters/monsters/Rivuzidi.h"
#include "characters/monsters/Rodaruv.h"
#include "characters/monsters/Snagon.h"
#include "characters/monsters/TikTok.h"
#include "characters/monsters/Vidavir.h"
#include "characters/monsters/Zavuvu.h"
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
#include "levels/actions/BaseAction.h"
#include "levels/actions/ChangeMusicAction.h"
#include "levels/actions/DestroyLayerAction.h"
#include "levels/actions/DialogAction.h"
#include "levels/actions/InitializeLayerAction.h"
#include "levels/actions/UpdateViewPortAction.h"
#include "levels/actions/UpdateOriginAction.h"
#include "levels/actions/RunAwayAction.h"
#include "levels/actions/HighlightConsumableAction.h"
#include "levels/executors/AddLavaExecutor.h"
#include "levels/executors/BackgroundLightChangeExecutor.h"
#include "levels/executors/BaseActionExecutor.h"
#include "levels/executors/ChangeMusicExecutor.h"
#include "levels/executors/CollectConsumableExecutor.h"
#include "levels/executors/DestroyLayerExecutor.h"
#include "levels/executors/DestroyPreviousLayersExecutor.h"
#include "levels/executors/DialogExecutor.h"
#include "levels/executors/EndGameIfRequiredExecutor.h"
#include "levels/executors/FireShotExecutor.h"
#include "levels/executors/FireStingExecutor.h"
#include "levels/executors/HelpingHandExecutor.h"
#include "levels/executors/HighlightConsumableExecutor.h"
#include "levels/executors/InitializeGameExecutor.h"
#include "levels/executors/InitializeLayerExecutor.h"
#include "levels/executors/InitializeNextLayersExecutor.h"
#include "levels/executors/PromptVisibleExecutor.h"
#include "levels/executors/RemoveLavaExecutor.h"
#include "levels/executors/RemovePowerUpExecutor.h"
#include "levels/executors/RunAwayExecutor.h"
#include "levels/executors/SpawnConsumableExecutor.h"
#include "levels/executors/SpawnPowerUpExecutor.h"
#include "levels/executors/StartGameExecutor.h"
#include "levels/executors/TouchExecutor.h"
#include "levels/executors/UpdateLifeExecutor.h"
#include "levels/executors/UpdateLightingExecutor.h"
#include "levels/executors/UpdateOriginExecutor.h"
#include "levels/executors/UpdateViewPortExecutor.h"
#include "levels/conditions/BaseCondition.h"
#include "levels/conditions/CannotProceedCondition.h"
#include "levels/conditions/MaxPositionCondition.h"
#include "levels/conditions/MinPositionCondition.h"
#include "levels/conditions/OnEventCondition.h"
#include "levels/conditions/PositionChangedCondition.h"
#include "levels/conditions/TimeDelayCondition.h"
#include "levels/conditions/TouchCondition.h"
#include "levels/conditions/ViewPortCondition.h"
#include "levels/evaluators/BaseConditionEvaluator.h"
#include "levels/evaluators/CannotProceedEvaluator.h"
#include "levels/evaluators/MaxPositionEvaluator.h"
#include "levels/evaluators/MinPositionEvaluator.h"
#include "levels/evaluators/OnEventEvaluator.h"
#include "levels/evaluators/PositionChangedEvaluator.h"
#include "levels/evaluators/TimeDelayEvaluator.h"
#include "levels/evaluators/TouchEvaluator.h"
#include "levels/evaluators/ViewPortEvaluator.h"

// Both arguments are printed with %s, so family must not be null; createFrom checks that before
// calling. The quotes make an empty name visible: a null light source name is logged as no light
// source named "".
void TessavonFactory::logUnknown(const char* family, const std::string& name) {
    CLSLOG("TessavonFactory: no %s named \"%s\"", family, name.c_str());
}

namespace {
using CharacterRow = TessavonFactory::Row<SkeletonCharacter>;
// Shorthand that lets a row say character<Doze> for the address of make<SkeletonCharacter, Doze>.
// The address of a create that returns Doze* could not be stored in the row, because function
// pointers with different return types do not convert; make calls create and converts the object
// pointer instead. That conversion needs the full class, so a new row also needs its header
// included above, and a class not derived from SkeletonCharacter fails to compile.
template <class Class>
constexpr SkeletonCharacter* (*character)() = &TessavonFactory::make<SkeletonCharacter, Class>;

// In the order the names are looked up.
const CharacterRow kCharacters[] = {
    {"Doze", character<Doze>},
    {"Zodoz", character<Zodoz>},
    {"Zavo", character<Zavo>},
    {"DarkMagician", character<DarkMagician>},
    {"Zavuvu", character<Zavuvu>},
    {"TikTok", character<TikTok>},
    {"Dozorevu", character<Dozorevu>},
    {"Rivuzidi", character<Rivuzidi>},
    {"Vidavir", character<Vidavir>},
    {"Rodaruv", character<Rodaruv>},
    {"Hypno", character<Hypno>},
    {"Darkagon", character<Darkagon>},
    {"DarkFly", character<DarkFly>},
    {"Platos", character<Platos>},
    {"Razurozad", character<Razurozad>},
    {"Pyromancer", character<Pyromancer>},
    {"PartyFig", character<PartyFig>},
    {"Snagon", character<Snagon>},
    {"FireBoss", character<FireBoss>},
    {"DarkBlob", character<DarkBlob>},
    {"FireFly", character<FireFly>},
    {"Gecko", character<Gecko>},
    {"DJBooth", character<DJBooth>},
    {"Photozenic", character<Photozenic>},
};

using LightSourceRow = TessavonFactory::Row<BaseLightSource>;
// The same shorthand with BaseLightSource as the product. Each family needs its own, because the
// product type is part of the function pointer type that its rows store.
template <class Class>
constexpr BaseLightSource* (*lightSource)() = &TessavonFactory::make<BaseLightSource, Class>;

// Names are compared whole, so "Sun" is no prefix match for the others: "Sun2" differs from the
// first row, equals the second and makes a Sun2. The order of rows would matter only if two had
// the same name.
const LightSourceRow kLightSources[] = {
    {"Sun", lightSource<Sun>},
    {"Sun2", lightSource<Sun2>},
    {"Sun3", lightSource<Sun3>},
    {"Sun4", lightSource<Sun4>},
    {"SunOrange", lightSource<SunOrange>},
    {"SunBlack", lightSource<SunBlack>},
};

using TipRow = TessavonFactory::Row<BaseTipExecutor>;
// Makers for tips; the product is BaseTipExecutor, which is separate from the ActionExecutor
// family further down.
template <class Class>
constexpr BaseTipExecutor* (*tip)() = &TessavonFactory::make<BaseTipExecutor, Class>;

// These names leave off the "Executor" that ends the class names, so "WaitForMessageSync" finds a
// row and "WaitForMessageSyncExecutor" gives null. The text is matched against data, so renaming a
// class must leave its string unchanged.
const TipRow kTips[] = {
    {"EquationResultAnimate", tip<EquationResultAnimateExecutor>},
    {"WaitForMessageSync", tip<WaitForMessageSyncExecutor>},
};

using ConditionRow = TessavonFactory::Row<BaseCondition>;
// Class::create also finds a static create inherited from a parent. A condition class listed here
// therefore needs a create of its own, or its row would make the parent's object without any
// compile error.
template <class Class>
constexpr BaseCondition* (*condition)() = &TessavonFactory::make<BaseCondition, Class>;

// Holds the conditions that have a record class of their own. For the rule name "Touch" the caller
// asks for "TouchCondition" and gets the third row; a rule name without a row gives null, and
// "BaseCondition" then supplies the plain record.
const ConditionRow kConditions[] = {
    {"BaseCondition", condition<BaseCondition>},
    {"CannotProceedCondition", condition<CannotProceedCondition>},
    {"TouchCondition", condition<TouchCondition>},
    {"MinPositionCondition", condition<MinPositionCondition>},
    {"MaxPositionCondition", condition<MaxPositionCondition>},
    {"OnEventCondition", condition<OnEventCondition>},
    {"PositionChangedCondition", condition<PositionChangedCondition>},
    {"TimeDelayCondition", condition<TimeDelayCondition>},
    {"ViewPortCondition", condition<ViewPortCondition>},
};

using EvaluatorRow = TessavonFactory::Row<ConditionEvaluator>;
// Makers for evaluators, typed as ConditionEvaluator, so a row for a condition record placed in
// the table below by mistake would not compile.
template <class Class>
constexpr ConditionEvaluator* (*evaluator)() = &TessavonFactory::make<ConditionEvaluator, Class>;

// Apart from the base rows, each name here has a partner in kConditions with the same beginning,
// such as "ViewPortEvaluator" and "ViewPortCondition". A new condition needs a row here as well,
// since a missing evaluator gives null. The base row is reached only by its full name,
// "BaseConditionEvaluator"; "BaseEvaluator" matches nothing.
const EvaluatorRow kEvaluators[] = {
    {"BaseConditionEvaluator", evaluator<BaseConditionEvaluator>},
    {"CannotProceedEvaluator", evaluator<CannotProceedEvaluator>},
    {"MaxPositionEvaluator", evaluator<MaxPositionEvaluator>},
    {"MinPositionEvaluator", evaluator<MinPositionEvaluator>},
    {"OnEventEvaluator", evaluator<OnEventEvaluator>},
    {"PositionChangedEvaluator", evaluator<PositionChangedEvaluator>},
    {"TimeDelayEvaluator", evaluator<TimeDelayEvaluator>},
    {"TouchEvaluator", evaluator<TouchEvaluator>},
    {"ViewPortEvaluator", evaluator<ViewPortEvaluator>},
};

using ActionRow = TessavonFactory::Row<BaseAction>;
// Makers for action records, which are looked up apart from the executors that share their rule
// names.
template <class Class>
constexpr BaseAction* (*action)() = &TessavonFactory::make<BaseAction, Class>;

// Much shorter than kActionExecutors, because many actions have an executor but no record class of
// their own. "AddLava", for example, has "AddLavaExecutor" there and no "AddLavaAction" here, so
// this lookup gives null and the plain BaseAction is used. An action listed here still needs its
// executor row.
const ActionRow kActions[] = {
    {"BaseAction", action<BaseAction>},
    {"ChangeMusicAction", action<ChangeMusicAction>},
    {"DestroyLayerAction", action<DestroyLayerAction>},
    {"DialogAction", action<DialogAction>},
    {"InitializeLayerAction", action<InitializeLayerAction>},
    {"UpdateViewPortAction", action<UpdateViewPortAction>},
    {"UpdateOriginAction", action<UpdateOriginAction>},
    {"RunAwayAction", action<RunAwayAction>},
    {"HighlightConsumableAction", action<HighlightConsumableAction>},
};

using ExecutorRow = TessavonFactory::Row<ActionExecutor>;
// Makers for the executors of level rules. Story frame classes also end in "Executor" but have
// another product type and their own table.
template <class Class>
constexpr ActionExecutor* (*executor)() = &TessavonFactory::make<ActionExecutor, Class>;

// Only this table is searched for an action executor, so "TimeDelayExecutor", which is a story
// frame, gives null here and a log line. "DialogExecutor" stands last, which changes only how many
// rows are compared before it is found.
const ExecutorRow kActionExecutors[] = {
    {"BaseActionExecutor", executor<BaseActionExecutor>},
    {"AddLavaExecutor", executor<AddLavaExecutor>},
    {"BackgroundLightChangeExecutor", executor<BackgroundLightChangeExecutor>},
    {"ChangeMusicExecutor", executor<ChangeMusicExecutor>},
    {"CollectConsumableExecutor", executor<CollectConsumableExecutor>},
    {"DestroyLayerExecutor", executor<DestroyLayerExecutor>},
    {"DestroyPreviousLayersExecutor", executor<DestroyPreviousLayersExecutor>},
    {"EndGameIfRequiredExecutor", executor<EndGameIfRequiredExecutor>},
    {"FireShotExecutor", executor<FireShotExecutor>},
    {"FireStingExecutor", executor<FireStingExecutor>},
    {"HelpingHandExecutor", executor<HelpingHandExecutor>},
    {"HighlightConsumableExecutor", executor<HighlightConsumableExecutor>},
    {"InitializeGameExecutor", executor<InitializeGameExecutor>},
    {"InitializeLayerExecutor", executor<InitializeLayerExecutor>},
    {"InitializeNextLayersExecutor", executor<InitializeNextLayersExecutor>},
    {"PromptVisibleExecutor", executor<PromptVisibleExecutor>},
    {"RemoveLavaExecutor", executor<RemoveLavaExecutor>},
    {"RemovePowerUpExecutor", executor<RemovePowerUpExecutor>},
    {"RunAwayExecutor", executor<RunAwayExecutor>},
    {"SpawnConsumableExecutor", executor<SpawnConsumableExecutor>},
    {"SpawnPowerUpExecutor", executor<SpawnPowerUpExecutor>},
    {"StartGameExecutor", executor<StartGameExecutor>},
    {"TouchExecutor", executor<TouchExecutor>},
    {"UpdateLifeExecutor", executor<UpdateLifeExecutor>},
    {"UpdateLightingExecutor", executor<UpdateLightingExecutor>},
    {"UpdateOriginExecutor", executor<UpdateOriginExecutor>},
    {"UpdateViewPortExecutor", executor<UpdateViewPortExecutor>},
    {"DialogExecutor", executor<DialogExecutor>},
};

// Lets the lookups accept a null name: it becomes an empty string, which equals no row, so the
// result is null instead of a call through a null pointer. The string is returned by value, and
// the temporary lives until the calling return statement has finished, which covers the log call
// that reads it through c_str().
std::string textOf(BoxedString* name) { return name != nullptr ? name->text() : std::string(); }

using ResultLayerRow = TessavonFactory::Row<ResultLayer>;
// Makers for result layers, built like the shorthands above.
template <class Class>
constexpr ResultLayer* (*resultLayer)() = &TessavonFactory::make<ResultLayer, Class>;

// There is no fallback row: a name other than these two gives null, even though one row is called
// "DefaultResultLayer". A caller wanting that layer has to ask for it by name.
const ResultLayerRow kResultLayers[] = {
    {"DefaultResultLayer", resultLayer<DefaultResultLayer>},
    {"MultiPlayerResultLayer", resultLayer<MultiPlayerResultLayer>},
};

using SceneFrameRow = TessavonFactory::Row<SceneFrameExecutor>;
// Makers for story frames, with SceneFrameExecutor as the product.
template <class Class>
constexpr SceneFrameExecutor* (*sceneFrame)() = &TessavonFactory::make<SceneFrameExecutor, Class>;

// Unlike the tips, these names carry the full class name, so "Blink" or "BlinkAnimation" finds
// nothing and "BlinkAnimationExecutor" is required.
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

// The table's row type fixes the product type of createFrom, so passing another family's table
// here would not compile. The object comes back autoreleased, so a caller that keeps it must
// retain it or give it to an owner that does.
SkeletonCharacter* TessavonFactory::createCharacterInstance(const std::string& name) {
    return createFrom(kCharacters, name, "character");
}

// A null name is allowed; it is searched as empty text, logged and answered with null.
BaseLightSource* TessavonFactory::createLightSourceInstance(BoxedString* name) {
    return createFrom(kLightSources, textOf(name), "light source");
}

// The null label turns the log line off, because a condition without its own record class is an
// ordinary case. Null can also mean that the row was found but its create failed, and the caller
// cannot tell the two apart.
BaseCondition* TessavonFactory::createConditionInstance(BoxedString* name) {
    return createFrom(kConditions, textOf(name), nullptr);
}

// Labelled, unlike the condition records: with no evaluator of that name there is no plain one put
// in its place here, so the miss is logged.
ConditionEvaluator* TessavonFactory::createConditionEvaluatorInstance(BoxedString* name) {
    return createFrom(kEvaluators, textOf(name), "condition evaluator");
}

// Silent on a miss for the same reason as the conditions: "FireShotAction" has no row, and that is
// normal.
BaseAction* TessavonFactory::createActionInstance(BoxedString* name) {
    return createFrom(kActions, textOf(name), nullptr);
}

// A miss is logged, so a misspelt action name in a level file shows up here even though the record
// lookup for it said nothing.
ActionExecutor* TessavonFactory::createActionExecutorInstance(BoxedString* name) {
    return createFrom(kActionExecutors, textOf(name), "action executor");
}

// Despite its general name it searches only the tips; action executors and story frames have their
// own functions.
BaseTipExecutor* TessavonFactory::createExecutorInstance(const std::string& name) {
    return createFrom(kTips, name, "tip");
}

// Null must be expected for an unlisted name, and for a listed one whose create fails. The second
// case writes no log line here, because createFrom logs only when no row matches.
ResultLayer* TessavonFactory::createResultLayer(BoxedString* name) {
    return createFrom(kResultLayers, textOf(name), "result layer");
}

// Takes the text directly, so there is no null name to handle; an empty string is searched like
// any other and ends in the log line and null.
SceneFrameExecutor* TessavonFactory::createSceneFrameExecutorInstance(const std::string& name) {
    return createFrom(kSceneFrames, name, "story frame executor");
}
