/*
 * Holds the settings of one act, filled in by the long initialiser, and answers the board's
 * questions from them. isValidFor tells whether the row fits a learner's scene by comparing acts.
 * The getters then read the stored fields, except that the candy target also depends on the
 * session and the other character is built anew on each call.
 */
#include "board/DefaultSceneStrategy.h"

#include "app/Session.h"
#include "app/SharedStringConstants.h"
#include "characters/SkeletonCharacter.h"
#include "data/models/SceneModel.h"
#include "data/models/StudentSceneModel.h"
#include "levels/TessavonFactory.h"

DefaultSceneStrategy* DefaultSceneStrategy::
    initWithWorldWithActWithTotalCandiesToCollectWithTimeInSecondsWithRevedizToBeShownWithRevedizCharacterWithOtherCharacter(
        BoxedString* world, BoxedString* act, int totalCandiesToCollect, int timeInSeconds, bool revedizToBeShown,
        BoxedString* revedizCharacter, BoxedString* otherCharacter) {
    // The dialog, the parameters and the new-world flag are not set here; they keep their values
    // until their own setters run.
    init();
    setWorld(world);
    setAct(act);
    totalCandiesToCollect_ = totalCandiesToCollect;
    timeInSeconds_ = timeInSeconds;
    isRevedizToBeShown_ = revedizToBeShown;
    setRevedizCharacter(revedizCharacter);
    setOtherCharacterName(otherCharacter);
    return this;
}

bool DefaultSceneStrategy::isValidFor(StudentSceneModel* studentScene) {
    if (studentScene == nullptr || act_.get() == nullptr) return false;
    SceneModel* scene = studentScene->getScene();
    if (scene == nullptr) return false;
    return act_->equals(scene->getAct());
}

SkeletonCharacter* DefaultSceneStrategy::getOtherCharacter() {
    BoxedString* name = getOtherCharacterName();
    if (name == nullptr) return nullptr;
    SkeletonCharacter* character = TessavonFactory::createCharacterInstance(name->text());
    if (character == nullptr) return nullptr;
    const bool secretsRevealed = act_.get() != nullptr && act_->equals(SharedStringConstants::kActSecretsRevealed);
    character->initCharacter(secretsRevealed ? 0 : 1);
    return character;
}

BoxedString* DefaultSceneStrategy::getRealRevedizCharacter() {
    BoxedString* other = getOtherCharacterName();
    // The other character's name wins whenever one is set; the configured name is just the
    // fallback.
    return other != nullptr ? other : getRevedizCharacter();
}

int DefaultSceneStrategy::getTotalCandiesToCollect() {
    // Asked at every read, so a level-test login made after the table was
    // built still gets the short target, and other learners never do.
    if (Session::getSharedInstance()->isUserLevelTest()) return 2;
    return totalCandiesToCollect_;
}

BoxedString* DefaultSceneStrategy::getWorldPathPrefix() {
    // Without a world the prefix is empty; "Forest" gives "forest". Bytes outside A-Z pass
    // unchanged, so the result does not depend on the locale.
    std::string prefix = world_.get() ? world_->text() : std::string();
    for (char& c : prefix) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return BoxedString::create(prefix);
}
