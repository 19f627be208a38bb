// The rating prompt across launches of the built host on one data folder:
// each launch counts a run of the version, and the home asks for the Java
// side's dialog once a level was played, then never again in that version.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

namespace fs = std::filesystem;

namespace {

class HostRatingPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("q2-host-rating-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string launch() {
        int exitCode = -1;
        const std::string out = HostRun::run("--data " + root.string() + " --frames 30", &exitCode);
        EXPECT_EQ(exitCode, 0) << out;
        EXPECT_EQ(HostRun::missingAssetLines(out), "");
        return out;
    }
    SqlDatabase settings() const { return SqlDatabase::open((root / "settings.sqlite").string()); }
    std::string setting(const std::string& key) const {
        return settings().prepare("select value from settings where key = '" + key + "'").readText().value_or("<absent>");
    }

    fs::path root;
};

TEST_F(HostRatingPrompt, TheHomeAsksOnceAVersionAfterALevelWasPlayed) {
    const std::string met = "\"EventName\":\"RatingConditionsMet\"";
    const std::string notMet = "\"EventName\":\"RatingConditionsNotMet\"";
    const std::string dialog = "[RatingController] showInAppRatingPopup \"\"";

    std::string out = launch();
    EXPECT_EQ(HostRun::occurrences(out, notMet), 1) << out;
    EXPECT_EQ(HostRun::occurrences(out, dialog), 0) << out;
    EXPECT_EQ(setting("NumberOfRuns_1.0"), "1");

    // A board of two stars, as an earlier version's result layer records it.
    settings().execute("insert into settings values ('PlayedAtLeastOneLevel', 'true')");
    out = launch();
    EXPECT_EQ(HostRun::occurrences(out, met), 1) << out;
    EXPECT_EQ(HostRun::occurrences(out, dialog), 1) << out;
    EXPECT_LT(out.find("ENTERING the scene: HomeQZ2Story"), out.find(dialog)) << out;
    EXPECT_EQ(setting("NumberOfRuns_1.0"), "0");
    EXPECT_EQ(setting("AskedForRating_1.0"), "true");

    out = launch();
    EXPECT_EQ(HostRun::occurrences(out, notMet), 1) << out;
    EXPECT_EQ(HostRun::occurrences(out, dialog), 0) << out;
    EXPECT_EQ(setting("NumberOfRuns_1.0"), "1");
    EXPECT_EQ(setting("PlayedAtLeastOneLevel"), "true");
}

}  // namespace
