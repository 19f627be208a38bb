/*
 * Registers learners through StudentUtils and then reads back the JSON list kept under one key of
 * the global store. Each test opens the learner store before it registers anyone. The first test
 * also requires the local store to hold the same list, while the second covers a missing learner
 * and an unmatched grade id.
 */
#include <gtest/gtest.h>

#include <string>

#include "FoundationTestFixture.h"
#include "app/StudentUtils.h"
#include "data/models/StudentModel.h"
#include "json/Json.h"

namespace {

class NewLearnerRegistrationTest : public FoundationTest {
protected:
    json::value deviceList() const { return json::parse(stored(globalStore(), "com.tessavon.students")); }
};

TEST_F(NewLearnerRegistrationTest, ANewLearnerJoinsTheDeviceWideListByFirstNameAsTheActiveOne) {
    openLearnerStore();
    globalStore().set("com.tessavon.students", R"([{"name":"Ben","grade":"G1","grade_id":1,"active":true}])");
    StudentModel* maya = StudentModel::create();
    maya->setValues(5, "Maya", "Lee", "maya.lee", "", 0, 1, 3, "");
    StudentUtils::updateAppConfigurationForNewStudent(3, maya);
    // Ben was stored without a deleted flag and as active. He comes back with deleted false and
    // active false, so registration rewrites the existing entries as well as adding Maya.
    const json::value expected = json::array{
        json::object{{"name", "Ben"}, {"grade", "G1"}, {"grade_id", 1}, {"active", false}, {"deleted", false}},
        json::object{{"name", "Maya"}, {"grade", "G3"}, {"grade_id", 3}, {"active", true}, {"deleted", false}},
    };
    EXPECT_EQ(deviceList(), expected);
    EXPECT_EQ(json::parse(stored(localStore(), "com.tessavon.students")), expected);
}

TEST_F(NewLearnerRegistrationTest, AMissingLearnerOrGradeIsRecordedAsUnknown) {
    openLearnerStore();
    StudentUtils::updateAppConfigurationForNewStudent(2, nullptr);
    StudentModel* noGrade = StudentModel::create();
    // Only the grade id matches nothing here, so the name survives and the grade text alone falls
    // back to unknown.
    noGrade->setValues(6, "Kim", "", "kim", "", 0, 1, 424242, "");
    StudentUtils::updateAppConfigurationForNewStudent(424242, noGrade);
    const json::value list = deviceList();
    ASSERT_EQ(list.as_array().size(), 2u);
    EXPECT_EQ(list[0]["name"].as_string(), "unknown");
    EXPECT_EQ(list[0]["grade"].as_string(), "unknown");
    EXPECT_EQ(list[0]["grade_id"].as_int(), 2);
    EXPECT_EQ(list[1]["name"].as_string(), "Kim");
    EXPECT_EQ(list[1]["grade"].as_string(), "unknown");
}

}  // namespace
