/*
 * Pins the texts of string constants that come from several headers, so that a well-meant change
 * of spelling, case or spacing shows up as a failure. It also checks properties of the boxed
 * constants as objects: they exist before main starts, equal texts do not share one object, and
 * draining the release pool leaves them alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AnalyticsConstants.h"
#include "app/CandyCounterNames.h"
#include "app/ConfigurationStoreKeys.h"
#include "app/CrossPromotionConstants.h"
#include "app/LoadingLayerNotifications.h"
#include "app/MapKeys.h"
#include "app/SessionKeys.h"
#include "app/SettingsKeys.h"
#include "app/SharedStringConstants.h"

namespace {

namespace ssc = SharedStringConstants;

// A static of this file, initialised before main: the constants must already exist.
const std::string kSeenAtStaticInit = ssc::kFontArialBold->text();

// The actual text is held as a std::string so that boxed constants, read through text(), and plain
// ones fit in the same table. It also makes the comparison go by content and not by address.
struct ExactTextCase {
    const char* name;
    std::string actual;
    const char* expected;
};

// The odd spellings are the expected values, so correcting one in a header breaks this test. Pairs
// such as Magic and magic differ only in case and must not be merged.
TEST(SharedStringConstantsTest, TrickyTextsAreKeptExactly) {
    const std::vector<ExactTextCase> cases = {
        {"misspelt switch", ssc::kAnalyticsSkillSwitchOperatred->text(), "SkillSwitchOperatred"},
        {"misspelt student switch", ssc::kAnalyticsStudentSkillSwitchOperatred->text(),
         "StudentSkillSwitchOperatred"},
        {"facebook canceled", ssc::kAnalyticsContactUsFaceBookCanceled->text(), "ContactUsFaceBookCanceled"},
        {"twitter canceled", ssc::kAnalyticsContactUsTwitterCanceled->text(), "ContactUsTwitterCanceled"},
        {"space in node name", ssc::kCopiedCandyNodeName->text(), "Copied Candy"},
        {"space in font", ssc::kFontArialBold->text(), "Arial Bold.ttf"},
        {"dollar email", AnalyticsConstants::kDollarEmail, "$email"},
        {"helping hand is its own word", ssc::kHelpingHandName->text(), "kHelpingHandName"},
        {"lower-case magic", ssc::kWorldMagicLowerCase->text(), "magic"},
        {"capital magic", ssc::kWorldMagic->text(), "Magic"},
        {"capital cross promotion", CrossPromotionConstants::kCrossPromotion, "CrossPromotion"},
        {"lower-case cross promotion", CrossPromotionConstants::kCrossPromotionLowerCase, "crosspromotion"},
        {"boxed analytics word", AnalyticsConstants::kDownloadOtherApp->text(), "DownloadOtherApp"},
        {"settings hints key", SettingsKeys::kSystemHintsStatus->text(), "system_hints_status"},
        {"session language", SessionKeys::kSelectedLanguage->text(), "selectedLanguage"},
        {"map step one", MapKeys::kStep1->text(), "step1"},
        {"candy glow", CandyCounterNames::kCounterCandyGlow->text(), "counter-candy-glow"},
        {"progress notification", LoadingLayerNotifications::kProgressBar, "LoadingLayerProgressBar"},
        {"last story scene", ssc::kActLastStoryScene->text(), "lastStoryScene"},
        {"static init", kSeenAtStaticInit, "Arial Bold.ttf"},
    };
    for (const ExactTextCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST(SharedStringConstantsTest, SameTextConstantsAreSeparateObjectsOfEqualText) {
    // Comparing the pointers compares identity, while equals() compares the characters. Code that
    // tests these constants with == would therefore treat two equal texts as different.
    EXPECT_NE(ssc::kWorldLight, ssc::kWorldLightLabel);
    EXPECT_NE(ssc::kWorldLight, ssc::kWorldLightKey);
    EXPECT_TRUE(ssc::kWorldLight->equals(ssc::kWorldLightKey));
    EXPECT_NE(ssc::kFontLatoRegular, ssc::kFontNumericParentalGate);
    EXPECT_TRUE(ssc::kFontLatoRegular->equals(ssc::kFontNumericParentalGate));
}

TEST(SharedStringConstantsTest, BoxedConstantsSurviveEveryDrain) {
    // An unchanged count across the drain shows that the pool held no pending release for this
    // constant. If it did, the drain would lower the count and could free the object under
    // everyone who uses it.
    const unsigned int before = ssc::kStatusCompleted->getReferenceCount();
    EXPECT_GE(before, 1u);
    ReleasePool::current().drain();
    EXPECT_EQ(ssc::kStatusCompleted->getReferenceCount(), before);
    EXPECT_EQ(ssc::kStatusCompleted->text(), "COMPLETED");
}

TEST(SharedStringConstantsTest, SourceAppKeysKeepThePrefixPoint) {
    // The suffix is appended directly, so the prefix itself must end in the point. Without it the
    // key would read sourceAppURLqz2 and would no longer match.
    EXPECT_EQ(ConfigurationStoreKeys::kSourceAppURLPrefix + "qz2", "com.tessavon.sourceAppURL.qz2");
    EXPECT_EQ(ConfigurationStoreKeys::kSourceAppMusicSettingPrefix + "mp", "com.tessavon.sourceAppMusicSetting.mp");
}

}  // namespace
