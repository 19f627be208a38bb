/*
 * Describes a curriculum topic and leads up to its domain and down to its skills. The domain comes
 * from the single id that setValues stores, so the row must be filled before getDomain is called.
 * The skills come from a set of ids and are cached by getSkills itself rather than by fetchOnce.
 */
#include "data/models/TopicModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/DomainFacade.h"
#include "data/facades/SkillFacade.h"
#include "data/models/DomainModel.h"

TopicModel::TopicModel() = default;
TopicModel::~TopicModel() = default;
TopicModel* TopicModel::create() { return makeAutoreleased<TopicModel>(); }

void TopicModel::setValues(int entityId, const std::string& code, const std::string& name,
                           const std::string& category, const std::string& subCategory, int sequence, int domainId) {
    setEntityId(BoxedInteger::create(entityId));
    setCode(BoxedString::create(code));
    setName(BoxedString::create(name));
    setCategory(BoxedString::create(category));
    setSubCategory(BoxedString::create(subCategory));
    setSequence(BoxedInteger::create(sequence));
    domainId_.reset(BoxedInteger::create(domainId));
}

DomainModel* TopicModel::getDomain() {
    return fetchOnce(domain_, [this]() -> BaseModel* {
        DomainFacade* facade = FacadeFactory::getSharedDomainFacadeInstance();
        return facade ? facade->findByEntityId(domainId_.get()) : nullptr;
    });
}

RefSet* TopicModel::getSkills() {
    // Tests for a stored set, not for its size, so an empty result is kept too and not queried
    // again.
    if (!skills_) {
        SkillFacade* facade = FacadeFactory::getSharedSkillFacadeInstance();
        if (facade != nullptr) skills_.reset(facade->findByObjectIds(skillIds_.get()));
    }
    return skills_.get();
}
