/*
 * Checks how a board name, a scene record or a mode leads to a SceneStrategy, and what candy
 * target, time, world and characters that strategy gives. Each test works on the shipped story
 * data set up in its own temporary folder and asks the shared SceneStrategyResolver. The resolver
 * keeps a table of strategies and falls back to a default one when nothing matches; lookups by
 * mode make a new strategy instead. The candy target also depends on the current Session, so the
 * same strategy may answer differently after a login.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "board/DefaultSceneStrategy.h"
#include "board/SceneStrategyResolver.h"
#include "characters/SkeletonCharacter.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentSceneModel.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"
#include "engine/SkeletonAnimator.h"

// The act table on the shipped story database (scene records are real rows).
class SceneStrategies : public ::testing::Test {
protected:
    void SetUp() override {
        EngineThread::bindToCurrentThread();
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/scene-strategy-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        FileAccess* files = FileAccess::getInstance();
        // Paths left by an earlier test are dropped before the new ones are set. The database and
        // the settings are opened later and must find the new folder.
        files->reset();
        files->setWritablePath(root_ + "/");
        files->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        // Closes a store that may still be open from an earlier test, so that its settings do not
        // leak into this one.
        SettingsStore::getInstance()->close();
        // A fixed seed makes random choices the same on every run.
        TessavonRandom::setSource(TessavonRandom::seededSource(3));
        LearnerFacadeRegistry::installAll();
        // Comes after the paths and facades, because it sets the database up from the assets.
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
        resolver = SceneStrategyResolver::getSharedInstance();
    }
    void TearDown() override {
        // The session and the database are closed first, then the objects waiting in the pool are
        // let go. The folder is removed last, when the stores no longer use the files in it.
        Session::getSharedInstance()->terminateSession();
        SQLDataStore::closeForTesting();
        ReleasePool::current().drain();
        TessavonRandom::setSource(nullptr);
        SettingsStore::getInstance()->close();
        FileAccess::getInstance()->reset();
        std::filesystem::remove_all(root_);
    }
    // A record made in memory only. The scene id is the one value that varies, as the tests use it
    // to find the act.
    StudentSceneModel* sceneRow(int sceneId) {
        StudentSceneModel* row = StudentSceneModel::create();
        row->setValues(1, 1, sceneId, "NOT_STARTED", 0, 0, 0, "");
        return row;
    }
    // Turns null into a visible text, so a missing value fails a comparison instead of crashing
    // the test.
    static std::string textOf(BoxedString* value) { return value ? value->text() : "<null>"; }

    SceneStrategyResolver* resolver = nullptr;
    std::string root_;
};

struct NameCase {
    const char* boardName;
    const char* act;  // of the strategy found; "<default>" for the default
    int candies;
    int seconds;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.boardName; }

class SceneStrategyByName : public SceneStrategies, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SceneStrategyByName, FindsTheActOfABoardName) {
    const NameCase& c = GetParam();
    SceneStrategy* found = resolver->findStrategyWithName(c.boardName);
    // The act is read from DefaultSceneStrategy, not from the interface the resolver returns,
    // hence the cast.
    auto* strategy = dynamic_cast<DefaultSceneStrategy*>(found);
    ASSERT_NE(strategy, nullptr);
    // The default is checked by identity: it has to be the resolver's one shared object, not just
    // a strategy with the same numbers.
    if (std::string(c.act) == "<default>") {
        EXPECT_EQ(strategy, resolver->getDefaultStrategy());
    } else {
        EXPECT_EQ(textOf(strategy->getAct()), c.act);
    }
    EXPECT_EQ(found->getTotalCandiesToCollect(), c.candies);
    EXPECT_EQ(found->getTimeInSeconds(), c.seconds);
}

// The act is the board name without its "Level" ending: "HypnoLevel" finds Hypno with 30 candies,
// while plain "Hypno" finds no row and gets the default with 3 candies and 90 seconds.
// "UnknownLevel" is not a miss, as the table has a row for the act Unknown.
INSTANTIATE_TEST_SUITE_P(Table, SceneStrategyByName,
                         ::testing::Values(NameCase{"HypnoLevel", "Hypno", 30, 1000},
                                           NameCase{"TikTokLevel", "TikTok", 5, 1000},
                                           NameCase{"MovingToFirePlanetLevel", "MovingToFirePlanet", 0, 0},
                                           NameCase{"UnknownLevel", "Unknown", 100000, 75},
                                           NameCase{"Hypno", "<default>", 3, 90},
                                           NameCase{"", "<default>", 3, 90}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             std::string name = info.param.boardName;
                             // GoogleTest does not accept an empty test name.
                             return name.empty() ? std::string("Empty") : name;
                         });

TEST_F(SceneStrategies, SceneRecordFindsTheStrategyOfItsAct) {
    // Scene 24 is FireBossLevel (act FireBoss); scene 1 is a video of an act in no row.
    auto* fireBoss = dynamic_cast<DefaultSceneStrategy*>(resolver->findStrategyFor(sceneRow(24)));
    ASSERT_NE(fireBoss, nullptr);
    EXPECT_EQ(textOf(fireBoss->getAct()), "FireBoss");
    EXPECT_EQ(fireBoss->getTotalCandiesToCollect(), 25);
    EXPECT_EQ(resolver->findStrategyFor(sceneRow(1)), resolver->getDefaultStrategy());
    EXPECT_EQ(resolver->findStrategyFor(nullptr), resolver->getDefaultStrategy());
}

TEST_F(SceneStrategies, CharactersAndWorldOfARow) {
    SceneStrategy* platos = resolver->findStrategyWithName("PlatosLevel");
    EXPECT_EQ(textOf(platos->getRealRevedizCharacter()), "DarkMagician");
    EXPECT_EQ(textOf(platos->getRevedizCharacter()), "Platos");
    // Platos is shown while the real character is DarkMagician, so there is another character. For
    // Rodaruv the real one is the act's own, and there is none.
    EXPECT_TRUE(platos->hasOtherCharacter());
    SceneStrategy* rodaruv = resolver->findStrategyWithName("RodaruvLevel");
    EXPECT_EQ(textOf(rodaruv->getRealRevedizCharacter()), "Rodaruv");
    EXPECT_FALSE(rodaruv->hasOtherCharacter());
    EXPECT_EQ(textOf(resolver->findStrategyWithName("MovingToFirePlanetLevel")->getWorldPathPrefix()), "fire");
    EXPECT_TRUE(resolver->findStrategyWithName("MovingToFirePlanetLevel")->getIsNewWorldUnlocked());
    EXPECT_FALSE(resolver->findStrategyWithName("AStrangeWorldLevel")->getIsNewWorldUnlocked());
    EXPECT_FALSE(resolver->findStrategyWithName("AStrangeWorldLevel")->getIsRevedizToBeShown());
    // The size of the whole table; adding or removing an act means changing this number.
    EXPECT_EQ(resolver->getStrategies()->count(), 26u);
}

TEST_F(SceneStrategies, LevelTestLearnerGetsTheShortTargetOnlyWhileLoggedIn) {
    // Both strategies are fetched before the login and never again. Their targets still change
    // below, so the target is worked out on each call from the current session and not stored at
    // lookup.
    SceneStrategy* hypno = resolver->findStrategyWithName("HypnoLevel");
    SceneStrategy* planet = resolver->findStrategyWithName("MovingToNextPlanetLevel");
    EXPECT_EQ(hypno->getTotalCandiesToCollect(), 30);
    Session::getSharedInstance()->beginSessionFor(5, "plyrcheck", "plyrcheck", "plyrcheck");
    EXPECT_EQ(hypno->getTotalCandiesToCollect(), 2);
    EXPECT_EQ(planet->getTotalCandiesToCollect(), 2);
    EXPECT_EQ(resolver->getDefaultStrategy()->getTotalCandiesToCollect(), 2);
    // Another learner takes over the session and the targets return to 30 and 0.
    Session::getSharedInstance()->beginSessionFor(6, "Mia", "Mia", "Mia");
    EXPECT_EQ(hypno->getTotalCandiesToCollect(), 30) << "the table itself keeps the act's target";
    EXPECT_EQ(planet->getTotalCandiesToCollect(), 0);
}

TEST_F(SceneStrategies, ModeStrategiesAreNewEveryTime) {
    // This mode has no story behind it, so world and character are null and only the target and
    // the time are set.
    SceneStrategy* practice = resolver->findStrategyForModeForStudent(4, BoxedInteger::create(1));
    EXPECT_EQ(practice->getWorld(), nullptr);
    EXPECT_EQ(practice->getRevedizCharacter(), nullptr);
    EXPECT_EQ(practice->getTotalCandiesToCollect(), 100);
    EXPECT_EQ(practice->getTimeInSeconds(), 90);
    EXPECT_NE(resolver->findStrategyForModeForStudent(4, BoxedInteger::create(1)), practice);

    // The story lookup needs a learner who exists in the database, so one is created and its own
    // id is passed on.
    StudentModel* mia = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create("Mia"), 3);
    SceneStrategy* story = resolver->findStrategyForModeForStudent(1, mia->getEntityId());
    ASSERT_NE(story->getWorld(), nullptr);
    ASSERT_NE(story->getRevedizCharacter(), nullptr);
    EXPECT_EQ(story->getTotalCandiesToCollect(), 100);
    EXPECT_NE(story->getRevedizCharacter()->text(), "FireBoss") << "boss acts are never replayed";
}

TEST_F(SceneStrategies, TheOtherCharacterIsMadeByNameAndInitialisedForTheAct) {
    struct Case {
        const char* act;
        const char* other;
        const char* face;  // "<none>" when no character is made
    };
    // Doze stands in for the magician: its state 0 is angry and 1 is pugg.
    for (const Case& c : {Case{"SecretsRevealed", "Doze", "angry"}, Case{"Teleportation", "Doze", "pugg"},
                          Case{"Teleportation", nullptr, "<none>"}, Case{"Teleportation", "Nobody", "<none>"}}) {
        RefPtr<DefaultSceneStrategy> strategy(new DefaultSceneStrategy());
        // new already gave one reference and the RefPtr added a second. Dropping the first leaves
        // the RefPtr as sole owner; doing it before the RefPtr is made would destroy the object.
        strategy->release();
        strategy->initWithWorldWithActWithTotalCandiesToCollectWithTimeInSecondsWithRevedizToBeShownWithRevedizCharacterWithOtherCharacter(
            BoxedString::create("Monster"), BoxedString::create(c.act), 7, 90, true, BoxedString::create("TikTok"),
            c.other != nullptr ? BoxedString::create(c.other) : nullptr);
        SkeletonCharacter* made = strategy->getOtherCharacter();
        if (std::string(c.face) == "<none>") {
            EXPECT_EQ(made, nullptr) << c.act << " " << (c.other ? c.other : "no name");
            // No character was made, neither for a missing name nor for an unknown one, and the
            // checks below would go through null.
            continue;
        }
        ASSERT_NE(made, nullptr) << c.act;
        ASSERT_NE(made->getCharacterNode(), nullptr) << "initialised";
        // The face tells which state the act chose: SecretsRevealed gives state 0, "angry", and
        // Teleportation gives state 1, "pugg".
        EXPECT_EQ(made->getCharacterNode()->getSlotAttachment("expressions"), c.face) << c.act;
        EXPECT_NE(strategy->getOtherCharacter(), made) << "a new character on every call";
    }
}
