#pragma once
#include <cstdint>
#include <ctime>
#include <string>

#include "data/models/BaseModel.h"
#include "engine/RefSet.h"

class ResultSubTypeModel;
class StudentModel;

// One row of GamePlays: one board game of a learner from its start to its end.
class GamePlayModel : public BaseModel {
public:
    GamePlayModel();
    ~GamePlayModel() override;
    static GamePlayModel* create();

private:
    RefPtr<BoxedInteger> studentId_;
    RefPtr<StudentModel> student_;
    RefPtr<BoxedInteger> resultSubTypeId_;
    RefPtr<ResultSubTypeModel> resultSubType_;
    RefPtr<RefSet> fetchedGamePlaySkills_;

    Q2_RECORD_FIELD(BoxedInteger, Duration, duration_)

public:
    // UTC calendar times of the start and the end (the epoch for 0).
    virtual std::tm getStartDate() const { return startDate_; }
    virtual void setStartDate(const std::tm& date) { startDate_ = date; }
    virtual std::tm getEndDate() const { return endDate_; }
    virtual void setEndDate(const std::tm& date) { endDate_ = date; }
    virtual std::int64_t getStartDateInt() const { return startDateInt_; }
    virtual void setStartDateInt(std::int64_t seconds) { startDateInt_ = seconds; }
    virtual std::int64_t getEndDateInt() const { return endDateInt_; }
    virtual void setEndDateInt(std::int64_t seconds) { endDateInt_ = seconds; }

    Q2_RECORD_FIELD(BoxedString, Status, status_)
    Q2_RECORD_FIELD(BoxedInteger, TotalCandiesCollected, totalCandiesCollected_)

public:
    // A set handed in by its holder, neither retained nor released.
    virtual RefSet* getAssignedGamePlaySkills() const { return gamePlaySkills_; }
    virtual void setGamePlaySkills(RefSet* gamePlaySkills) { gamePlaySkills_ = gamePlaySkills; }

    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    virtual StudentModel* getStudent();
    virtual ResultSubTypeModel* getResultSubType();
    // The play's GamePlaySkills rows, fetched once (an empty set is kept too).
    virtual RefSet* getGamePlaySkills();

    void setValues(int entityId, int duration, std::int64_t startDate, std::int64_t endDate, const std::string& status,
                   int totalCandiesCollected, int studentId, int resultSubTypeId, const std::string& remoteId);
    // The learner's id as stored (0 when unfilled).
    int getStudentIdValue() const { return intOf(studentId_.get()); }

    static std::tm utcCalendarTime(std::int64_t seconds);

private:
    std::tm startDate_{};
    std::tm endDate_{};
    std::int64_t startDateInt_ = 0;
    std::int64_t endDateInt_ = 0;
    RefSet* gamePlaySkills_ = nullptr;
};
