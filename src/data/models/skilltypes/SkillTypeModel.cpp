/*
 * Boxes the values of a skill type row, looks up its related records on demand and passes
 * questions about answers to installed callbacks. setValues comes first in a record's life, since
 * the later lookups use the ids it stores. The callbacks are one set shared by all records, so
 * they must be installed before answers can be accepted.
 */
#include "data/models/skilltypes/SkillTypeModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/SkillFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/models/SkillModel.h"

namespace {
SkillTypeModel::AnswerQueries& installedQueries() {
    // A function-local static is built on first use, so callbacks can be installed even while
    // other globals are still being initialized.
    static SkillTypeModel::AnswerQueries queries;
    return queries;
}
}  // namespace

SkillTypeModel::SkillTypeModel() = default;
SkillTypeModel::~SkillTypeModel() = default;

SkillTypeModel* SkillTypeModel::create() { return makeAutoreleased<SkillTypeModel>(); }

// Replaces both callbacks at once, with no lock; a reference got earlier from answerQueries sees
// the new pair.
void SkillTypeModel::setAnswerQueries(AnswerQueries queries) { installedQueries() = std::move(queries); }

const SkillTypeModel::AnswerQueries& SkillTypeModel::answerQueries() { return installedQueries(); }

bool SkillTypeModel::isValidAnswer(Answer* answer) {
    const AnswerQueries& queries = installedQueries();
    // A null answer or a missing callback counts as a refusal; calling an empty std::function
    // would throw.
    return answer != nullptr && queries.isValidSkill && queries.isValidSkill(answer, this);
}

int SkillTypeModel::answerIntValue(Answer* answer) {
    const AnswerQueries& queries = installedQueries();
    // 0 stands for no answer, no callback and no value alike, so callers can't tell these from a
    // real 0.
    if (answer == nullptr || !queries.getEquationValue) return 0;
    BoxedString* value = queries.getEquationValue(answer);
    return value ? value->intValue() : 0;
}

void SkillTypeModel::setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer,
                               float minWrongAnswer, int minAnswersPerPlay, int maxNum1, int minNum1, int sequence,
                               int maxParallelSkillTypes, int skillId) {
    setEntityId(BoxedInteger::create(entityId));
    setMaxAnswer(BoxedFloat::create(maxAnswer));
    setMinAnswer(BoxedFloat::create(minAnswer));
    setMaxWrongAnswer(BoxedFloat::create(maxWrongAnswer));
    setMinWrongAnswer(BoxedFloat::create(minWrongAnswer));
    setMinAnswersPerPlay(BoxedInteger::create(minAnswersPerPlay));
    setMaxNum1(BoxedInteger::create(maxNum1));
    setMinNum1(BoxedInteger::create(minNum1));
    setSequence(BoxedInteger::create(sequence));
    setMaxParallelSkillTypes(BoxedInteger::create(maxParallelSkillTypes));
    // The skill id has no generated setter; it is kept privately as the key for getSkill.
    skillId_.reset(BoxedInteger::create(skillId));
}

SkillModel* SkillTypeModel::getSkill() {
    return fetchOnce(skill_, [this]() -> BaseModel* {
        SkillFacade* facade = FacadeFactory::getSharedSkillFacadeInstance();
        return facade ? facade->findByEntityId(skillId_.get()) : nullptr;
    });
}

RefSet* SkillTypeModel::getMyParallelSkillTypes() {
    if (!myParallelSkillTypes_) {
        SkillTypeFacade* facade = FacadeFactory::getSharedSkillTypeFacadeInstance();
        // With no facade the field stays empty, so the next call tries again instead of
        // remembering the failure.
        if (facade != nullptr) myParallelSkillTypes_.reset(facade->fetchAllParallelSkillTypesFor(getEntityId()));
    }
    return myParallelSkillTypes_.get();
}

RefSet* SkillTypeModel::getOtherParallelSkillTypes() {
    if (!otherParallelSkillTypes_) {
        SkillTypeFacade* facade = FacadeFactory::getSharedSkillTypeFacadeInstance();
        if (facade != nullptr)
            otherParallelSkillTypes_.reset(facade->findByObjectIds(otherParallelSkillTypeIds_.get()));
    }
    return otherParallelSkillTypes_.get();
}

void SkillTypeModel::sortBySequence(RefArray* skillTypes) {
    if (skillTypes == nullptr) return;
    skillTypes->sort([](RefCounted* a, RefCounted* b) {
        // Elements of another type sort as sequence 0 and id 0 rather than failing the cast.
        auto* left = dynamic_cast<SkillTypeModel*>(a);
        auto* right = dynamic_cast<SkillTypeModel*>(b);
        const int leftSequence = left ? intOf(left->getSequence()) : 0;
        const int rightSequence = right ? intOf(right->getSequence()) : 0;
        if (leftSequence != rightSequence) return leftSequence < rightSequence;
        // Ids break ties so the order is repeatable: (sequence 2, id 7), (1, 9), (2, 3) becomes
        // (1, 9), (2, 3), (2, 7).
        return (left ? left->entityIdValue() : 0) < (right ? right->entityIdValue() : 0);
    });
}
