#pragma once
#include <functional>
#include <string>

#include "data/models/BaseModel.h"
#include "engine/RefArray.h"
#include "engine/RefSet.h"

class Answer;
class SkillModel;

// One row of SkillTypes: the generator parameters of one way of testing a
// skill. The discriminator column names the subclass (see SkillTypeBuilder).
class SkillTypeModel : public BaseModel {
public:
    SkillTypeModel();
    ~SkillTypeModel() override;

    static SkillTypeModel* create();

    Q2_RECORD_FIELD(BoxedFloat, MaxAnswer, maxAnswer_)
    Q2_RECORD_FIELD(BoxedFloat, MinAnswer, minAnswer_)
    Q2_RECORD_FIELD(BoxedFloat, MaxWrongAnswer, maxWrongAnswer_)
    Q2_RECORD_FIELD(BoxedFloat, MinWrongAnswer, minWrongAnswer_)
    Q2_RECORD_FIELD(BoxedInteger, MinAnswersPerPlay, minAnswersPerPlay_)
    Q2_RECORD_FIELD(BoxedInteger, MaxNum1, maxNum1_)
    Q2_RECORD_FIELD(BoxedInteger, MinNum1, minNum1_)
    Q2_RECORD_FIELD(BoxedInteger, Sequence, sequence_)
    Q2_RECORD_FIELD(BoxedInteger, MaxParallelSkillTypes, maxParallelSkillTypes_)

public:
    // The answer's own verdict on this skill type (Answer::isValidSkill).
    virtual bool isValidAnswer(Answer* answer);
    // The owning Skills row, fetched on first use and kept.
    virtual SkillModel* getSkill();
    // The skill types paired with this one in ParallelSkillTypes, fetched once.
    virtual RefSet* getMyParallelSkillTypes();
    // The records of otherParallelSkillTypeIds (never filled from a row: an empty set).
    virtual RefSet* getOtherParallelSkillTypes();
    // The record's own class name, the discriminator it was built from.
    virtual std::string className() const { return "SkillTypeModel"; }

    // A text holding the run-time class name; generators match on it.
    std::string getName() const { return className(); }

    void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                   int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                   int skillId);

    // Ascending sequence, then ascending entityId.
    static void sortBySequence(RefArray* skillTypes);

    // Answers live with the math content; it installs how a record asks one
    // (Answer::isValidSkill and Answer::getEquationValue). Until then an answer
    // accepts no skill type and reads as the empty text.
    struct AnswerQueries {
        std::function<bool(Answer*, SkillTypeModel*)> isValidSkill;
        std::function<BoxedString*(Answer*)> getEquationValue;
    };
    static void setAnswerQueries(AnswerQueries queries);
    static const AnswerQueries& answerQueries();

protected:
    // The answer's equation value read as an int (0 when there is none).
    static int answerIntValue(Answer* answer);

private:
    RefPtr<BoxedInteger> skillId_;
    RefPtr<SkillModel> skill_;
    RefPtr<RefSet> myParallelSkillTypes_;
    RefPtr<RefSet> otherParallelSkillTypes_;
    RefPtr<RefSet> otherParallelSkillTypeIds_;
};
