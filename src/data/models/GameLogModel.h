#pragma once
#include <string>

#include "data/models/BaseModel.h"

class GamePlaySkillModel;

// One row of GameLogs: one candy eaten, right (result 1) or wrong (0). The
// play strategy makes them in memory with only the equation and the result.
class GameLogModel : public BaseModel {
public:
    GameLogModel();
    ~GameLogModel() override;
    static GameLogModel* create();

private:
    RefPtr<GamePlaySkillModel> gamePlaySkill_;
    RefPtr<BoxedInteger> gamePlaySkillId_;

    Q2_RECORD_FIELD(BoxedString, DesiredAnswer, desiredAnswer_)
    Q2_RECORD_FIELD(BoxedInteger, Duration, duration_)
    Q2_RECORD_FIELD(BoxedString, Equation, equation_)

public:
    // The candy's equation (a math `Equation`), not stored; retained.
    virtual RefCounted* getEquationObject() const { return equationObject_.get(); }
    virtual void setEquationObject(RefCounted* equation) {
        if (equationObject_.get() != equation) equationObject_.reset(equation);
    }

    Q2_RECORD_FIELD(BoxedInteger, Result, result_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    virtual GamePlaySkillModel* getGamePlaySkill();

    void setValues(int entityId, const std::string& desiredAnswer, int duration, const std::string& equation,
                   int result, int gamePlaySkillId, const std::string& remoteId);

private:
    RefPtr<RefCounted> equationObject_;
};
