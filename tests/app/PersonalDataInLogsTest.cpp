// A child's name never reaches a log line in clear: the lines that name a
// learner show it masked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationTestFixture.h"
#include "app/AppConfiguration.h"
#include "app/ConfigurationApplication.h"
#include "app/PersonalDataMask.h"

namespace {

using tessavon::configuration::AppConfiguration;

const char* const kStudents = "com.tessavon.students";

class PersonalDataInLogs : public FoundationTest {
protected:
    static std::vector<std::string> linesNaming(const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }
};

TEST_F(PersonalDataInLogs, TheMaskKeepsTheFirstCharacterAndTheLength) {
    struct Case {
        const char* name;
        const char* masked;
    };
    for (const Case& c : {Case{"Zed", "Z*** (3)"}, Case{"Émilie", "É*** (6)"}, Case{"明日香", "明*** (3)"},
                          Case{"😀Mia", "😀*** (4)"}, Case{"A", "A*** (1)"}, Case{"", "(no name)"}}) {
        EXPECT_EQ(PersonalDataMask::name(c.name), c.masked) << c.name;
    }
}

TEST_F(PersonalDataInLogs, ALearnerOfAnUnknownGradeIsLoggedMasked) {
    openLearnerStore();
    globalStore().set(kStudents, R"([{"name":"Zebedee","grade":"G9","active":true}])");
    ConfigurationApplication::loadTessavonConfigurations();
    EXPECT_EQ(linesNaming("names the unknown grade G9"),
              std::vector<std::string>{"Configured learner Z*** (7) names the unknown grade G9: skipped\n"});
    EXPECT_TRUE(linesNaming("Zebedee").empty());
}

TEST_F(PersonalDataInLogs, AListWrittenAnewNamesNoLearner) {
    // A change over a local list that cannot be read still goes through; the
    // lines about the list name nobody.
    localStore().set(kStudents, "[{\"name\":\"Maya\"");
    AppConfiguration::getInstance()->addNewStudent("Benedict", "G1", 2);
    AppConfiguration::getInstance()->deleteStudent("Benedict", "G1", 2);
    EXPECT_FALSE(linesNaming("cannot be read").empty());
    EXPECT_TRUE(linesNaming("Benedict").empty());
    EXPECT_TRUE(linesNaming("Maya").empty());
}

}  // namespace
