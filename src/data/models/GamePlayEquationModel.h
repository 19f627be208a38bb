/*
 * Declares a record that keeps the ids of its play and skill type beside the related records
 * themselves, so the ids can be read without a lookup.
 */
#pragma once
#include <string>

#include "data/models/BaseModel.h"

class GamePlayModel;
class SkillTypeModel;

// One row of GamePlayEquations: an equation put on a candy during a play.
class GamePlayEquationModel : public BaseModel {
public:
    GamePlayEquationModel();
    // Defined in the .cpp, where the full types behind the RefPtr members are included; here they
    // are only declared.
    ~GamePlayEquationModel() override;
    static GamePlayEquationModel* create();

private:
    RefPtr<GamePlayModel> gamePlay_;
    // Null until setValues runs; gamePlay_ is found from it.
    RefPtr<BoxedInteger> gamePlayId_;
    RefPtr<SkillTypeModel> skillType_;
    RefPtr<BoxedInteger> skillTypeId_;

    Q2_RECORD_FIELD(BoxedString, Answer, answer_)  // not stored; free for the holder
    Q2_RECORD_FIELD(BoxedString, DesiredAnswer, desiredAnswer_)
    Q2_RECORD_FIELD(BoxedString, Equation, equation_)
    Q2_RECORD_FIELD(BoxedInteger, Num1, num1_)
    Q2_RECORD_FIELD(BoxedInteger, Num2, num2_)
    Q2_RECORD_FIELD(BoxedInteger, IsCorrect, isCorrect_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    // Not const, since the first successful call fills the cache. The result is null when no
    // record is found.
    virtual GamePlayModel* getGamePlay();
    virtual SkillTypeModel* getSkillType();

    BoxedInteger* getGamePlayId() const { return gamePlayId_.get(); }
    BoxedInteger* getSkillTypeId() const { return skillTypeId_.get(); }
    // Five ints stand in a row, so swapped arguments still compile; keep to the order num1, num2,
    // isCorrect, gamePlayId, skillTypeId.
    void setValues(int entityId, const std::string& desiredAnswer, const std::string& equation, int num1, int num2,
                   int isCorrect, int gamePlayId, int skillTypeId, const std::string& remoteId);
};
