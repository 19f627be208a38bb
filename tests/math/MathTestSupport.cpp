/*
 * Builds in-memory records and scripted random numbers for the generator tests, so that they run
 * without a database. A skill type is made as a test subclass of the real model, filled through
 * setValues, and given its skill and an empty set of parallels, which addParallel then fills.
 * Topics are built the same way around an in-memory result sub-type. Skill types and topics belong
 * to the release pool, so they must not be used after drainPool unless something else holds them.
 */
#include "MathTestSupport.h"

#include <memory>
#include <mutex>

#include "data/models/skilltypes/SkillTypeAdditionModel.h"
#include "data/models/skilltypes/SkillTypeAdditionWithMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeBuilder.h"
#include "data/models/skilltypes/SkillTypeDivisionModel.h"
#include "data/models/skilltypes/SkillTypeFactorModel.h"
#include "data/models/skilltypes/SkillTypeMultipleModel.h"
#include "data/models/skilltypes/SkillTypeMultiplicationModel.h"
#include "data/models/skilltypes/SkillTypePrimeModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionByMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionModel.h"
#include "engine/RefArray.h"

namespace {

// Works for every skill-type model because it overrides the two lookups by name and answers them
// from the hooks. Both getters hand out plain pointers that the record keeps owning.
template <class Base>
class TestSkillType : public Base, public TestRecordHooks {
public:
    SkillModel* getSkill() override { return skill.get(); }
    RefSet* getMyParallelSkillTypes() override { return parallels.get(); }
};

template <class Base>
TestSkillType<Base>* newRecord() {
    return makeAutoreleased<TestSkillType<Base>>();
}

class TestTopic : public TopicResultSubTypeModel {
public:
    RefPtr<ResultSubTypeModel> resultSubType;
    ResultSubTypeModel* getResultSubType() override { return resultSubType.get(); }
};

}  // namespace

// The discriminator picks the concrete model, since each has its own setValues signature. Only the
// columns that class uses are passed on, so setting isWithBorrow on an addition row has no effect.
// An unknown discriminator gives nullptr.
SkillTypeModel* makeSkillType(const std::string& discriminator, const SkillTypeColumns& c, int percentageCorrect) {
    SkillTypeModel* record = nullptr;
// The eleven leading arguments shared by all nine setValues calls. Each maximum comes before its
// minimum, unlike the usual reading order, and a swapped pair would still compile because both
// have the same type.
#define COMMON c.entityId, c.maxAnswer, c.minAnswer, c.maxWrongAnswer, c.minWrongAnswer, 1, c.maxNum1, c.minNum1, 1, 2, 1
    if (discriminator == "SkillTypeAdditionModel") {
        auto* r = newRecord<SkillTypeAdditionModel>();
        r->setValues(COMMON, c.isWithCarry);
        record = r;
    } else if (discriminator == "SkillTypeAdditionWithMultipleOfModel") {
        auto* r = newRecord<SkillTypeAdditionWithMultipleOfModel>();
        r->setValues(COMMON, c.num2MultipleOf, c.minMultiplier, c.maxMultiplier, c.isWithCarry);
        record = r;
    } else if (discriminator == "SkillTypeSubtractionModel") {
        auto* r = newRecord<SkillTypeSubtractionModel>();
        r->setValues(COMMON, c.isWithBorrow);
        record = r;
    } else if (discriminator == "SkillTypeSubtractionByMultipleOfModel") {
        auto* r = newRecord<SkillTypeSubtractionByMultipleOfModel>();
        // The multiplier columns go in as maximum, minimum, multiple here, while the addition
        // counterpart above takes multiple, minimum, maximum. All are ints, so the compiler would
        // not notice a mix-up.
        r->setValues(COMMON, c.maxMultiplier, c.minMultiplier, c.num2MultipleOf, c.isWithBorrow);
        record = r;
    } else if (discriminator == "SkillTypeMultiplicationModel") {
        auto* r = newRecord<SkillTypeMultiplicationModel>();
        r->setValues(COMMON, c.correctMultiplier);
        record = r;
    } else if (discriminator == "SkillTypeDivisionModel") {
        auto* r = newRecord<SkillTypeDivisionModel>();
        r->setValues(COMMON, c.correctDivisor);
        record = r;
    } else if (discriminator == "SkillTypeFactorModel") {
        auto* r = newRecord<SkillTypeFactorModel>();
        r->setValues(COMMON, c.minFactorsRequired);
        record = r;
    } else if (discriminator == "SkillTypeMultipleModel") {
        auto* r = newRecord<SkillTypeMultipleModel>();
        r->setValues(COMMON);
        record = r;
    } else if (discriminator == "SkillTypePrimeModel") {
        auto* r = newRecord<SkillTypePrimeModel>();
        r->setValues(COMMON);
        record = r;
    }
#undef COMMON
    if (record == nullptr) {
        return nullptr;
    }
    // A sideways cast: SkillTypeModel and TestRecordHooks are separate bases of the test record,
    // so only a run-time cast gets from one to the other.
    auto* hooks = dynamic_cast<TestRecordHooks*>(record);
    SkillModel* skill = SkillModel::create();
    // The skill reuses the row's entityId, so skill types with different ids also get different
    // skills.
    skill->setValues(c.entityId, "SKILL", 24, 70, 12, "Test skill", percentageCorrect, 1, 1);
    hooks->skill.reset(skill);
    hooks->parallels.reset(RefSet::create());
    return record;
}

// The link goes one way: the parallel does not learn about its owner. The owner must come from
// makeSkillType, as the cast finds the hooks only on those records.
void addParallel(SkillTypeModel* owner, SkillTypeModel* parallel) {
    dynamic_cast<TestRecordHooks*>(owner)->parallels->add(parallel);
}

ResultSubTypeModel* makeResultSubType(int subTypeEnumValue) {
    ResultSubTypeModel* resultSubType = ResultSubTypeModel::create();
    // The enum value doubles as entity id and code suffix, so 5 gives the code "RST_5".
    resultSubType->setValues(subTypeEnumValue, "RST_" + std::to_string(subTypeEnumValue), "Sub-type", subTypeEnumValue,
                             1);
    return resultSubType;
}

// The topic's own id and the id of its sub-type both come from the enum value, so two topics made
// for the same value carry equal ids.
TopicResultSubTypeModel* makeTopic(int subTypeEnumValue, const std::string& promptPrefix) {
    auto* topic = makeAutoreleased<TestTopic>();
    topic->setValues(subTypeEnumValue, promptPrefix, subTypeEnumValue, 1, 0);
    topic->resultSubType.reset(makeResultSubType(subTypeEnumValue));
    return topic;
}

// Lives on the heap so that the random source can share it with the ScriptedRandom object. The
// mutex guards the queue because draws and pushes may come from different threads.
struct ScriptedRandom::State {
    std::mutex mutex;
    std::deque<std::uint32_t> values;
};

ScriptedRandom::ScriptedRandom(std::vector<std::uint32_t> values) : state_(new State) {
    state_->values.assign(values.begin(), values.end());
    State* state = state_;
    // The source captures the state pointer and not the object, so values pushed later are still
    // seen by the installed function.
    TessavonRandom::setSource([state]() -> std::uint32_t {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->values.empty()) return 0;
        const std::uint32_t value = state->values.front();
        state->values.pop_front();
        return value;
    });
}

ScriptedRandom::~ScriptedRandom() {
    // The source has to be replaced before the state is deleted, as the installed function still
    // points to it.
    TessavonRandom::setSource({});
    delete state_;
}

void ScriptedRandom::push(std::uint32_t value) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->values.push_back(value);
}

// Draws made after the script ran out are not counted: zero left means that the script was used
// up, not that it was exactly long enough.
std::size_t ScriptedRandom::remaining() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->values.size();
}

void drainPool() { ReleasePool::current().drain(); }
