/*
 * Fills a grade from plain column values and fetches its skills through the shared facade by the
 * grade's own entityId, so setValues has to come before getSkills.
 */
#include "data/models/GradeModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/SkillFacade.h"

GradeModel::GradeModel() = default;
GradeModel::~GradeModel() = default;
GradeModel* GradeModel::create() { return makeAutoreleased<GradeModel>(); }

void GradeModel::setValues(int entityId, const std::string& code, const std::string& name) {
    setEntityId(BoxedInteger::create(entityId));
    setCode(BoxedString::create(code));
    setName(BoxedString::create(name));
}

RefSet* GradeModel::getSkills() {
    if (!skills_) {
        SkillFacade* facade = FacadeFactory::getSharedSkillFacadeInstance();
        // Without a facade, or when it answers null, skills_ stays null: the caller gets null and
        // the next call tries again.
        if (facade != nullptr) skills_.reset(facade->findByGradeId(getEntityId()));
    }
    return skills_.get();
}
