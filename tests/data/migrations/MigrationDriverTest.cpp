// The launch's migration call and the desktop Java side's driver behind it.
#include "MigrationFixture.h"
#include "data/migrations/AppMigrator.h"
#include "engine/FileAccess.h"
#include "engine/JavaBridgeDesktop.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"

namespace {

// The steps in ascending order, as the driver is expected to run them. One list serves both to
// fill the record before a launch and to check it afterwards, so a new migration step has to be
// added here as well.
const int kSteps[] = {48, 51, 59, 60, 70, 80, 100, 102, 106, 130};

class MigrationDriver : public MigrationFixture {
protected:
    DesktopPreferenceFile record() const { return DesktopPreferenceFile(DesktopJavaSide::instance().localStorePath()); }
    std::string keyOf(int step) const { return DesktopJavaSide::kMigrationStepKeyPrefix + std::to_string(step); }
    // Takes what follows the last blank of each start line, so "#################Start migrating
    // to 102" gives "102". The lines keep their log order, which makes the result a check of the
    // running order too.
    std::vector<std::string> startedSteps() const {
        std::vector<std::string> started;
        for (const std::string& line : migratorLines()) {
            if (line.find("Start migrating to ") != std::string::npos) started.push_back(line.substr(line.rfind(' ') + 1));
        }
        return started;
    }
};

TEST_F(MigrationDriver, TheMigratorIsOneObject) {
    EXPECT_EQ(AppMigrator::getMigrator(), AppMigrator::getMigrator());
    EXPECT_TRUE(AppMigrator::getMigrator()->init());
}

TEST_F(MigrationDriver, WithoutTheJavaDriverNothingHappensButOneLogLine) {
    installLearnerDatabase();
    // The fixture's set-up has installed the driver, so its method is taken out again here to make
    // the lookup in migrate() fail.
    JavaBridgeDesktop::instance().unregisterStaticMethod(AppMigrator::kDriverClassPath, "migrate", "()V");
    AppMigrator::getMigrator()->migrate();
    EXPECT_TRUE(clsLogged("#######################Coudl not find the method migrate!#####################"));
    EXPECT_TRUE(migratorLines().empty());
    EXPECT_EQ(count("select count(*) from sqlite_master where name = 'Curriculums'"), 0);
}

TEST_F(MigrationDriver, RunsTheStepsNotOnRecordInAscendingOrderAndRecordsThem) {
    installLearnerDatabase();
    // Seven of the ten steps are on record before the call, which leaves 102, 106 and 130 to be
    // started.
    for (int step : {48, 51, 59, 60, 70, 80, 100}) ASSERT_TRUE(record().set(keyOf(step), "true"));
    AppMigrator::getMigrator()->migrate();
    drain();
    EXPECT_EQ(startedSteps(), (std::vector<std::string>{"102", "106", "130"}));
    for (int step : kSteps) {
        std::string value;
        EXPECT_TRUE(record().get(keyOf(step), value)) << step;
        EXPECT_EQ(value, "true") << step;
    }
}

TEST_F(MigrationDriver, AFreshInstallationHasNothingToMigrate) {
    AppMigrator::getMigrator()->migrate();
    EXPECT_TRUE(migratorLines().empty());
    EXPECT_FALSE(FileAccess::getInstance()->isFileExist(databasePath()));  // the launch installs it next
    for (int step : kSteps) {
        std::string value;
        EXPECT_TRUE(record().get(keyOf(step), value)) << step;
    }
    EXPECT_TRUE(clsLogged("No learner database yet: every migration step is recorded as not needed"));
}

TEST_F(MigrationDriver, ARecordOfAnotherShapeCountsAsRunAndIsKept) {
    installLearnerDatabase();
    // With a record for each step nothing may start; 59 alone holds a value other than "true", so
    // rerunning it would show up as a migrator line and rewriting it as a changed value below.
    for (int step : kSteps) ASSERT_TRUE(record().set(keyOf(step), step == 59 ? "yes" : "true"));
    AppMigrator::getMigrator()->migrate();
    EXPECT_TRUE(migratorLines().empty());
    EXPECT_TRUE(clsLogged("holds \"yes\": the step counts as run and the record is kept"));
    std::string value;
    record().get(keyOf(59), value);
    EXPECT_EQ(value, "yes");
}

}  // namespace
