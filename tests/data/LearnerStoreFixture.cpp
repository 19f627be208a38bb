/*
 * Opens the shipped database for learner tests, puts the clock and the random numbers under the
 * test's control, and builds the equations, summaries and logs that such tests hand to the
 * facades. SetUp replaces shared sources and TearDown clears them again. Equations and summaries
 * look up their skill type in the store, so they are built after SetUp. They are then bundled by
 * response(), or wrapped one by one with answer() and gathered by answers().
 */
#include "LearnerStoreFixture.h"

#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/TopicResultSubTypeFacade.h"
#include "data/models/GameLogModel.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/EpochClock.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/SettingsStore.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationSummary.h"
#include "math/answers/IntegralAnswer.h"

void LearnerStoreFixture::SetUp() {
    DataStoreFixture::SetUp();
    // The settings store is a singleton that outlives one test, so it is closed here and again in
    // TearDown. Otherwise settings left open by one test could reach the next.
    SettingsStore::getInstance()->close();
    LearnerFacadeRegistry::installAll();
    // The lambda reads `now` at each call, so a test moves time just by assigning to it. It also
    // holds this fixture's address, which is why TearDown has to remove it before the fixture is
    // gone.
    EpochClock::setSource([this] { return now; });
    // The fixed seed gives each test the same sequence, whichever tests ran before it.
    TessavonRandom::setSource(TessavonRandom::seededSource(7));
    openShippedStore();
}

void LearnerStoreFixture::TearDown() {
    EpochClock::setSource(nullptr);
    TessavonRandom::setSource(nullptr);
    DataStoreFixture::TearDown();
    SettingsStore::getInstance()->close();
}

int LearnerStoreFixture::gradeIdOf(const std::string& code) {
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create(code));
    // An unknown grade code gives 0, and createLearner passes that on as the grade id.
    return grade ? grade->entityIdValue() : 0;
}

StudentModel* LearnerStoreFixture::createLearner(const std::string& login, const std::string& gradeCode) {
    return FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(BoxedString::create(login),
                                                                                         gradeIdOf(gradeCode));
}

Equation* LearnerStoreFixture::equation(int skillTypeId, int value, bool isCorrect) {
    auto* skillType = dynamic_cast<SkillTypeModel*>(
        FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(BoxedInteger::create(skillTypeId)));
    Equation* made = Equation::create();
    made->setSkillType(skillType);
    made->setCorrectAnswer(IntegralAnswer::create(value));
    // A wrong equation shows one more than the correct answer, and its operands fit the shown
    // number. With value 12 a correct one reads 11 + 1 = 12; a wrong one reads 12 + 1 = 13 while
    // its correct answer stays 12.
    int shown = isCorrect ? value : value + 1;
    made->setAnswer(IntegralAnswer::create(shown));
    made->setNum1(shown - 1);
    made->setNum2(1);
    made->setOp('+');
    made->setIsCorrect(isCorrect);
    return made;
}

EquationSummary* LearnerStoreFixture::summary(int skillTypeId, int totalCorrect, int totalWrong) {
    auto* skillType = dynamic_cast<SkillTypeModel*>(
        FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(BoxedInteger::create(skillTypeId)));
    EquationSummary* made = makeAutoreleased<EquationSummary>();
    // Just the skill type and the two totals are filled in; the answer lists and the generator
    // stay null.
    made->initWithSkillTypeAndAnswersAndAllAnswersAndGeneratorAndTotalCorrectAnswersAndTotalWrongAnswers(
        skillType, nullptr, nullptr, totalCorrect, totalWrong);
    return made;
}

EquationGeneratorResponse* LearnerStoreFixture::response(const std::vector<Equation*>& equations,
                                                         const std::vector<EquationSummary*>& summaries) {
    // Every response belongs to the topic result sub type with id 1, so tests can't vary it here.
    auto* topic = dynamic_cast<TopicResultSubTypeModel*>(
        FacadeFactory::getSharedTopicResultSubTypeFacadeInstance()->findByEntityId(BoxedInteger::create(1)));
    EquationGeneratorResponse* made = makeAutoreleased<EquationGeneratorResponse>();
    made->initWithTopicResultSubType(topic);
    for (Equation* e : equations) made->getEquations()->append(e);
    for (EquationSummary* s : summaries) made->getEquationsSummaries()->append(s);
    return made;
}

GameLogModel* LearnerStoreFixture::answer(Equation* eaten, int result) {
    GameLogModel* log = GameLogModel::create();
    log->setEquationObject(eaten);
    log->setResult(BoxedInteger::create(result));
    return log;
}

RefArray* LearnerStoreFixture::answers(const std::vector<GameLogModel*>& logs) {
    RefArray* list = RefArray::create();
    for (GameLogModel* log : logs) list->append(log);
    return list;
}

std::vector<std::string> LearnerStoreFixture::postNames() const {
    std::vector<std::string> names;
    // The names are copied, so a list taken earlier stays valid after clearPosts().
    for (const auto& post : NotificationHub::getInstance()->recordedPosts()) names.push_back(post.name);
    return names;
}

void LearnerStoreFixture::clearPosts() { NotificationHub::getInstance()->clearRecordedPosts(); }
