// The facades and records of the shipped curriculum: grades, domains, topics,
// skills, result types, worlds and scenes.
#include <algorithm>
#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/StoreSession.h"
#include "data/facades/DomainFacade.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/ResultSubTypeFacade.h"
#include "data/facades/SceneFacade.h"
#include "data/facades/SkillFacade.h"
#include "data/facades/TopicFacade.h"
#include "data/facades/TopicResultSubTypeFacade.h"
#include "data/facades/WorldFacade.h"
#include "data/models/DomainModel.h"
#include "data/models/GradeModel.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/ResultTypeModel.h"
#include "data/models/SceneModel.h"
#include "data/models/SkillModel.h"
#include "data/models/TopicModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/WorldModel.h"
#include "data/sql/SqlException.h"

namespace {

BoxedInteger* id(int value) { return BoxedInteger::create(value); }
// The box belongs to the current release pool, so callers needn't release it.
BoxedString* str(const std::string& text) { return BoxedString::create(text); }
// Null gets a text of its own, so a missing box and a box with an empty string give different
// results in the checks.
std::string text(const BoxedString* box) { return box ? box->text() : "<null>"; }
// The odd number for null keeps a missing box from passing as 0, which several tests expect from
// empty columns.
int value(const BoxedInteger* box) { return box ? box->getValue() : -12345; }

// Runs each test against the shipped database, opened in SetUp. Tests add rows through exec() and
// read them back through the facades.
class CurriculumFacadesTest : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        openShippedStore();
    }
    // Later lookups fail loudly: proves a getter answered from its cache.
    void closeStore() { SQLDataStore::closeForTesting(); }
    // Sorted, so that two results can be compared whatever order the set yields. The cast is
    // unchecked: the set must hold skills only.
    std::vector<std::string> codesOf(RefSet* skills) {
        std::vector<std::string> codes;
        for (RefCounted* s : *skills) codes.push_back(text(static_cast<SkillModel*>(s)->getCode()));
        std::sort(codes.begin(), codes.end());
        return codes;
    }
};

TEST_F(CurriculumFacadesTest, GradeByCodeIsExact) {
    GradeFacade* grades = FacadeFactory::getSharedGradeFacadeInstance();
    GradeModel* kg = grades->findByGradeCode(str("KG"));
    ASSERT_NE(kg, nullptr);
    EXPECT_EQ(kg->entityIdValue(), 6);
    EXPECT_EQ(text(kg->getName()), "KG");
    // The comparison minds the case, and an unknown, empty or null code gives null, not an error.
    EXPECT_EQ(grades->findByGradeCode(str("kg")), nullptr);
    EXPECT_EQ(grades->findByGradeCode(str("G9")), nullptr);
    EXPECT_EQ(grades->findByGradeCode(str("")), nullptr);
    EXPECT_EQ(grades->findByGradeCode(nullptr), nullptr);
}

// In SQL, NULL is not equal to the empty string, so row 40 must not be found by an empty code.
// Once row 41 really stores one, the same call finds it.
TEST_F(CurriculumFacadesTest, EmptyGradeCodeMatchesOnlyAnEmptyCodeNotNull) {
    exec("insert into Grades (entityId, code, name) values (40, NULL, 'no code')");
    GradeFacade* grades = FacadeFactory::getSharedGradeFacadeInstance();
    EXPECT_EQ(grades->findByGradeCode(str("")), nullptr);
    exec("insert into Grades (entityId, code, name) values (41, '', 'empty code')");
    GradeModel* empty = grades->findByGradeCode(str(""));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->entityIdValue(), 41);
}

// The insert adds a second row with the code G1. The lookup doesn't stop at the first match, so
// the later row 50 wins over the shipped one.
TEST_F(CurriculumFacadesTest, SeveralRowsOfOneCodeGiveTheLastRead) {
    exec("insert into Grades (entityId, code, name) values (50, 'G1', 'Grade 1 again')");
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(str("G1"));
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->entityIdValue(), 50);
}

TEST_F(CurriculumFacadesTest, DomainsAndTopicsById) {
    DomainFacade* domains = FacadeFactory::getSharedDomainFacadeInstance();
    // The lookup by id returns a base type. A cast to the wrong record gives null, so the
    // assertion covers a missing row and a wrong type alike.
    auto* fd = dynamic_cast<DomainModel*>(domains->findByEntityId(id(3)));
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(text(fd->getCode()), "FD");
    EXPECT_EQ(text(fd->getName()), "Fractions and Decimals");
    EXPECT_EQ(domains->findByEntityId(id(0)), nullptr);

    auto* topic = dynamic_cast<TopicModel*>(FacadeFactory::getSharedTopicFacadeInstance()->findByEntityId(id(7)));
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(text(topic->getCode()), "FRACTIONS");
    EXPECT_EQ(text(topic->getCategory()), "Fractions and Decimals");
    EXPECT_EQ(text(topic->getSubCategory()), "Fractions");
    ASSERT_NE(topic->getDomain(), nullptr);
    EXPECT_EQ(topic->getDomain()->entityIdValue(), 3);
    EXPECT_EQ(topic->getSkills()->count(), 0u) << "no row fills the skill ids";
}

// The row fills only its id and code. The empty number columns read as 0, and the domain id of 0
// then finds no domain, so the getter gives null.
TEST_F(CurriculumFacadesTest, NullTopicColumnsReadAsZero) {
    exec("insert into Topics (entityId, code) values (60, 'BARE')");
    auto* topic = dynamic_cast<TopicModel*>(FacadeFactory::getSharedTopicFacadeInstance()->findByEntityId(id(60)));
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(value(topic->getSequence()), 0);
    // An empty box, not a null one; text() would give "<null>" for the latter.
    EXPECT_EQ(text(topic->getName()), "");
    EXPECT_EQ(topic->getDomain(), nullptr) << "domain 0 does not exist";
}

// The curriculum code is asked for on each lookup, so a new source takes effect on the same facade
// without reopening anything.
TEST_F(CurriculumFacadesTest, SkillsOfAGradeDependOnTheCurriculum) {
    SkillFacade* skills = FacadeFactory::getSharedSkillFacadeInstance();
    std::vector<std::string> core = codesOf(skills->findByGradeId(id(2)));
    StoreSession::setCurriculumCodeSource([] { return std::string("CBSE"); });
    std::vector<std::string> cbse = codesOf(skills->findByGradeId(id(2)));
    EXPECT_FALSE(core.empty());
    EXPECT_FALSE(cbse.empty());
    // Both lists are sorted, so they differ in content and not just in order.
    EXPECT_NE(core, cbse);
    EXPECT_NE(std::find(cbse.begin(), cbse.end(), "TAB_2"), cbse.end()) << "CBSE grade 2 learns tables of 2";
    EXPECT_EQ(std::find(core.begin(), core.end(), "TAB_2"), core.end());

    StoreSession::setCurriculumCodeSource([] { return std::string("NONE"); });
    // An unknown curriculum gives an empty set, not null, and callers can count it without a
    // check.
    EXPECT_EQ(skills->findByGradeId(id(2))->count(), 0u);
}

TEST_F(CurriculumFacadesTest, GradeSkillsAreFetchedOnce) {
    GradeModel* kg = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(str("KG"));
    ASSERT_NE(kg, nullptr);
    // This first call runs the query and fills the cache; the one after closeStore() can only
    // succeed from what the record kept.
    const std::size_t count = kg->getSkills()->count();
    EXPECT_GT(count, 0u);
    closeStore();
    EXPECT_EQ(kg->getSkills()->count(), count);
}

TEST_F(CurriculumFacadesTest, SkillRecordAndItsTopic) {
    auto* skill = dynamic_cast<SkillModel*>(FacadeFactory::getSharedSkillFacadeInstance()->findByEntityId(id(33)));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(text(skill->getCode()), "PRIM_100");
    EXPECT_EQ(value(skill->getMinAccuracy()), 70);
    ASSERT_NE(skill->getTopic(), nullptr);
    EXPECT_EQ(text(skill->getTopic()->getCode()), "PRIME");
    EXPECT_EQ(skill->getGrades()->count(), 0u);

    auto* again = dynamic_cast<SkillModel*>(FacadeFactory::getSharedSkillFacadeInstance()->findByEntityId(id(33)));
    // The pool hasn't been drained, so the first record is still alive and a different address
    // really means a different object.
    EXPECT_NE(again, skill) << "each read gives a record of its own";
    EXPECT_NE(again->getTopic(), skill->getTopic());
}

// The row leaves the accuracy empty, and the record turns that into a box holding 0, not a null
// pointer.
TEST_F(CurriculumFacadesTest, NullMinAccuracyReadsAsZero) {
    exec("insert into Skills (entityId, code) values (300, 'LOOSE')");
    auto* skill = dynamic_cast<SkillModel*>(FacadeFactory::getSharedSkillFacadeInstance()->findByEntityId(id(300)));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(value(skill->getMinAccuracy()), 0);
}

TEST_F(CurriculumFacadesTest, ResultSubTypeIsOneOfAndItsResultType) {
    auto* lessThan = dynamic_cast<ResultSubTypeModel*>(
        FacadeFactory::getSharedResultSubTypeFacadeInstance()->findByEntityId(id(3)));
    ASSERT_NE(lessThan, nullptr);
    EXPECT_EQ(value(lessThan->getSubTypeEnumValue()), 3);
    // The boxes in the list are newly made, so a match can only come from comparing values, not
    // addresses.
    EXPECT_TRUE(lessThan->isOneOf(RefArray::createWith({id(1), id(3)})));
    EXPECT_FALSE(lessThan->isOneOf(RefArray::createWith({id(2), id(4)})));
    EXPECT_FALSE(lessThan->isOneOf(RefArray::createWith({id(1), nullptr, id(3)}))) << "the scan ends at a null";
    EXPECT_FALSE(lessThan->isOneOf(RefArray::create()));
    EXPECT_FALSE(lessThan->isOneOf(nullptr));

    ResultTypeModel* type = lessThan->getResultType();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(text(type->getCode()), "EQ");
    closeStore();
    // The same pointer, not merely an equal record, shows that nothing was fetched again.
    EXPECT_EQ(lessThan->getResultType(), type) << "kept after the first fetch";
}

// Only a result type that was found is kept. Id 77 has no row at first, so the getter gives null
// and remembers nothing; after the insert the same record finds it.
TEST_F(CurriculumFacadesTest, MissingResultTypeIsAskedAgain) {
    exec("insert into ResultSubTypes (entityId, code, subTypeEnumValue, resultTypeId) values (40, 'X', 1, 77)");
    auto* orphan = dynamic_cast<ResultSubTypeModel*>(
        FacadeFactory::getSharedResultSubTypeFacadeInstance()->findByEntityId(id(40)));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->getResultType(), nullptr);
    exec("insert into ResultTypes (entityId, code, name) values (77, 'LATE', 'Late')");
    ASSERT_NE(orphan->getResultType(), nullptr);
    EXPECT_EQ(text(orphan->getResultType()->getCode()), "LATE");
}

TEST_F(CurriculumFacadesTest, TopicResultSubTypeWithoutSkillAsksNothing) {
    auto* facade = FacadeFactory::getSharedTopicResultSubTypeFacadeInstance();
    // Two rows that differ in their skill: NULL in row 500 reads as 0, meaning no skill, while row
    // 501 points to skill 2.
    exec("insert into TopicResultSubTypes (entityId, promptPrefix, resultSubTypeId, topicId, skillId) values "
         "(500, 'Equal To', 1, 1, NULL), (501, 'Equal To', 1, 1, 2)");
    auto* general = dynamic_cast<TopicResultSubTypeModel*>(facade->findByEntityId(id(500)));
    auto* forSkill = dynamic_cast<TopicResultSubTypeModel*>(facade->findByEntityId(id(501)));
    ASSERT_NE(general, nullptr);
    ASSERT_NE(forSkill, nullptr);
    ASSERT_NE(forSkill->getSkill(), nullptr);
    EXPECT_EQ(text(forSkill->getSkill()->getCode()), "ADD_20");
    // This call also fetches the topic into the record. Without it the topic check after
    // closeStore() would need the closed store.
    ASSERT_NE(general->getTopic(), nullptr);
    ASSERT_NE(general->getResultSubType(), nullptr);
    closeStore();
    EXPECT_EQ(general->getSkill(), nullptr) << "skill 0: no query (the store is closed, a query would throw)";
    EXPECT_EQ(text(general->getTopic()->getCode()), "ADD");
}

TEST_F(CurriculumFacadesTest, WorldsComeInEntityIdOrder) {
    // The new world has the lowest sequence but the highest id. Its place at the end of the list
    // shows that the order follows the id.
    exec("insert into Worlds (entityId, name, sequence) values (9, 'Ice', 0)");
    RefArray* worlds = FacadeFactory::getSharedWorldFacadeInstance()->fetchAll();
    std::vector<std::string> names;
    for (RefCounted* w : *worlds) names.push_back(text(static_cast<WorldModel*>(w)->getName()));
    EXPECT_EQ(names, (std::vector<std::string>{"Monster", "Magic", "Fire", "Light", "Ice"}));
    auto* fire = static_cast<WorldModel*>(worlds->at(2));
    EXPECT_EQ(fire->getTitle(), "Fire World");
    EXPECT_EQ(fire->getMessage(), "Complete previous worlds first");
    EXPECT_TRUE(fire->isMatching(str("Fire")));
    EXPECT_FALSE(fire->isMatching(str("fire")));
    EXPECT_FALSE(fire->isMatching(nullptr));
    EXPECT_EQ(fire->getSecondsToUnlock(), 0);
}

// The lower id has the higher sequence, so picking by id would give other results than picking by
// sequence.
TEST_F(CurriculumFacadesTest, SceneByNameTakesTheHighestSequenceNotAboveTheBound) {
    exec("insert into Scenes (entityId, name, act, sequence, type, worldId) values "
         "(600, 'Twice', 'A', 30, 'PindroScene', 1), (601, 'Twice', 'B', 12, 'PindroScene', 2)");
    SceneFacade* scenes = FacadeFactory::getSharedSceneFacadeInstance();
    struct Case {
        int bound;
        int expected;  // entity id, 0 for null
    };
    // Bounds 40 and 30 admit sequence 30, which beats 12, so row 600 is chosen. Bound 20 shuts it
    // out and leaves row 601, and bound 12 still admits that row because the limit is inclusive.
    // Bound 5 admits neither.
    for (const Case& c : {Case{40, 600}, Case{30, 600}, Case{20, 601}, Case{12, 601}, Case{5, 0}}) {
        SceneModel* scene = scenes->findByNameAndSequence(str("Twice"), c.bound);
        EXPECT_EQ(scene ? scene->entityIdValue() : 0, c.expected) << "bound " << c.bound;
    }
    EXPECT_EQ(scenes->findByNameAndSequence(str("Nowhere"), 1000), nullptr);
}

TEST_F(CurriculumFacadesTest, SceneRecordAndItsWorldFetchedOnce) {
    // The bound of 1000 is there only to be high enough not to exclude the scene.
    SceneModel* scene = FacadeFactory::getSharedSceneFacadeInstance()->findByNameAndSequence(str("HypnoLevel"), 1000);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(text(scene->getAct()), "Hypno");
    EXPECT_EQ(text(scene->getType()), "GameLevel");
    WorldModel* world = scene->getWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(text(world->getName()), "Magic");
    closeStore();
    EXPECT_EQ(scene->getWorld(), world);
}

TEST_F(CurriculumFacadesTest, NullSceneColumnsReadAsZeroAndEmpty) {
    exec("insert into Scenes (entityId) values (700)");
    auto* scene = dynamic_cast<SceneModel*>(FacadeFactory::getSharedSceneFacadeInstance()->findByEntityId(id(700)));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(value(scene->getSequence()), 0);
    // Checked apart from the text, since an empty column has to give an empty box here and not
    // null.
    ASSERT_NE(scene->getName(), nullptr);
    EXPECT_EQ(text(scene->getName()), "");
}

// A failed query must not look like a missing grade, which gives null: the exception passes
// through the facade unchanged.
TEST_F(CurriculumFacadesTest, ADatabaseErrorReachesTheCaller) {
    exec("drop table Grades");
    EXPECT_THROW(FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(str("KG")), SqlException);
}

// Record conventions that every record shares.
TEST(RecordBase, UnfilledRecordHasNoEntityIdAndSettersKeepTheObjectAlive) {
    // The reference held here keeps the record alive through the drain below, which would
    // otherwise destroy it.
    RefPtr<GradeModel> grade(GradeModel::create());
    EXPECT_EQ(grade->getEntityId(), nullptr);
    EXPECT_EQ(grade->entityIdValue(), 0);

    BoxedString* code = BoxedString::create("G2");
    grade->setCode(code);
    // Counted after the first set, with the pool's and the record's references both in place. A
    // setter that kept one more or dropped one on the second set would change the number.
    const unsigned held = code->getReferenceCount();
    grade->setCode(code);
    EXPECT_EQ(code->getReferenceCount(), held) << "setting the object already held changes no count";
    // Gives up the pool's reference to the code, so the one that remains must be the record's.
    ReleasePool::current().drain();
    EXPECT_EQ(code->getReferenceCount(), 1u) << "only the record holds it now";
    EXPECT_EQ(text(grade->getCode()), "G2");
    grade->setCode(nullptr);
    EXPECT_EQ(grade->getCode(), nullptr);
}

TEST(RecordBase, RecordsReleaseWhatTheyHold) {
    // The count covers all live objects, so the pool has to be empty here; leftovers would be
    // counted now and then vanish in the drain.
    const long before = RefCounted::liveObjectCount();
    {
        TopicResultSubTypeModel* record = TopicResultSubTypeModel::create();
        record->setValues(1, "Equal To", 2, 3, 4);
        // No one else holds the record, so the drain destroys it, and the boxes made by
        // setValues() must go with it.
        ReleasePool::current().drain();
    }
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

}  // namespace
