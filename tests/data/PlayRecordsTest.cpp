/*
 * Checks how finished plays are stored, read back and judged: accuracy and speed per skill type,
 * the choice of earlier rows, dates, and when a scene counts as complete. The tests insert plays
 * and their skill rows straight through SQL, then read them with the shared facades, so the
 * facades' own writing code isn't needed to prepare the data. A play comes first, because its id
 * links the skill row to it. Scene records are the exception: they are filled in memory.
 */
#include <gtest/gtest.h>

#include "LearnerStoreFixture.h"
#include "data/facades/GameLogFacade.h"
#include "data/facades/GamePlayEquationFacade.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/GamePlaySkillFacade.h"
#include "data/models/GamePlayModel.h"
#include "data/models/GamePlaySkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentSceneModel.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

namespace {
GamePlaySkillFacade* playSkills() { return FacadeFactory::getSharedGamePlaySkillFacadeInstance(); }
BoxedInteger* box(int value) { return BoxedInteger::create(value); }
}  // namespace

class PlayRecords : public LearnerStoreFixture {
protected:
    // The dates are fixed at 0 and 86400 whatever the duration, so the two needn't agree. The id
    // is read back as the highest one, which relies on a new row getting the highest id.
    int addPlay(int learner, const char* status, int duration) {
        exec("insert into GamePlays (duration, startDate, endDate, status, totalCandiesCollected, studentId, "
             "resultSubTypeId) values (" + std::to_string(duration) + ", 0, 86400, '" + status + "', 0, " +
             std::to_string(learner) + ", 1)");
        return queryInt("select max(entityId) from GamePlays");
    }
    // Accuracy is stored as 0, so a test expecting another accuracy proves that it was computed
    // from the answer counts.
    int addPlaySkill(int play, int skillType, int speed, int correct, int totalCorrect, int wrong, int totalWrong) {
        exec("insert into GamePlaySkills (accuracy, speed, correctAnswers, totalCorrectAnswers, wrongAnswers, "
             "totalWrongAnswers, gamePlayId, skillTypeId) values (0, " + std::to_string(speed) + ", " +
             std::to_string(correct) + ", " + std::to_string(totalCorrect) + ", " + std::to_string(wrong) + ", " +
             std::to_string(totalWrong) + ", " + std::to_string(play) + ", " + std::to_string(skillType) + ")");
        return queryInt("select max(entityId) from GamePlaySkills");
    }
};

TEST_F(PlayRecords, AccuracyAndSpeedOfARow) {
    struct Case {
        const char* name;
        int duration, correct, totalCorrect, wrong, totalWrong;
        int accuracy, speed;
    };
    // Accuracy is the share of correct among given answers: 1 of 1 + 2 gives 33. Speed is per
    // minute: 5 correct in 120 seconds are 2.5 and must give 2. No answers and no duration give 0
    // instead of a division by zero. The last row has no correct answer at all and still expects
    // speed 2, so speed can't rest on correct answers alone.
    const std::vector<Case> cases = {
        {"NoAnswers", 60, 0, 3, 0, 2, 0, 0},
        {"OneOfThree", 60, 1, 3, 2, 2, 33, 1},
        {"ThreeOfFour", 60, 3, 3, 1, 2, 75, 3},
        {"ZeroDuration", 0, 5, 5, 0, 0, 100, 0},
        {"FiveCorrectIn120s", 120, 5, 6, 0, 1, 100, 2},
        {"OnlyWrongOnTheBoard", 90, 0, 0, 1, 4, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int play = addPlay(1, "PLAY_ENDED", c.duration);
        // The row holds speed 0 and no duration, so computeSpeed() has to get the duration from
        // the play.
        const int row = addPlaySkill(play, 16, 0, c.correct, c.totalCorrect, c.wrong, c.totalWrong);
        auto* record = dynamic_cast<GamePlaySkillModel*>(playSkills()->findByEntityId(box(row)));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->computeAccuracy()->getValue(), c.accuracy);
        EXPECT_EQ(record->computeSpeed()->getValue(), c.speed);
        // Every field holds the column of its own name.
        EXPECT_EQ(record->getCorrectAnswers()->getValue(), c.correct);
        EXPECT_EQ(record->getTotalCorrectAnswers()->getValue(), c.totalCorrect);
        EXPECT_EQ(record->getWrongAnswers()->getValue(), c.wrong);
        EXPECT_EQ(record->getTotalWrongAnswers()->getValue(), c.totalWrong);
    }
}

TEST_F(PlayRecords, NewestRowsOfASkillTypeLeaveOutAbortedLaterAndOtherLearnersPlays) {
    std::vector<int> kept;
    for (int i = 0; i < 5; ++i) kept.push_back(addPlaySkill(addPlay(1, "PLAY_ENDED", 60), 16, i, 0, 0, 0, 0));
    addPlaySkill(addPlay(1, "PLAY_ABORTED", 60), 16, 9, 0, 0, 0, 0);
    addPlaySkill(addPlay(2, "PLAY_ENDED", 60), 16, 9, 0, 0, 0, 0);
    // This play is made after the aborted one and the other learner's one. Both therefore pass the
    // "earlier than" limit and can be left out only by status and by learner.
    const int current = addPlay(1, "PLAY_ENDED", 60);
    addPlaySkill(addPlay(1, "PLAY_ENDED", 60), 16, 9, 0, 0, 0, 0);  // a later play
    auto fetch = [&](int n) {
        std::vector<int> ids;
        for (RefCounted* object : *playSkills()->fetchTopNBySkillTypeStatusNotEqualGamePlayLessThanAndStudentId(
                 box(16), BoxedString::create("PLAY_ABORTED"), box(current), box(1), box(n))) {
            ids.push_back(static_cast<GamePlaySkillModel*>(object)->entityIdValue());
        }
        return ids;
    };
    // Newest first: of the five kept rows the last three come back in reverse order of insertion.
    // A limit above the number of matches returns just the matches, and a limit of 0 returns none.
    EXPECT_EQ(fetch(3), (std::vector<int>{kept[4], kept[3], kept[2]}));
    EXPECT_EQ(fetch(10).size(), 5u);
    EXPECT_TRUE(fetch(0).empty());
}

TEST_F(PlayRecords, RowOfAPlayAndSkillTypeIsNeverNull) {
    const int play = addPlay(1, "IN_PROGRESS", 0);
    GamePlaySkillModel* missing = playSkills()->findByGamePlayAndSkillType(box(play), box(16));
    ASSERT_NE(missing, nullptr);
    // Callers recognise a missing row by its null entity id, since the pointer itself is set even
    // when nothing was found.
    EXPECT_EQ(missing->getEntityId(), nullptr);
}

TEST_F(PlayRecords, PlayDatesAreUtcCalendarTimes) {
    const int play = addPlay(1, "PLAY_ENDED", 86400);
    auto* record = dynamic_cast<GamePlayModel*>(FacadeFactory::getSharedGamePlayFacadeInstance()->findByEntityId(box(play)));
    ASSERT_NE(record, nullptr);
    // tm_year counts from 1900, so 70 is 1970. Second 0 is midnight on 1 January and 86400 is one
    // full day later; a local time zone would shift the hour or the day.
    EXPECT_EQ(record->getStartDate().tm_year, 70);
    EXPECT_EQ(record->getStartDate().tm_mday, 1);
    EXPECT_EQ(record->getStartDate().tm_hour, 0);
    EXPECT_EQ(record->getEndDate().tm_mday, 2);
    EXPECT_EQ(record->getEndDateInt(), 86400);
    RefSet* rows = record->getGamePlaySkills();
    // The first call finds no rows and the record must remember that. If an empty set were taken
    // for "not fetched yet", the call after the insert would query again and hand out a different
    // set.
    EXPECT_EQ(rows->count(), 0u);
    addPlaySkill(play, 16, 0, 0, 0, 0, 0);
    EXPECT_EQ(record->getGamePlaySkills(), rows) << "fetched once, an empty set too";
}

TEST_F(PlayRecords, SceneCompletesByReasonAndKind) {
    struct Case {
        int sceneId;  // 2: a designed level ("GameLevel"), 3: a board ("PindroScene")
        EndReason reason;
        bool complete;
    };
    // Losing leaves a designed level incomplete but completes a board, and a board is complete
    // even when the play was aborted.
    for (const Case& c : {Case{2, kEndReasonLose, false}, Case{2, kEndReasonWin, true}, Case{3, kEndReasonLose, true},
                          Case{3, kEndReasonAborted, true}}) {
        StudentSceneModel* row = StudentSceneModel::create();
        row->setValues(1, 1, c.sceneId, "IN_PROGRESS", 0, 0, 0, "");
        EXPECT_EQ(row->isComplete(c.reason), c.complete) << c.sceneId << " " << c.reason;
        // Asking with a reason doesn't store the outcome: the status is still IN_PROGRESS, so the
        // call without a reason says no.
        EXPECT_FALSE(row->isComplete());
    }
    StudentSceneModel* lower = StudentSceneModel::create();
    // The status is compared with its case, so "completed" in small letters doesn't count.
    lower->setValues(1, 1, 2, "completed", 0, 0, 0, "");
    EXPECT_FALSE(lower->isComplete());
}

TEST_F(PlayRecords, LastSessionAnswerIsZeroForAPlayWithoutEquations) {
    const int play = addPlay(1, "PLAY_ENDED", 10);
    // A play without equations yields the text "0" rather than null, so callers can use the answer
    // directly.
    EXPECT_EQ(FacadeFactory::getSharedGamePlayEquationFacadeInstance()->getLastSessionAnswerFor(box(play))->text(), "0");
    EXPECT_TRUE(FacadeFactory::getSharedGameLogFacadeInstance()
                    ->fetchTopNBySkillTypeAndStatusNotEqualAndGamePlayLessThanAndStudentId(
                        box(16), BoxedString::create("PLAY_ABORTED"), box(play), box(1), box(5))
                    ->empty());
}
