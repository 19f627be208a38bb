/*
 * Holds a play's counts for one skill type and derives accuracy and speed from them. The compute
 * methods return new boxed numbers and store nothing, so a caller who wants them in the record
 * passes them to setAccuracy and setSpeed. Accuracy needs only the counts, while speed also needs
 * the play's duration and so may trigger a lookup of the play.
 */
#include "data/models/GamePlaySkillModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/models/GamePlayModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"

GamePlaySkillModel::GamePlaySkillModel() = default;
GamePlaySkillModel::~GamePlaySkillModel() = default;

GamePlaySkillModel* GamePlaySkillModel::create() { return makeAutoreleased<GamePlaySkillModel>(); }

GamePlayModel* GamePlaySkillModel::getGamePlay() {
    // The play is looked up by the stored id, which must be filled before computeSpeed can find a
    // duration.
    return fetchOnce(gamePlay_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedGamePlayFacadeInstance();
        return facade ? facade->findByEntityId(gamePlayId_.get()) : nullptr;
    });
}

SkillTypeModel* GamePlaySkillModel::getSkillType() {
    return fetchOnce(skillType_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedSkillTypeFacadeInstance();
        return facade ? facade->findByEntityId(skillTypeId_.get()) : nullptr;
    });
}

void GamePlaySkillModel::setValues(int entityId, int accuracy, int speed, int correctAnswers, int totalCorrectAnswers,
                                   int wrongAnswers, int totalWrongAnswers, int gamePlayId, int skillTypeId,
                                   const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setAccuracy(BoxedInteger::create(accuracy));
    setSpeed(BoxedInteger::create(speed));
    setCorrectAnswers(BoxedInteger::create(correctAnswers));
    setTotalCorrectAnswers(BoxedInteger::create(totalCorrectAnswers));
    setWrongAnswers(BoxedInteger::create(wrongAnswers));
    setTotalWrongAnswers(BoxedInteger::create(totalWrongAnswers));
    gamePlayId_.reset(BoxedInteger::create(gamePlayId));
    skillTypeId_.reset(BoxedInteger::create(skillTypeId));
    setRemoteId(BoxedString::create(remoteId));
}

BoxedInteger* GamePlaySkillModel::computeAccuracy() const {
    // Counts not yet set read as 0, so an unfilled record gives an accuracy of 0.
    int correct = intOf(getCorrectAnswers());
    int wrong = intOf(getWrongAnswers());
    // Keeps the division below from dividing by zero.
    if (correct + wrong == 0) return BoxedInteger::create(0);
    // Multiplying by 100 first matters in integer arithmetic: 7 correct and 2 wrong give 700 / 9 =
    // 77, while 7 / 9 alone would be 0.
    return BoxedInteger::create(correct * 100 / (correct + wrong));
}

BoxedInteger* GamePlaySkillModel::computeSpeed() {
    // This call may cache the play, which is why computeSpeed is not const.
    GamePlayModel* play = getGamePlay();
    int duration = play ? intOf(play->getDuration()) : 0;
    // Covers a missing play, an unset duration and a real 0 alike, all of which would otherwise
    // divide by zero.
    if (duration == 0) return BoxedInteger::create(0);
    // The total decides the rule, not the answers given: with correct candies on offer but none
    // eaten, the speed is 0.
    if (intOf(getTotalCorrectAnswers()) >= 1) {
        // For 12 correct answers in 90 seconds this is 720 / 90 = 8 per minute, with fractions cut
        // off.
        return BoxedInteger::create(intOf(getCorrectAnswers()) * 60 / duration);
    }
    // Only wrong candies of this skill type were on the board: the speed is
    // the wrong candies left uneaten per minute.
    return BoxedInteger::create((intOf(getTotalWrongAnswers()) - intOf(getWrongAnswers())) * 60 / duration);
}
