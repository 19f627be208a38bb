#pragma once
#include <string>

#include "data/models/BaseModel.h"

class GamePlayModel;
class SkillTypeModel;

// One row of GamePlaySkills: a play's result for one skill type.
class GamePlaySkillModel : public BaseModel {
public:
    GamePlaySkillModel();
    ~GamePlaySkillModel() override;
    static GamePlaySkillModel* create();

private:
    RefPtr<BoxedInteger> gamePlayId_;
    RefPtr<GamePlayModel> gamePlay_;
    RefPtr<BoxedInteger> skillTypeId_;
    RefPtr<SkillTypeModel> skillType_;

    Q2_RECORD_FIELD(BoxedInteger, Accuracy, accuracy_)
    Q2_RECORD_FIELD(BoxedInteger, Speed, speed_)
    Q2_RECORD_FIELD(BoxedInteger, CorrectAnswers, correctAnswers_)
    Q2_RECORD_FIELD(BoxedInteger, TotalCorrectAnswers, totalCorrectAnswers_)
    Q2_RECORD_FIELD(BoxedInteger, WrongAnswers, wrongAnswers_)
    Q2_RECORD_FIELD(BoxedInteger, TotalWrongAnswers, totalWrongAnswers_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    virtual GamePlayModel* getGamePlay();
    virtual SkillTypeModel* getSkillType();

    void setValues(int entityId, int accuracy, int speed, int correctAnswers, int totalCorrectAnswers,
                   int wrongAnswers, int totalWrongAnswers, int gamePlayId, int skillTypeId,
                   const std::string& remoteId);
    // Percent correct among the answers given, truncated; 0 without answers.
    BoxedInteger* computeAccuracy() const;
    // Answers per minute over the play's duration (see the .cpp for the rule).
    BoxedInteger* computeSpeed();

    BoxedInteger* getGamePlayId() const { return gamePlayId_.get(); }
    BoxedInteger* getSkillTypeId() const { return skillTypeId_.get(); }
};
