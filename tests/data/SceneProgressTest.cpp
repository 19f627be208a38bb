/*
 * Checks how a learner's place in the story moves as scenes are started, completed or made
 * current. SetUp creates one new learner; where a case needs history, completeUpTo writes statuses
 * straight into the table, and the shared facade then makes the change under test. Results are
 * read back through SQL, the facade's own getters and the posts it sends. The SQL shortcut sets
 * the status and nothing else, so attempt counters seen later are the facade's work.
 */
#include <gtest/gtest.h>

#include <set>

#include "LearnerStoreFixture.h"
#include "app/TessavonRandom.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/models/SceneModel.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentSceneModel.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

namespace {
StudentSceneFacade* scenes() { return FacadeFactory::getSharedStudentSceneFacadeInstance(); }
BoxedString* text(const char* value) { return BoxedString::create(value); }
std::string sceneNameOf(StudentSceneModel* row) { return row && row->getScene() ? row->getScene()->getName()->text() : "<none>"; }
}  // namespace

class SceneProgress : public LearnerStoreFixture {
protected:
    void SetUp() override {
        LearnerStoreFixture::SetUp();
        mia = createLearner("Mia", "G3")->entityIdValue();
        id = BoxedInteger::create(mia);
        // The boxed id serves a whole test, so the fixture holds its own reference until TearDown
        // releases it.
        id->retain();
    }
    void TearDown() override {
        id->release();
        LearnerStoreFixture::TearDown();
    }
    // Returns the column as text, which is why counters are compared with "1" and not 1. Both
    // arguments are pasted into the SQL, so a scene name must not contain an apostrophe.
    std::string rowOf(const char* scene, const char* column) {
        return queryText(std::string("select ss.") + column + " from StudentScenes ss join Scenes s on ss.sceneId = "
                         "s.entityId where s.name = '" + scene + "' and ss.studentId = " + std::to_string(mia));
    }
    // Works by sequence across world borders: naming SecretsRevealedLevel also completes whatever
    // comes before it. An unknown name makes the inner select null, so the comparison is never
    // true and no row changes. Attempt counters and isCurrent stay as they were.
    void completeUpTo(const char* scene) {
        exec("update StudentScenes set status = 'COMPLETED' where studentId = " + std::to_string(mia) +
             " and sceneId in (select entityId from Scenes where sequence <= (select sequence from Scenes where "
             "name = '" + scene + "'))");
    }
    int mia = 0;
    BoxedInteger* id = nullptr;
};

TEST_F(SceneProgress, NewLearnerIsAtTheFirstSceneOfTheFirstWorld) {
    EXPECT_EQ(sceneNameOf(scenes()->getCurrentSceneFor(id, true)), "ZavoCaptureScene");
}

TEST_F(SceneProgress, CompletingTheLastSceneOfAWorldMovesToTheNextWorld) {
    completeUpTo("VidavirLevel");
    clearPosts();
    scenes()->completeSceneAndMakeNextCurrentForWithSceneName(id, text("SecretsRevealedLevel"));

    EXPECT_EQ(rowOf("SecretsRevealedLevel", "status"), "COMPLETED");
    EXPECT_EQ(rowOf("SecretsRevealedLevel", "completedAttempts"), "1");
    EXPECT_EQ(rowOf("MonsterWorldEndScene", "status"), "IN_PROGRESS");
    EXPECT_EQ(rowOf("MonsterWorldEndScene", "isCurrent"), "1");
    EXPECT_EQ(queryInt("select count(*) from StudentScenes where isCurrent = 1 and studentId = " + std::to_string(mia)), 1);
    EXPECT_EQ(queryText("select w.name from StudentWorlds sw join Worlds w on sw.worldId = w.entityId where "
                        "sw.isCurrent = 1 and sw.studentId = " + std::to_string(mia)),
              "Magic");

    std::vector<RefCounted*> announced = posts("kStudentSceneUpdated");
    EXPECT_EQ(static_cast<int>(announced.size()), queryInt("select count(*) from Scenes"));
    std::set<int> rows;
    // If one row were posted twice and another left out, the total above would still match, but
    // the set would come out one short.
    for (RefCounted* object : announced) rows.insert(static_cast<BoxedInteger*>(object)->getValue());
    EXPECT_EQ(static_cast<int>(rows.size()), queryInt("select count(*) from Scenes")) << "one post per row";
    EXPECT_EQ(sceneNameOf(scenes()->getCurrentSceneFor(id, true)), "MonsterWorldEndScene");
}

TEST_F(SceneProgress, NothingEverLeavesCompleted) {
    completeUpTo("SecretsRevealedLevel");
    const int completed = queryInt("select count(*) from StudentScenes where status = 'COMPLETED'");
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Step> steps = {
        {"complete an earlier scene again", [&] { scenes()->completeSceneAndMakeNextCurrentForWithSceneName(id, text("TikTokLevel")); }},
        {"status IN_PROGRESS on a completed scene", [&] { scenes()->updateStatusForWithSceneNameTo(id, text("DozorevuLevel"), text("IN_PROGRESS")); }},
        {"start a completed level", [&] { scenes()->updateAttemptsAndMakeCurrentForWithSceneName(id, text("RivuzidiLevel")); }},
        {"make a completed scene current", [&] { scenes()->makeCurrentForWithSceneName(id, text("VidavirLevel")); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(queryInt("select count(*) from StudentScenes where status = 'COMPLETED'"), completed);
    }
    // The row after TikTokLevel was completed already: current, and still COMPLETED.
    EXPECT_EQ(rowOf("TikTokBoard", "status"), "COMPLETED");
    // completeUpTo left the counters alone, so the 1 comes from the first step. The refused status
    // change counts nothing for DozorevuLevel, while starting RivuzidiLevel raises attempts even
    // though its status stays COMPLETED.
    EXPECT_EQ(rowOf("TikTokLevel", "completedAttempts"), "1");
    EXPECT_EQ(rowOf("DozorevuLevel", "completedAttempts"), "0");
    EXPECT_EQ(rowOf("RivuzidiLevel", "attempts"), "1");
}

TEST_F(SceneProgress, CompletingTheLastSceneOfTheStoryLeavesNoSceneCurrent) {
    completeUpTo("LightBossLevel");
    clearPosts();
    scenes()->completeSceneAndMakeNextCurrentForWithSceneName(id, text("LightWorldEndScene"));
    EXPECT_EQ(queryInt("select count(*) from StudentScenes where isCurrent = 1"), 0);
    EXPECT_EQ(queryInt("select count(*) from StudentScenes where status <> 'COMPLETED'"), 0);
    EXPECT_EQ(static_cast<int>(posts("kStudentSceneUpdated").size()), queryInt("select count(*) from Scenes"));
}

TEST_F(SceneProgress, CurrentSceneOfAFinishedWorldFallsBackToItsLastScene) {
    completeUpTo("SecretsRevealedLevel");
    // The last argument decides what a world without an open scene gives: null for false, its last
    // scene for true. completeUpTo does not touch isCurrent, so the null is not the result of
    // cleared flags.
    EXPECT_EQ(scenes()->getCurrentSceneForWithWorld(id, text("Monster"), false), nullptr);
    EXPECT_EQ(sceneNameOf(scenes()->getCurrentSceneForWithWorld(id, text("Monster"), true)), "SecretsRevealedLevel");
}

TEST_F(SceneProgress, UpdatingTheStatusOfAnUnknownSceneDoesNothing) {
    clearPosts();
    scenes()->updateStatusForWithSceneNameTo(id, text("NoSuchScene"), text("COMPLETED"));
    EXPECT_EQ(queryInt("select count(*) from StudentScenes where status <> 'NOT_STARTED' or completedAttempts <> 0"), 0);
    EXPECT_TRUE(logged("no scene named"));
    StudentSceneModel* none = scenes()->getForWithName(id, text("NoSuchScene"));
    // A missing scene yields an empty model and not null, so a caller has to test getEntityId to
    // learn whether a row was found.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getEntityId(), nullptr);
}

TEST_F(SceneProgress, MakingASceneCurrentLeavesOtherWorldsAlone) {
    // Two worlds can each keep a current scene this way, whereas completing a scene leaves one for
    // the whole learner. Making a scene current sets IN_PROGRESS but counts no attempt;
    // updateAttemptsAndMakeCurrentForWithSceneName does.
    scenes()->makeCurrentForWithSceneName(id, text("DozorevuLevel"));
    scenes()->makeCurrentForWithSceneName(id, text("HypnoLevel"));
    EXPECT_EQ(rowOf("DozorevuLevel", "isCurrent"), "1");
    EXPECT_EQ(rowOf("HypnoLevel", "isCurrent"), "1");
    EXPECT_EQ(rowOf("HypnoLevel", "status"), "IN_PROGRESS");
    EXPECT_EQ(rowOf("HypnoLevel", "attempts"), "0");
    scenes()->updateAttemptsAndMakeCurrentForWithSceneName(id, text("HypnoLevel"));
    EXPECT_EQ(rowOf("HypnoLevel", "attempts"), "1");
}

TEST_F(SceneProgress, RandomReplayNeverOffersTheBossActs) {
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(sceneNameOf(scenes()->getRandomSceneFor(id)));
    for (const char* excluded : {"SecretsRevealedLevel", "FireBossLevel", "LightBossLevel"}) {
        EXPECT_EQ(drawn.count(excluded), 0u) << excluded;
    }
    EXPECT_GT(drawn.size(), 10u);
    for (const std::string& name : drawn) EXPECT_NE(name.find("Level"), std::string::npos) << name;
}

TEST_F(SceneProgress, RandomReplayWithEveryLevelExcludedIsNull) {
    // Leaves levels of the three excluded acts and scenes that are not levels, so there is nothing
    // to draw from.
    exec("delete from StudentScenes where sceneId in (select entityId from Scenes where type = 'GameLevel' and act "
         "not in ('SecretsRevealed', 'FireBoss', 'LightBoss'))");
    EXPECT_EQ(scenes()->getRandomSceneFor(id), nullptr);
    EXPECT_EQ(scenes()->getRandomSceneFor(BoxedInteger::create(999)), nullptr);
}

TEST_F(SceneProgress, OpponentsOfAWorldNotStartedAreThoseOfItsFirstLevel) {
    RefArray* names = scenes()->getPreviousRevedizsFromSameWorldForAndWorld(id, text("Magic"));
    ASSERT_EQ(names->count(), 1u);
    EXPECT_EQ(static_cast<BoxedString*>(names->at(0))->text(), "Rodaruv");
    scenes()->makeCurrentForWithSceneName(id, text("PlatosLevel"));
    names = scenes()->getPreviousRevedizsFromSameWorldForAndWorld(id, text("Magic"));
    ASSERT_EQ(names->count(), 1u);
    EXPECT_EQ(static_cast<BoxedString*>(names->at(0))->text(), "DarkMagician") << "the other character of Platos";
}

TEST_F(SceneProgress, WorldQuestions) {
    // An unknown world has no incomplete scene, so the answer is true; a caller must not read it
    // as proof that the world exists.
    EXPECT_TRUE(scenes()->areAllScenesCompletedForWorldBy(id, text("NoSuchWorld")));
    EXPECT_FALSE(scenes()->areAllScenesCompletedForWorldBy(id, text("Monster")));
    completeUpTo("SecretsRevealedLevel");
    EXPECT_TRUE(scenes()->areAllScenesCompletedForWorldBy(id, text("Monster")));
}
