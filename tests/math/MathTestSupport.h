#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/TessavonRandom.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/SkillModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/RefCounted.h"
#include "engine/RefSet.h"

// The 24 columns of a SkillTypes row that the whole-number classes use.
struct SkillTypeColumns {
    int entityId = 1;
    float maxAnswer = 20;
    float minAnswer = 2;
    float maxWrongAnswer = 20;
    float minWrongAnswer = 2;
    int maxNum1 = 20;
    int minNum1 = 1;
    int isWithCarry = 0;
    int maxMultiplier = 0;
    int minMultiplier = 0;
    int num2MultipleOf = 0;
    int correctDivisor = 0;
    int minFactorsRequired = 0;
    int correctMultiplier = 0;
    int isWithBorrow = 0;
};

// What a test record answers without a database: its skill and its parallel
// skill types.
class TestRecordHooks {
public:
    virtual ~TestRecordHooks() = default;
    RefPtr<SkillModel> skill;
    RefPtr<RefSet> parallels;
};

// A skill-type record of the given discriminator whose skill (with the given
// share of correct answers) and parallel skill types live in memory.
SkillTypeModel* makeSkillType(const std::string& discriminator, const SkillTypeColumns& columns,
                              int percentageCorrect = 40);
void addParallel(SkillTypeModel* owner, SkillTypeModel* parallel);

// A topic result sub-type whose result sub-type lives in memory.
TopicResultSubTypeModel* makeTopic(int subTypeEnumValue, const std::string& promptPrefix = "Equal To");
ResultSubTypeModel* makeResultSubType(int subTypeEnumValue);

// Replaces the random source while it lives. Scripted values are handed out
// in order, then zeros.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> values);
    ~ScriptedRandom();
    void push(std::uint32_t value);
    std::size_t remaining() const;

private:
    struct State;
    State* state_;
};

class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) { TessavonRandom::setSource(TessavonRandom::seededSource(seed)); }
    ~SeededRandom() { TessavonRandom::setSource({}); }
};

// Drops what a test left in the release pool.
void drainPool();
