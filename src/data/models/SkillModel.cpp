/*
 * Holds a skill's thresholds and links it to its topic and grades. setValues boxes the row's
 * columns and keeps the topic as an id, which getTopic later resolves through the shared
 * TopicFacade, so the row must be filled first. getGrades works from a set of ids instead and does
 * its own caching.
 */
#include "data/models/SkillModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/TopicFacade.h"
#include "data/models/TopicModel.h"

SkillModel::SkillModel() = default;
SkillModel::~SkillModel() = default;
SkillModel* SkillModel::create() { return makeAutoreleased<SkillModel>(); }

void SkillModel::setValues(int entityId, const std::string& code, int lastNAnswerToConsider, int minAccuracy,
                           int minCorrectAnswers, const std::string& name, int percentageCorrectAnswerPerPlay,
                           int sequence, int topicId) {
    setEntityId(BoxedInteger::create(entityId));
    setCode(BoxedString::create(code));
    setLastNAnswerToConsider(BoxedInteger::create(lastNAnswerToConsider));
    setMinAccuracy(BoxedInteger::create(minAccuracy));
    setMinCorrectAnswers(BoxedInteger::create(minCorrectAnswers));
    setName(BoxedString::create(name));
    setPercentageCorrectAnswerPerPlay(BoxedInteger::create(percentageCorrectAnswerPerPlay));
    setSequence(BoxedInteger::create(sequence));
    topicId_.reset(BoxedInteger::create(topicId));
}

TopicModel* SkillModel::getTopic() {
    return fetchOnce(topic_, [this]() -> BaseModel* {
        TopicFacade* facade = FacadeFactory::getSharedTopicFacadeInstance();
        return facade ? facade->findByEntityId(topicId_.get()) : nullptr;
    });
}

RefSet* SkillModel::getGrades() {
    if (!grades_) {
        GradeFacade* facade = FacadeFactory::getSharedGradeFacadeInstance();
        // Any set the facade returns is kept, even an empty one, so it is not queried again; with
        // no facade nothing is kept, null is returned and the next call tries again.
        if (facade != nullptr) grades_.reset(facade->findByObjectIds(gradeIds_));
    }
    return grades_.get();
}
