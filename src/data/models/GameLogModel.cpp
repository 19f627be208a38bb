/*
 * Holds a log row as boxed values and finds the play skill it belongs to through the shared facade
 * on first request. The equation exists twice, as the row's text and as an optional live object,
 * and neither setter updates the other. Call setValues before getGamePlaySkill, because a play
 * skill that is already cached is not dropped when the id changes.
 */
#include "data/models/GameLogModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/GamePlaySkillFacade.h"
#include "data/models/GamePlaySkillModel.h"
#include "math/Equation.h"

GameLogModel::GameLogModel() = default;

Equation* GameLogModel::getEquationObject() const { return equationObject_.get(); }

void GameLogModel::setEquationObject(Equation* equation) {
    if (equationObject_.get() != equation) equationObject_.reset(equation);
}
GameLogModel::~GameLogModel() = default;

GameLogModel* GameLogModel::create() { return makeAutoreleased<GameLogModel>(); }

GamePlaySkillModel* GameLogModel::getGamePlaySkill() {
    return fetchOnce(gamePlaySkill_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedGamePlaySkillFacadeInstance();
        // The id is null for a record made in memory without setValues. With no facade the lookup
        // counts as a miss.
        return facade ? facade->findByEntityId(gamePlaySkillId_.get()) : nullptr;
    });
}

void GameLogModel::setValues(int entityId, const std::string& desiredAnswer, int duration, const std::string& equation,
                             int result, int gamePlaySkillId, const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setDesiredAnswer(BoxedString::create(desiredAnswer));
    setDuration(BoxedInteger::create(duration));
    setEquation(BoxedString::create(equation));
    setResult(BoxedInteger::create(result));
    gamePlaySkillId_.reset(BoxedInteger::create(gamePlaySkillId));
    setRemoteId(BoxedString::create(remoteId));
}
