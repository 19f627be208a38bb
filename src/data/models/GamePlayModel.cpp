/*
 * Fills a play record from plain column values and finds its learner, result subtype and skill
 * rows on demand. Start and end are each held in two forms, seconds and UTC calendar time, which
 * setValues derives from one number. The skill rows fetched here are separate from the set
 * assigned by a holder: getGamePlaySkills never reads the assigned one.
 */
#include "data/models/GamePlayModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/GamePlaySkillFacade.h"
#include "data/facades/ResultSubTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/StudentModel.h"

GamePlayModel::GamePlayModel() = default;
GamePlayModel::~GamePlayModel() = default;

GamePlayModel* GamePlayModel::create() { return makeAutoreleased<GamePlayModel>(); }

std::tm GamePlayModel::utcCalendarTime(std::int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm calendar{};
    // Writes into the local struct rather than the shared buffer of gmtime. For 86400 seconds it
    // gives tm_year 70, tm_mon 0 and tm_mday 2, that is 2 January 1970, 00:00 UTC.
    gmtime_r(&time, &calendar);
    return calendar;
}

StudentModel* GamePlayModel::getStudent() {
    return fetchOnce(student_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedStudentFacadeInstance();
        return facade ? facade->findByEntityId(studentId_.get()) : nullptr;
    });
}

ResultSubTypeModel* GamePlayModel::getResultSubType() {
    return fetchOnce(resultSubType_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedResultSubTypeFacadeInstance();
        return facade ? facade->findByEntityId(resultSubTypeId_.get()) : nullptr;
    });
}

RefSet* GamePlayModel::getGamePlaySkills() {
    // Once filled, the set is not refreshed, so rows the facade would find later do not show up in
    // this object.
    if (!fetchedGamePlaySkills_) {
        RefSet* rows = FacadeFactory::getSharedGamePlaySkillFacadeInstance()->findByGamePlayEntityId(getEntityId());
        // A null answer becomes an empty set, which gives callers something to iterate and stops
        // the test above from querying again.
        fetchedGamePlaySkills_.reset(rows ? rows : RefSet::create());
    }
    return fetchedGamePlaySkills_.get();
}

void GamePlayModel::setValues(int entityId, int duration, std::int64_t startDate, std::int64_t endDate,
                              const std::string& status, int totalCandiesCollected, int studentId,
                              int resultSubTypeId, const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setDuration(BoxedInteger::create(duration));
    // The setters for seconds and calendar time do not update each other, so a change of date has
    // to set both.
    setStartDateInt(startDate);
    setStartDate(utcCalendarTime(startDate));
    setEndDateInt(endDate);
    setEndDate(utcCalendarTime(endDate));
    setStatus(BoxedString::create(status));
    setTotalCandiesCollected(BoxedInteger::create(totalCandiesCollected));
    // A learner already fetched by getStudent stays cached when this id changes.
    studentId_.reset(BoxedInteger::create(studentId));
    resultSubTypeId_.reset(BoxedInteger::create(resultSubTypeId));
    setRemoteId(BoxedString::create(remoteId));
}
