/*
 * Answers the strategy questions for the full game. Questions about scenes, skills and a learner's
 * progress go to the shared facades, the candy and locking answers are constant, and the home
 * screen follows from the package identifier. The object keeps nothing between calls, so a new one
 * can be made for each question.
 */
#include "app/FullAppStrategy.h"

#include "app/AppConfiguration.h"
#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/Session.h"
#include "data/FacadeFactory.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/facades/StudentWorldFacade.h"
#include "data/facades/TopicResultSubTypeFacade.h"
#include "data/facades/WorldFacade.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentWorldModel.h"
#include "data/models/TopicModel.h"
#include "data/models/WorldModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "screens/ScreenNeighbours.h"
#include "multiplayer/HomeMultiplayer.h"
#include "screens/home/HomeQZ2Story.h"

StudentSceneModel* FullAppStrategy::getCurrentSceneFor(BoxedInteger* learnerId, bool fallBackToLastScene) {
    return FacadeFactory::getSharedStudentSceneFacadeInstance()->getCurrentSceneFor(learnerId, fallBackToLastScene);
}

StudentSceneModel* FullAppStrategy::getRandomSceneFor(BoxedInteger* learnerId) {
    return FacadeFactory::getSharedStudentSceneFacadeInstance()->getRandomSceneFor(learnerId);
}

bool FullAppStrategy::shouldUpdateCandyCountFor(BoxedInteger*) { return true; }

SkillTypeModel* FullAppStrategy::findSkillTypeToBeTested(BoxedInteger* learnerId) {
    return FacadeFactory::getSharedSkillTypeFacadeInstance()->findSkillTypeToBeTested(learnerId);
}

TopicResultSubTypeModel* FullAppStrategy::findTopicResultSubTypeForAndSkillType(BoxedInteger* learnerId,
                                                                                SkillTypeModel* skillType) {
    // Climbs from skill type to skill to topic. A null at any step leaves the topic null, so the
    // single test below covers all three, and after it the skill is known to be non-null as well.
    SkillModel* skill = skillType ? skillType->getSkill() : nullptr;
    TopicModel* topic = skill ? skill->getTopic() : nullptr;
    if (topic == nullptr) {
        CLSLOG("No topic for skill type %d: no prompt", skillType ? skillType->entityIdValue() : 0);
        return nullptr;
    }
    return FacadeFactory::getSharedTopicResultSubTypeFacadeInstance()->findEnabledForAndTopicEntityId(
        learnerId, topic->getEntityId(), skill->getEntityId());
}

RefArray* FullAppStrategy::getPreviousRevedizsFromSameWorldForAndWorld(BoxedInteger* learnerId, BoxedString* world) {
    return FacadeFactory::getSharedStudentSceneFacadeInstance()->getPreviousRevedizsFromSameWorldForAndWorld(learnerId,
                                                                                                           world);
}

bool FullAppStrategy::isWorldLocked(int, BoxedString*) { return false; }

bool FullAppStrategy::isWorldStarted(int position, BoxedString* worldName) {
    // Decided by position alone, before any lookup: index 0 counts as started even if the
    // learner's row for that world says otherwise.
    if (position == 0) return true;
    // The caller passes no learner, so the answer is about whoever is logged in at this moment.
    RefArray* rows = FacadeFactory::getSharedStudentWorldFacadeInstance()->findByStudentId(
        Session::getSharedInstance()->getLoggedInStudentId());
    if (rows == nullptr) return true;
    for (RefCounted* object : *rows) {
        auto* row = dynamic_cast<StudentWorldModel*>(object);
        if (row == nullptr) break;
        WorldModel* world = row->getWorld();
        // The first row whose world matches the name decides. For position 2, a matching row that
        // is not started gives false; with no matching row the loop runs out and the answer is
        // true.
        if (world != nullptr && world->isMatching(worldName)) return !row->isNotStarted();
    }
    return true;
}

RefArray* FullAppStrategy::fetchAllValidWorlds() { return FacadeFactory::getSharedWorldFacadeInstance()->fetchAll(); }

Scene* FullAppStrategy::getLaunchScreen(BoxedString* source) {
    const std::string from = source != nullptr ? source->text() : std::string();
    // Asked before the home screen because a scene returned here takes its place; null means that
    // nothing has to come first.
    if (Scene* download = ScreenNeighbours::buildLaunchDownloadScene(from)) return download;
    return getHomeScreen();
}

Scene* FullAppStrategy::getHomeScreen() {
    // Only the exact multiplayer identifier selects the multiplayer home; any other identifier,
    // known or not, gets the story home.
    return AppDetails::isMPPaidApp() ? HomeMultiplayer::scene() : HomeQZ2Story::scene();
}

// Must make the same choice as getHomeScreen, or the layer would belong to a different edition
// than the scene.
TessavonLayerBase* FullAppStrategy::getHomeScreenLayer() {
    if (AppDetails::isMPPaidApp()) return HomeMultiplayer::create();
    return HomeQZ2Story::create();
}
