#pragma once
#include <string>

#include "data/models/BaseModel.h"
#include "engine/RefSet.h"

class TopicModel;

// One row of Skills: a skill of a topic with the thresholds of its mastery.
class SkillModel : public BaseModel {
public:
    SkillModel();
    ~SkillModel() override;
    static SkillModel* create();

private:
    RefPtr<RefSet> grades_;
    RefPtr<TopicModel> topic_;
    RefSet* gradeIds_ = nullptr;  // no row fills it
    RefPtr<BoxedInteger> topicId_;

    Q2_RECORD_FIELD(BoxedString, Code, code_)
    Q2_RECORD_FIELD(BoxedInteger, LastNAnswerToConsider, lastNAnswerToConsider_)
    Q2_RECORD_FIELD(BoxedInteger, MinAccuracy, minAccuracy_)
    Q2_RECORD_FIELD(BoxedInteger, MinCorrectAnswers, minCorrectAnswers_)
    Q2_RECORD_FIELD(BoxedString, Name, name_)
    Q2_RECORD_FIELD(BoxedInteger, PercentageCorrectAnswerPerPlay, percentageCorrectAnswerPerPlay_)
    Q2_RECORD_FIELD(BoxedInteger, Sequence, sequence_)

public:
    // The skill's topic, fetched on first use and kept.
    virtual TopicModel* getTopic();
    // The grades of gradeIds (never filled from a row: an empty set), kept.
    virtual RefSet* getGrades();

    void setValues(int entityId, const std::string& code, int lastNAnswerToConsider, int minAccuracy,
                   int minCorrectAnswers, const std::string& name, int percentageCorrectAnswerPerPlay, int sequence,
                   int topicId);
};
