/*
 * Sets up and clears away the stage on which the character tests play, and gives them short ways
 * to put characters on the board and to ask what these show. SetUp has to run first, because the
 * placing helpers dereference the board it creates. Characters and contexts made by the helpers
 * are held in two vectors until TearDown, which empties them before the board goes and then undoes
 * the process-wide settings. The animation queries read the tracks of a character's skeleton node
 * and take a missing node as nothing playing.
 */
#include "CharacterFixture.h"

#include "app/RefVec2.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "board/grid/LandGrid.h"
#include "characters/CharacterLayer.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimator.h"
#include "levels/TessavonFactory.h"

using charactertest::TestBoard;
using charactertest::TestHealthBar;
using charactertest::TestMonster;

void CharacterFixture::SetUp() {
    // Read before the base SetUp, so that TearDown puts back the folder in force before the test
    // began.
    writablePathBefore_ = FileAccess::getInstance()->getWritablePath();
    AppFixture::SetUp();
    director()->getOpenGLView()->setDesignResolutionSize(TestBoard::kWidth, TestBoard::kHeight,
                                                         ResolutionPolicy::NoBorder);
    FileAccess* files = FileAccess::getInstance();
    files->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
    files->addSearchPath(std::string(Q2_TESTS_DIR) + "/characters/fixtures/");
    // A fixed seed makes the draws repeat from run to run.
    TessavonRandom::setSource(TessavonRandom::seededSource(7));
    // Set before any character is made: barOf finds a bar only if the health indicator is a
    // TestHealthBar.
    CharacterHealthBar::setMaker(&TestHealthBar::make);
    scene_ = runScene();
    board_ = TestBoard::create(4);
    // A failure leaves SetUp here with board_ null. TearDown still runs after that, which is why
    // it tests the pointer.
    ASSERT_NE(board_, nullptr);
    // The fixture's own reference, beside the scene's. It keeps the board alive while onDevice has
    // it out of one scene and not yet in the next; TearDown releases it.
    board_->retain();
    scene_->addChild(board_);
}

void CharacterFixture::TearDown() {
    // Contexts and characters drop their references while the board still exists.
    contexts_.clear();
    kept_.clear();
    if (board_ != nullptr) {
        board_->removeFromParent(true);
        board_->release();
        board_ = nullptr;
    }
    CharacterHealthBar::setMaker(nullptr);
    TessavonRandom::setSource({});
    // Set only by loginLearner. The session ends before the store beneath it is closed.
    if (storeOpen_) {
        Session::getSharedInstance()->terminateSession();
        SQLDataStore::closeForTesting();
    }
    AppFixture::TearDown();
    // Other fixtures of this program write to the folder they found.
    FileAccess::getInstance()->setWritablePath(writablePathBefore_);
}

// Gives null, with nothing added to the board or to kept_, when the factory makes no character for
// the name. The reference in kept_ keeps the pointer good even after a test takes the character
// off the board.
SkeletonCharacter* CharacterFixture::hero(const std::string& name, const PointF& cell) {
    SkeletonCharacter* made = TessavonFactory::createCharacterInstance(name);
    if (made == nullptr) return nullptr;
    made->initCharacter();
    made->adjustScaleFor(kPlayContext);
    made->setIsHero(true);
    made->setPosition(at(cell));
    made->addToParentZ(static_cast<SceneNode*>(board_), 10);
    kept_.emplace_back(made);
    return made;
}

TestMonster* CharacterFixture::monster(const PointF& cell, int shots) {
    TestMonster* made = TestMonster::create();
    made->initCharacter();
    made->adjustScaleFor(kPlayContext);
    // With 0 shots, the default, the monster keeps its own setting.
    if (shots > 0) made->setShotsNeeded(BoxedInteger::create(shots));
    made->setPosition(at(cell));
    made->addToParentZ(static_cast<SceneNode*>(board_), 10);
    kept_.emplace_back(made);
    return made;
}

PointF CharacterFixture::at(const PointF& cell) const {
    return board_->getLandGrid()->grid2ContentPoint(cell.x, cell.y);
}

PointF CharacterFixture::cellOf(SkeletonCharacter* character) const {
    return board_->getLandGrid()->content2GridCoord(character->getGroundPosition());
}

BaseEventContext* CharacterFixture::context(SkeletonCharacter* good, SkeletonCharacter* bad) {
    BaseEventContext* made = BaseEventContext::createContext(board_->getLandGrid(), good, bad, board_);
    contexts_.emplace_back(made);
    return made;
}

void CharacterFixture::moveTo(SkeletonCharacter* character, const PointF& cell, BaseEventContext* ctx) {
    character->performActionsOnEventWithContext(
        BaseEvent::createEvent(kMoveTo, RefVec2::create(cell), character, nullptr, nullptr, kNoEvent), ctx);
}

// The board leaves the old scene before useDevice resets the director. Design resolution and
// running scene are then made anew as in SetUp, so a scene pointer that a test saved earlier no
// longer names the running one.
void CharacterFixture::onDevice(const Device& device) {
    board_->removeFromParent(false);
    useDevice(device);  // resets the director
    director()->getOpenGLView()->setDesignResolutionSize(TestBoard::kWidth, TestBoard::kHeight,
                                                         ResolutionPolicy::NoBorder);
    scene_ = runScene();
    scene_->addChild(board_);
}

void CharacterFixture::loginLearner(const std::string& gradeCode) {
    LearnerFacadeRegistry::installAll();
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    // Set before the assertion below can leave the method, so that TearDown closes the store in
    // that case too.
    storeOpen_ = true;
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create(gradeCode));
    // An unknown grade code becomes grade id 0 and does not fail here.
    const int gradeId = grade != nullptr ? grade->entityIdValue() : 0;
    StudentModel* student = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create("learner" + gradeCode), gradeId);
    ASSERT_NE(student, nullptr);
    Session::getSharedInstance()->beginSessionFor(student);
}

TestHealthBar* CharacterFixture::barOf(SkeletonCharacter* character) const {
    return dynamic_cast<TestHealthBar*>(character->getHealthIndicator());
}

// A looping entry counts as playing however many rounds it has completed, a one-shot only while
// its completed count is 0. After its first full pass this gives "", while posedBy gives the name
// as long as the entry stays on the track.
std::string CharacterFixture::playing(SkeletonCharacter* character, int track) const {
    SkeletonAnimator* node = character->getCharacterNode();
    SkeletonTrackEntry* entry = node != nullptr ? node->getCurrent(track) : nullptr;
    // A one-shot that has played holds its last pose but no longer plays.
    if (entry == nullptr || (!entry->getLoop() && entry->getCompletedCount() > 0)) return "";
    return entry->getAnimationName();
}

bool CharacterFixture::isPlaying(SkeletonCharacter* character, const std::string& animation) const {
    SkeletonAnimator* node = character->getCharacterNode();
    if (node == nullptr) return false;
    // A track with nothing on it yields "", so asking for an empty name is true as soon as one
    // track is idle.
    for (int track = 0; track < node->getTrackCount(); ++track) {
        if (playing(character, track) == animation) return true;
    }
    return false;
}

std::string CharacterFixture::posedBy(SkeletonCharacter* character, int track) const {
    SkeletonAnimator* node = character->getCharacterNode();
    SkeletonTrackEntry* entry = node != nullptr ? node->getCurrent(track) : nullptr;
    return entry != nullptr ? entry->getAnimationName() : "";
}

int CharacterFixture::logLinesContaining(const std::string& fragment) const {
    int count = 0;
    // Counts lines, not occurrences: a line with the fragment in it twice adds 1.
    for (const std::string& line : logLines_) count += line.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}
