/*
 * Fills an equation record from plain column values and resolves its play and its skill type
 * through the shared facades. setValues stores just the two ids; the related records are looked up
 * when a getter first needs them and are then kept. Reusing a filled record for another row would
 * keep relations already cached, so each row needs its own record.
 */
#include "data/models/GamePlayEquationModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/models/GamePlayModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"

GamePlayEquationModel::GamePlayEquationModel() = default;
GamePlayEquationModel::~GamePlayEquationModel() = default;

GamePlayEquationModel* GamePlayEquationModel::create() { return makeAutoreleased<GamePlayEquationModel>(); }

GamePlayModel* GamePlayEquationModel::getGamePlay() {
    // fetchOnce calls this only while nothing is cached; it reads gamePlayId_ at that moment, so
    // the id must be set first.
    return fetchOnce(gamePlay_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedGamePlayFacadeInstance();
        return facade ? facade->findByEntityId(gamePlayId_.get()) : nullptr;
    });
}

SkillTypeModel* GamePlayEquationModel::getSkillType() {
    return fetchOnce(skillType_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedSkillTypeFacadeInstance();
        // A missing facade gives null, which the caller of getSkillType has to expect just like an
        // unknown id.
        return facade ? facade->findByEntityId(skillTypeId_.get()) : nullptr;
    });
}

// The answer_ field is not touched here: only the desired answer comes from the row, so getAnswer
// stays null on a new record until its holder sets it.
void GamePlayEquationModel::setValues(int entityId, const std::string& desiredAnswer, const std::string& equation,
                                      int num1, int num2, int isCorrect, int gamePlayId, int skillTypeId,
                                      const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setDesiredAnswer(BoxedString::create(desiredAnswer));
    setEquation(BoxedString::create(equation));
    setNum1(BoxedInteger::create(num1));
    setNum2(BoxedInteger::create(num2));
    setIsCorrect(BoxedInteger::create(isCorrect));
    // Both ids are assigned directly because they have getters but no setters.
    gamePlayId_.reset(BoxedInteger::create(gamePlayId));
    skillTypeId_.reset(BoxedInteger::create(skillTypeId));
    setRemoteId(BoxedString::create(remoteId));
}
