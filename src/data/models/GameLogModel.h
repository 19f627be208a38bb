#pragma once
#include <string>

#include "data/models/BaseModel.h"

class Equation;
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
    // The candy's equation, not stored; retained.
    virtual Equation* getEquationObject() const;
    virtual void setEquationObject(Equation* equation);

    Q2_RECORD_FIELD(BoxedInteger, Result, result_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    virtual GamePlaySkillModel* getGamePlaySkill();

    void setValues(int entityId, const std::string& desiredAnswer, int duration, const std::string& equation,
                   int result, int gamePlaySkillId, const std::string& remoteId);

private:
    RefPtr<Equation> equationObject_;
};
