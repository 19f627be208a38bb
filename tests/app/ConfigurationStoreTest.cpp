/*
 * Checks how AppConfiguration keeps learners, the email address, the usage count and a flag in two
 * Java-backed stores, one local and one device-wide. Tests put JSON text into the stores, call the
 * configuration, then compare either the records it returns or the text it wrote. Reads try the
 * local store first and fall back to the device-wide one, while changes to learners and the
 * address are written to both. The second fixture covers lists that cannot be read: reading treats
 * them as empty and leaves them alone, while a change rewrites them from the entries that can be
 * saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FoundationTestFixture.h"
#include "app/AppConfiguration.h"
#include "json/Json.h"

namespace {

using tessavon::configuration::AppConfiguration;
using tessavon::configuration::Student;

const char* const kStudents = "com.tessavon.students";

// A plain copy of one learner that can be compared and printed. Both readers below produce it, so
// returned records and stored JSON can be checked against the same expected lists.
struct Entry {
    std::string name;
    std::string grade;
    int gradeId;
    bool active;
    bool deleted;
    bool operator==(const Entry& o) const {
        return name == o.name && grade == o.grade && gradeId == o.gradeId && active == o.active && deleted == o.deleted;
    }
};

// GoogleTest uses this operator to print entries when a comparison fails, instead of dumping their
// bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "{" << e.name << "," << e.grade << "," << e.gradeId << "," << (e.active ? "active" : "inactive")
               << "," << (e.deleted ? "deleted" : "kept") << "}";
}

class ConfigurationStoreTest : public FoundationTest {
protected:
    static AppConfiguration* config() { return AppConfiguration::getInstance(); }

    // The records handed out, freed here as their receiver must.
    static std::vector<Entry> entriesOf(std::vector<Student*> students) {
        std::vector<Entry> out;
        for (Student* s : students) {
            out.push_back(Entry{s->getName(), s->getGrade(), s->getGradeId(), s->isActive(), s->isDeleted()});
            delete s;
        }
        return out;
    }
    // Reads the stored text itself, without AppConfiguration, so it shows what was written. It
    // applies no defaults of its own, so the expected lists cover all five members as saved.
    static std::vector<Entry> entriesOfText(const std::string& text) {
        std::vector<Entry> out;
        for (const json::value& v : json::parse(text).as_array()) {
            out.push_back(Entry{v["name"].as_string(), v["grade"].as_string(), v["grade_id"].as_int(),
                                v["active"].as_bool(), v["deleted"].as_bool()});
        }
        return out;
    }
    // Gives both stores the same list, so the result of a test does not depend on which one is
    // read first.
    void storeBoth(const std::string& list) {
        localStore().set(kStudents, list);
        globalStore().set(kStudents, list);
    }
};

TEST_F(ConfigurationStoreTest, ReadingMergesEntriesOfTheSameNameLaterValuesWinning) {
    struct Case {
        const char* name;
        const char* list;
        std::vector<Entry> expected;
    };
    // Members left out take their defaults before merging: grade id 1, not active, not deleted. In
    // the second row the later Ben has no active member, so its default false replaces the earlier
    // true, and the grade id 4.9 is cut to 4. The deleted flag is the exception to later values
    // winning: it stays set only if both entries have it.
    const std::vector<Case> cases = {
        {"defaults for missing members", R"([{"name":"Maya"},{"name":"Maya","active":true}])",
         {{"Maya", "", 1, true, false}}},
        {"later values win", R"([{"name":"Ben","grade":"G1","grade_id":2,"active":true},{"name":"Ben","grade":"G3","grade_id":4.9}])",
         {{"Ben", "G3", 4, false, false}}},
        {"deleted only when both were", R"([{"name":"A","deleted":true},{"name":"A","deleted":false},{"name":"B","deleted":true},{"name":"B","deleted":true}])",
         {{"A", "", 1, false, false}, {"B", "", 1, false, true}}},
        {"names differing in case stay apart", R"([{"name":"maya"},{"name":"Maya"}])",
         {{"maya", "", 1, false, false}, {"Maya", "", 1, false, false}}},
        {"nothing stored", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        localStore().set(kStudents, c.list);
        EXPECT_EQ(entriesOf(config()->getAllStudents()), c.expected);
    }
}

TEST_F(ConfigurationStoreTest, TheDeviceWideListServesWhenTheLocalOneIsEmpty) {
    globalStore().set(kStudents, R"([{"name":"Zoe","grade":"KG","grade_id":1,"active":true,"deleted":false}])");
    EXPECT_EQ(entriesOf(config()->getAllStudents()), (std::vector<Entry>{{"Zoe", "KG", 1, true, false}}));
    // Once the local list has an entry it is used alone. Zoe is gone from the result, so the two
    // lists are not merged.
    localStore().set(kStudents, R"([{"name":"Ann"}])");
    EXPECT_EQ(entriesOf(config()->getAllStudents()), (std::vector<Entry>{{"Ann", "", 1, false, false}}));
}

TEST_F(ConfigurationStoreTest, LoadingCopiesTheDeviceWideListAndEmailIntoTheLocalStore) {
    localStore().set(kStudents, R"([{"name":"Old"}])");
    localStore().set("com.tessavon.user.email", "old@example.com");
    globalStore().set(kStudents, R"([{"name":"New","grade":"G2","grade_id":3,"active":true}])");
    globalStore().set("com.tessavon.user.email", "parent@example.com");
    // Loading overwrites the local list instead of merging into it, so Old disappears.
    config()->loadConfiguration();
    EXPECT_EQ(entriesOfText(stored(localStore(), kStudents)), (std::vector<Entry>{{"New", "G2", 3, true, false}}));
    EXPECT_EQ(config()->getUserEmail(), "parent@example.com");

    // The second round removes both device-wide values and shows that they are handled
    // differently: the list is copied even when there is nothing in it, the address only when
    // there is one.
    globalStore().remove(kStudents);
    globalStore().remove("com.tessavon.user.email");
    config()->loadConfiguration();
    EXPECT_EQ(stored(localStore(), kStudents), "[]") << "an empty device-wide list empties the local one";
    EXPECT_EQ(stored(localStore(), "com.tessavon.user.email"), "parent@example.com")
        << "an empty device-wide address is not copied";
}

TEST_F(ConfigurationStoreTest, AddingMatchesNamesIgnoringTheCaseOfAToZAndActivatesOnlyThatLearner) {
    storeBoth(R"([{"name":"maya","grade":"G1","grade_id":2,"active":true,"deleted":true},{"name":"Ben","grade":"G2","grade_id":3,"active":true}])");
    config()->addNewStudent("Maya", "G4", 5);
    // The entry for maya is reused in place: it takes the new spelling and grade, is no longer
    // deleted and becomes active. Ben keeps his data but loses the active flag, since only one
    // learner is active after an add.
    const std::vector<Entry> expected = {{"Maya", "G4", 5, true, false}, {"Ben", "G2", 3, false, false}};
    EXPECT_EQ(entriesOfText(stored(localStore(), kStudents)), expected);
    EXPECT_EQ(entriesOfText(stored(globalStore(), kStudents)), expected);

    // The two names differ in their second byte, 0x89 against 0xA9, which lies outside A to Z.
    // They count as two learners, and the later one takes over the active flag.
    config()->addNewStudent("\xC3\x89lodie", "KG", 1);  // "Élodie"
    config()->addNewStudent("\xC3\xA9lodie", "KG", 1);  // "élodie": only A-Z fold
    const std::vector<Entry> all = entriesOf(config()->getAllStudents());
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], (Entry{"\xC3\x89lodie", "KG", 1, false, false}));
    EXPECT_EQ(all[3], (Entry{"\xC3\xA9lodie", "KG", 1, true, false}));
}

TEST_F(ConfigurationStoreTest, AddingToAnEmptyLocalListStartsFromTheDeviceWideOne) {
    globalStore().set(kStudents, R"([{"name":"Kim","grade":"G1","grade_id":2,"active":true}])");
    config()->addNewStudent("Lea", "G3", 4);
    // Kim comes from the device-wide list and loses the active flag to Lea. The combined list is
    // written to both stores, so the local one is filled as a side effect.
    const std::vector<Entry> expected = {{"Kim", "G1", 2, false, false}, {"Lea", "G3", 4, true, false}};
    EXPECT_EQ(entriesOfText(stored(localStore(), kStudents)), expected);
    EXPECT_EQ(entriesOfText(stored(globalStore(), kStudents)), expected);
}

TEST_F(ConfigurationStoreTest, DeletingMatchesByteForByteAndHandsActivityToTheFirstRemainingLearner) {
    storeBoth(R"([{"name":"Ann","deleted":true},{"name":"Ben","active":true},{"name":"Cy"},{"name":"Dee"}])");
    // Unlike adding, deleting compares names exactly, so ben does not match Ben. The grade
    // arguments do not take part in the match: Ben is stored with grade id 1 and is still found
    // below with 2.
    config()->deleteStudent("ben", "G1", 2);
    EXPECT_EQ(entriesOf(config()->getAllStudents())[1], (Entry{"Ben", "", 1, true, false})) << "case differs";

    config()->deleteStudent("Ben", "G1", 2);
    // A deleted learner stays in the list, marked and inactive. Ben was active, so the flag passes
    // to the first learner who is not deleted; Ann comes earlier but is skipped, and Cy gets it.
    const std::vector<Entry> expected = {{"Ann", "", 1, false, true},
                                         {"Ben", "", 1, false, true},
                                         {"Cy", "", 1, true, false},
                                         {"Dee", "", 1, false, false}};
    EXPECT_EQ(entriesOfText(stored(localStore(), kStudents)), expected);
    EXPECT_EQ(entriesOfText(stored(globalStore(), kStudents)), expected);

    config()->deleteStudent("Dee", "G1", 2);
    EXPECT_EQ(entriesOf(config()->getAllStudents())[2], (Entry{"Cy", "", 1, true, false}))
        << "deleting an inactive learner moves no activity";
}

TEST_F(ConfigurationStoreTest, DeletingAnUnknownNameSavesTheListUnchanged) {
    storeBoth(R"([{"name":"Ann","active":true}])");
    // No entry matches, so nobody is marked and Ann stays active, yet the list must still be
    // readable in the store afterwards.
    config()->deleteStudent("Nobody", "KG", 1);
    EXPECT_EQ(entriesOfText(stored(globalStore(), kStudents)), (std::vector<Entry>{{"Ann", "", 1, true, false}}));
}

TEST_F(ConfigurationStoreTest, AnEmptyEmailIsStoredAsRemovedInBothStores) {
    config()->setUserEmail("parent@example.com");
    EXPECT_EQ(stored(localStore(), "com.tessavon.user.email"), "parent@example.com");
    EXPECT_EQ(stored(globalStore(), "com.tessavon.user.email"), "parent@example.com");
    config()->setUserEmail("");
    // Clearing the address writes a marker text instead of removing the key. getUserEmail()
    // returns that marker as it is, so a caller has to recognise it and not treat it as an
    // address.
    EXPECT_EQ(stored(localStore(), "com.tessavon.user.email"), "email_removed");
    EXPECT_EQ(stored(globalStore(), "com.tessavon.user.email"), "email_removed");
    EXPECT_EQ(config()->getUserEmail(), "email_removed");
}

// The three reads go from nothing stored, to a device-wide value, to a local value that hides it.
TEST_F(ConfigurationStoreTest, TheEmailIsReadLocallyFirstThenDeviceWide) {
    EXPECT_EQ(config()->getUserEmail(), "");
    globalStore().set("com.tessavon.user.email", "global@example.com");
    EXPECT_EQ(config()->getUserEmail(), "global@example.com");
    localStore().set("com.tessavon.user.email", "local@example.com");
    EXPECT_EQ(config()->getUserEmail(), "local@example.com");
}

TEST_F(ConfigurationStoreTest, FirstUsageLastsUntilTheFirstCountedUse) {
    EXPECT_TRUE(config()->isFirstUsageOfApp());
    EXPECT_EQ(config()->getAppUsage(), 0);
    config()->incrementAppUsage();
    EXPECT_EQ(stored(localStore(), "com.tessavon.app.usage"), "1");
    EXPECT_FALSE(config()->isFirstUsageOfApp());
    config()->incrementAppUsage();
    EXPECT_EQ(config()->getAppUsage(), 2);
    // A count that is not a number reads as 0, but the app no longer counts as unused: first usage
    // depends on whether a count was stored, not on its value.
    localStore().set("com.tessavon.app.usage", "lots");
    EXPECT_EQ(config()->getAppUsage(), 0);
    EXPECT_FALSE(config()->isFirstUsageOfApp());
}

TEST_F(ConfigurationStoreTest, TheNewLearnerFlagLivesInTheDeviceWideStore) {
    EXPECT_FALSE(config()->shouldCreateNewStudentForClassRoom());
    config()->setCreateNewStudentForClassRoom(true);
    // The flag is kept as the text true, and this check pins the store it lives in as well as its
    // key.
    EXPECT_EQ(stored(globalStore(), "com.tessavon.students.create.new"), "true");
    EXPECT_TRUE(config()->shouldCreateNewStudentForClassRoom());
    config()->setCreateNewStudentForClassRoom(false);
    EXPECT_FALSE(config()->shouldCreateNewStudentForClassRoom());
}

TEST_F(ConfigurationStoreTest, NoSiblingAppHandsOverOnThisPlatform) {
    EXPECT_FALSE(config()->loadSourceAppData());
    // Callers must expect a null here, as nothing was loaded from another app.
    EXPECT_EQ(config()->getSourceAppDetails(), nullptr);
    EXPECT_FALSE(config()->isSourceAppDetailAvailable());
}

TEST_F(ConfigurationStoreTest, GameModesReadFromTheirTexts) {
    using tessavon::configuration::SourceAppDetails;
    EXPECT_EQ(SourceAppDetails::gameModeFromText("NEAR_BY_MODE"), tessavon::configuration::NEAR_BY_MODE);
    // Text that matches no mode gives UNKNOWN instead of failing.
    EXPECT_EQ(SourceAppDetails::gameModeFromText("story_mode"), tessavon::configuration::UNKNOWN);
    EXPECT_EQ(SourceAppDetails::gameModeToText(tessavon::configuration::SPLIT_SCREEN_MODE), "SPLIT_SCREEN_MODE");
}

TEST_F(ConfigurationStoreTest, WithoutTheJavaStoresEverythingReadsAsNeverStored) {
    // Removing both wrapper classes makes the store calls fail on the Java side. The calls below
    // must then return ordinary values, and the added learner is simply not kept.
    JavaBridgeDesktop::instance().unregisterClass("com/tessavon/configuration/SharedPreferenceWrapper");
    JavaBridgeDesktop::instance().unregisterClass("com/tessavon/configuration/GlobalSharedPreferenceWrapper");
    EXPECT_TRUE(config()->isFirstUsageOfApp());
    config()->addNewStudent("Maya", "KG", 1);
    EXPECT_TRUE(config()->getAllStudents().empty());
    EXPECT_EQ(config()->getUserEmail(), "");
    // The failure is not silent: the log names the store method that could not be reached.
    EXPECT_TRUE(logged("getItemFromLocalStore"));
}

// Adds nothing to the fixture; it only groups the tests on unreadable lists under their own suite
// name.
class MalformedLearnerListTest : public ConfigurationStoreTest {};

TEST_F(MalformedLearnerListTest, AListThatCannotBeReadCountsAsEmptyAndReadingLeavesItAsStored) {
    const std::vector<const char*> lists = {
        "[{\"name\":\"Maya\"",
        R"({"name":"Maya"})",
        R"([{"name":"Maya"},"Ben"])",
        R"([{"name":7}])",
        R"([{"name":"Maya","active":"true"}])",
        R"([{"name":"Maya","grade_id":"2"}])",
        R"([{"name":"Maya","grade_id":1e12}])",
        R"([{"name":"Ma\udc00ya"}])",
    };
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        storeBoth(list);
        // Without this, a message logged for an earlier list would satisfy the check for the
        // current one.
        DesktopJavaSide::instance().clearLoggedLines();

        // One bad element is enough to make the whole read empty: in the third list Maya is well
        // formed and is still not returned.
        EXPECT_TRUE(entriesOf(config()->getAllStudents()).empty());
        EXPECT_TRUE(logged("learner list cannot be read"));
        config()->loadConfiguration();

        // Neither reading nor loading may replace a list it cannot understand, so the text must be
        // unchanged character for character. Otherwise a later change would have no entries left
        // to recover.
        EXPECT_EQ(stored(localStore(), kStudents), list);
        EXPECT_EQ(stored(globalStore(), kStudents), list);
    }
}

// Adding Ben, then deleting Maya, when both stores hold the same list that cannot be read.
TEST_F(MalformedLearnerListTest, ChangesAreStillRecordedKeepingTheEntriesThatRead) {
    // Ben stays active in every row. Adding him takes the flag from the others, and deleting Maya,
    // who is inactive by then, moves nothing.
    const Entry ben{"Ben", "G1", 2, true, false};
    const Entry mayaDeleted{"Maya", "", 1, false, true};
    struct Case {
        const char* name;
        const char* list;
        std::vector<Entry> expected;
    };
    // Faults inside one element cost only that element: with the name 7 dropped, Maya keeps her
    // grade id 3 and is then marked deleted. If her own entry is the faulty one, she is dropped
    // and the delete finds no match. A lone surrogate costs the whole text, which is why Ann is
    // lost too.
    const std::vector<Case> cases = {
        {"not JSON", "[{\"name\":\"Maya\"", {ben}},
        {"an object, not an array", R"({"name":"Maya"})", {ben}},
        {"an element that is not an object", R"([{"name":"Maya"},"Ben"])", {mayaDeleted, ben}},
        {"a name that is not text", R"([{"name":7},{"name":"Maya","grade_id":3}])", {{"Maya", "", 3, false, true}, ben}},
        {"a flag that is not a boolean", R"([{"name":"Maya","active":"true"}])", {ben}},
        {"a grade id that is not a number", R"([{"name":"Maya","grade_id":"2"},{"name":"Cy"}])",
         {{"Cy", "", 1, false, false}, ben}},
        {"a grade id too large", R"([{"name":"Maya","grade_id":1e12}])", {ben}},
        {"a name with a lone surrogate", R"([{"name":"Ma\udc00ya"},{"name":"Ann"}])", {ben}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeBoth(c.list);
        DesktopJavaSide::instance().clearLoggedLines();

        config()->addNewStudent("Ben", "G1", 2);
        config()->deleteStudent("Maya", "KG", 1);

        EXPECT_TRUE(logged("learner list is written anew"));
        EXPECT_EQ(entriesOfText(stored(localStore(), kStudents)), c.expected);
        // Compares the raw text, so both stores must end up with the very same list and not merely
        // equal entries.
        EXPECT_EQ(stored(globalStore(), kStudents), stored(localStore(), kStudents));
    }
}

TEST_F(MalformedLearnerListTest, AChangeStartsFromTheOtherStoreWhenOneCannotBeRead) {
    // The local text cannot be parsed, so the change starts from the readable device-wide list:
    // Maya is kept, loses the active flag, and Ben is appended.
    localStore().set(kStudents, "[{");
    globalStore().set(kStudents, R"([{"name":"Maya","grade":"G2","grade_id":3,"active":true}])");
    config()->addNewStudent("Ben", "G1", 2);
    EXPECT_EQ(entriesOfText(stored(localStore(), kStudents)),
              (std::vector<Entry>{{"Maya", "G2", 3, false, false}, {"Ben", "G1", 2, true, false}}));

    localStore().set(kStudents, "");
    // Now the local store has no list and the device-wide one is only partly readable. The element
    // 7 is dropped, and Maya is kept with default values.
    globalStore().set(kStudents, R"([{"name":"Maya"},7])");
    config()->addNewStudent("Ben", "G1", 2);
    EXPECT_EQ(entriesOfText(stored(globalStore(), kStudents)),
              (std::vector<Entry>{{"Maya", "", 1, false, false}, {"Ben", "G1", 2, true, false}}));
}

// A name that once held an escaped lone surrogate stopped every later change.
TEST_F(MalformedLearnerListTest, ALoneSurrogateNeverReachesTheStoresAndLaterLearnersAreRecorded) {
    storeBoth(R"([{"name":"\udc00","grade":"G1","active":true}])");
    // Loading comes first to show that it neither fails on this list nor blocks the changes after
    // it.
    config()->loadConfiguration();
    config()->addNewStudent("Ben", "G1", 2);
    config()->addNewStudent("Cy", "G2", 3);
    // Adding Cy already took the active flag from Ben, so this delete marks Ben and leaves Cy
    // active.
    config()->deleteStudent("Ben", "G1", 2);

    for (const std::string& text : {stored(localStore(), kStudents), stored(globalStore(), kStudents)}) {
        EXPECT_EQ(entriesOfText(text),
                  (std::vector<Entry>{{"Ben", "G1", 2, false, true}, {"Cy", "G2", 3, true, false}}));
    }
    // The list can be read normally again through AppConfiguration, so the first change repaired
    // it and the later ones built on that result.
    EXPECT_EQ(entriesOf(config()->getAllStudents()),
              (std::vector<Entry>{{"Ben", "G1", 2, false, true}, {"Cy", "G2", 3, true, false}}));
}

}  // namespace
