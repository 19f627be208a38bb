/*
 * Exercises the installer of the topic chooser facade against the slot that FacadeFactory keeps
 * for it. The slot starts empty, so the first installAll must fill it with the SQL class. A second
 * call must leave the same pointer there, and a substitute put in by hand must survive a third.
 * The slot is shared by the whole process, so it is emptied before and after the test.
 */
#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "data/FacadeFactory.h"
#include "data/facades/TopicResultSubTypeSkillTypesFacade.h"
#include "math/MathFacadeRegistry.h"
#include "math/SQLTopicResultSubTypeSkillTypesFacade.h"

namespace {

class MathFacadeRegistryTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Without this the next test in the process would still find the facade installed here.
        FacadeFactory::install<TopicResultSubTypeSkillTypesFacade>(nullptr);
        drainPool();
    }
};

TEST_F(MathFacadeRegistryTest, InstallsTheChooserOnceAndKeepsASubstitute) {
    // installAll keeps whatever is already installed, so a leftover facade would hide whether it
    // creates one itself.
    FacadeFactory::install<TopicResultSubTypeSkillTypesFacade>(nullptr);
    MathFacadeRegistry::installAll();
    auto* chooser = dynamic_cast<SQLTopicResultSubTypeSkillTypesFacade*>(
        FacadeFactory::getSharedTopicResultSubTypeSkillTypesFacadeInstance());
    ASSERT_NE(nullptr, chooser);
    EXPECT_EQ("SQLTopicResultSubTypeSkillTypesFacade", chooser->className());
    EXPECT_EQ("", chooser->getSQLObjectSubclass()) << "it owns no table";
    MathFacadeRegistry::installAll();
    EXPECT_EQ(chooser, FacadeFactory::getSharedTopicResultSubTypeSkillTypesFacadeInstance());

    RefPtr<SQLTopicResultSubTypeSkillTypesFacade> substitute(SQLTopicResultSubTypeSkillTypesFacade::create());
    FacadeFactory::install<TopicResultSubTypeSkillTypesFacade>(substitute.get());
    MathFacadeRegistry::installAll();
    EXPECT_EQ(substitute.get(), FacadeFactory::getSharedTopicResultSubTypeSkillTypesFacadeInstance());
}

}  // namespace
