/*
 * Ties a result subtype and its prompt prefix to a topic, and optionally to one skill. setValues
 * stores the three links as boxed ids, and each getter resolves its own through a shared facade.
 * The skill link may be left out by design, so callers of getSkill must expect null even on a
 * filled row.
 */
#include "data/models/TopicResultSubTypeModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/ResultSubTypeFacade.h"
#include "data/facades/SkillFacade.h"
#include "data/facades/TopicFacade.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/SkillModel.h"
#include "data/models/TopicModel.h"

TopicResultSubTypeModel::TopicResultSubTypeModel() = default;
TopicResultSubTypeModel::~TopicResultSubTypeModel() = default;
TopicResultSubTypeModel* TopicResultSubTypeModel::create() { return makeAutoreleased<TopicResultSubTypeModel>(); }

void TopicResultSubTypeModel::setValues(int entityId, const std::string& promptPrefix, int resultSubTypeId,
                                        int topicId, int skillId) {
    setEntityId(BoxedInteger::create(entityId));
    setPromptPrefix(BoxedString::create(promptPrefix));
    resultSubTypeId_.reset(BoxedInteger::create(resultSubTypeId));
    topicId_.reset(BoxedInteger::create(topicId));
    skillId_.reset(BoxedInteger::create(skillId));
}

TopicModel* TopicResultSubTypeModel::getTopic() {
    return fetchOnce(topic_, [this]() -> BaseModel* {
        TopicFacade* facade = FacadeFactory::getSharedTopicFacadeInstance();
        return facade ? facade->findByEntityId(topicId_.get()) : nullptr;
    });
}

SkillModel* TopicResultSubTypeModel::getSkill() {
    // setValues boxes whatever int it gets, so a row without a skill holds 0 or less, not a null
    // pointer: 0 returns null here, 12 goes on to the facade. Returning early also spares a
    // pointless lookup on each call.
    if (intOf(skillId_.get()) <= 0) return nullptr;  // a row for every skill of the topic
    return fetchOnce(skill_, [this]() -> BaseModel* {
        SkillFacade* facade = FacadeFactory::getSharedSkillFacadeInstance();
        return facade ? facade->findByEntityId(skillId_.get()) : nullptr;
    });
}

ResultSubTypeModel* TopicResultSubTypeModel::getResultSubType() {
    return fetchOnce(resultSubType_, [this]() -> BaseModel* {
        ResultSubTypeFacade* facade = FacadeFactory::getSharedResultSubTypeFacadeInstance();
        return facade ? facade->findByEntityId(resultSubTypeId_.get()) : nullptr;
    });
}
