#pragma once
// A phone (1365 x 768, 4 land rows) with the shipped learner database in a
// fresh data folder, a learner logged in, seeded random numbers, the build's
// assets behind the level files of tests/levels/fixtures, the candy and land
// sheets loaded, and a silent recorded audio engine.
//
//   stage(name, start)     the level built by name in a running scene and
//                          taken through its stages as the loading screen
//                          does (without the 0.1 s pauses), every rule whose
//                          action is named "Record" recording into `records`;
//                          then startLevel when `start`; a level staged
//                          after another replaces its scene
//   records                (rule index, event, data) of each recorded success
//   enemy(name, layer, cell)  a plain test character registered with the
//                          level on that cell of that layer, listening for
//                          the level count-down into `countDowns`
//   cellPoint(layer, cell) the level point of a layer's cell
//   logged(text)           a CLSLOG line holding the text was written
//   queryInt(sql)          a number read from the learner database file
#include <string>
#include <vector>

#include "app/TessavonEnum.h"
#include "engine/Geometry.h"
#include "engine/RefCounted.h"
#include "levels/actions/ActionExecutor.h"
#include "support/EngineFixture.h"
#include "support/PhoneTestDevice.h"

class GameLevel;
class SkeletonCharacter;

namespace leveltest {

struct Record {
    int rule;
    GameEventType event;
    RefPtr<RefCounted> data;
};

// An executor that notes each success of its rule.
class RecordingExecutor : public RefCounted, public ActionExecutor {
public:
    static RecordingExecutor* create(int rule, std::vector<Record>* records);
    bool init() { return true; }
    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;

    int rule = 0;
    std::vector<Record>* records = nullptr;
    // The responses it was handed, kept for the kinds that carry a point.
    std::vector<RefPtr<RefCounted>> responses;
};

}  // namespace leveltest

class LevelFixture : public EngineFixture {
protected:
    static constexpr float kPhoneWidth = PhoneTestDevice::kWidth;
    static constexpr float kPhoneHeight = PhoneTestDevice::kHeight;

    void SetUp() override;
    void TearDown() override;

    GameLevel* stage(const std::string& name, bool start = true);
    // Sets a recording executor on every rule of the level whose action is named "Record".
    void recordRules(GameLevel* level);
    SkeletonCharacter* enemy(const std::string& name, int layer, const PointF& cell);
    PointF cellPoint(int layer, const PointF& cell) const;
    std::vector<GameEventType> recordedEvents() const;
    static bool logged(const std::string& text);
    // The first column of the first row, read from the data folder's database file.
    int queryInt(const std::string& sql) const;
    static void clearLog();

    GameLevel* level_ = nullptr;
    std::vector<leveltest::Record> records;
    std::vector<std::string> countDowns;
    int studentId_ = 0;

private:
    std::string root_;
    std::vector<RefPtr<RefCounted>> kept_;
};
