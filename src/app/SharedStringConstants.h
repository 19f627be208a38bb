/*
 * Gives C++ names to the texts that separate parts of the program must spell alike: language
 * codes, object keys, font files, analytics words, notification names, stored status values and
 * story names. Session shows how an entry is used: the constant is a BoxedString pointer whose
 * text() is compared or stored. Name and text are independent. Several constants may share one
 * text, so a text alone does not tell which constant it came from, and some texts differ from
 * their constant's name in case or prefix. When tracing a value, search for both.
 */
#pragma once
#include "app/BoxedConstant.h"

// The core vocabulary shared by every subsystem, as boxed constants.
namespace SharedStringConstants {

// Supported localisations.
Q2_BOXED_CONSTANT(kLanguageEn, "en");
// A code may be a bare language or carry a suffix after a hyphen. An exact comparison of "en-US"
// with "en" fails, so falling back to the plain language means cutting the text at the hyphen.
Q2_BOXED_CONSTANT(kLanguageEnUS, "en-US");
// The suffix here is a script, not a region: Hans is Simplified and Hant is Traditional Chinese.
// Cutting either code to "zh" loses the difference, and with it the choice between the two Chinese
// fonts below.
Q2_BOXED_CONSTANT(kLanguageZhHans, "zh-Hans");
Q2_BOXED_CONSTANT(kLanguageEnIN, "en-IN");
Q2_BOXED_CONSTANT(kLanguageDe, "de");
Q2_BOXED_CONSTANT(kLanguageEs, "es");
Q2_BOXED_CONSTANT(kLanguageFr, "fr");
Q2_BOXED_CONSTANT(kLanguageIt, "it");
Q2_BOXED_CONSTANT(kLanguageKo, "ko");
// Portuguese is listed only in its Brazilian form; there is no plain "pt" beside it, as there is a
// plain "en" beside the English variants.
Q2_BOXED_CONSTANT(kLanguagePtBR, "pt-BR");
Q2_BOXED_CONSTANT(kLanguageRu, "ru");
Q2_BOXED_CONSTANT(kLanguageZhHant, "zh-Hant");

// The learner a home screen creates when none exists.
Q2_BOXED_CONSTANT(kDefaultLearnerLoginKey, "learner");
// A grade is named by a code text, not a number; Session likewise stores the text of a grade's
// code.
Q2_BOXED_CONSTANT(kDefaultLearnerGradeCode, "G1");

// Words of story frames and tips.
Q2_BOXED_CONSTANT(kTerminate, "Terminate");
// Same text as kAnalyticsStart, but a separate constant: changing one leaves the other as it was.
Q2_BOXED_CONSTANT(kStart, "Start");
Q2_BOXED_CONSTANT(kHide, "Hide");

// Keys of story-scene frame objects.
Q2_BOXED_CONSTANT(kKeyName, "name");
Q2_BOXED_CONSTANT(kKeyCharacters, "characters");
// Singular and plural are two different keys, so an object holding "characters" is not found by
// looking up "character".
Q2_BOXED_CONSTANT(kKeyCharacter, "character");
Q2_BOXED_CONSTANT(kKeyRevedizCharacter, "revedizCharacter");
Q2_BOXED_CONSTANT(kKeyWith, "with");
Q2_BOXED_CONSTANT(kKeyText, "text");
Q2_BOXED_CONSTANT(kKeyDirection, "direction");
Q2_BOXED_CONSTANT(kKeySceneName, "sceneName");
// The one key in this group that starts with a capital. Keys are compared with their case, so
// "setupExecutor" would not match it.
Q2_BOXED_CONSTANT(kKeySetupExecutor, "SetupExecutor");
Q2_BOXED_CONSTANT(kKeyPositionX, "positionX");
Q2_BOXED_CONSTANT(kKeyPositionY, "positionY");
Q2_BOXED_CONSTANT(kKeyOffsetY, "offsetY");
Q2_BOXED_CONSTANT(kKeyInSeconds, "inSeconds");
Q2_BOXED_CONSTANT(kKeyBlinks, "blinks");
Q2_BOXED_CONSTANT(kKeyOpacity, "opacity");
Q2_BOXED_CONSTANT(kKeyAngle, "angle");
Q2_BOXED_CONSTANT(kKeyRatio, "ratio");
Q2_BOXED_CONSTANT(kKeyAnimationName, "animationName");
Q2_BOXED_CONSTANT(kKeyFile, "file");
// MapKeys::kState has the same text for the map's data. The two are independent constants, so a
// renamed key in one kind of data needs only its own constant changed.
Q2_BOXED_CONSTANT(kKeyState, "state");
Q2_BOXED_CONSTANT(kKeyWeapon, "weapon");
Q2_BOXED_CONSTANT(kKeyLife, "life");
Q2_BOXED_CONSTANT(kKeyCandiesToDefeatRevedizCount, "candiesToDefeatRevedizCount");
Q2_BOXED_CONSTANT(kKeyAchievement, "achievement");
Q2_BOXED_CONSTANT(kKeyIsInverted, "isInverted");
Q2_BOXED_CONSTANT(kKeyLoop, "loop");
Q2_BOXED_CONSTANT(kKeyPortalPositions, "portalPositions");
Q2_BOXED_CONSTANT(kKeyCount, "count");
// Separate from "portalPositions" above: neither key finds the other's value.
Q2_BOXED_CONSTANT(kKeyPositions, "positions");
Q2_BOXED_CONSTANT(kKeyNone, "none");

// Fonts for Korean and Chinese texts.
Q2_BOXED_CONSTANT(kFontKorean, "NotoSansKO-Regular.otf");
Q2_BOXED_CONSTANT(kFontSimplifiedChinese, "NotoSansSC-Regular.ttf");
// A bold serif face, where the Korean and Simplified Chinese fonts are regular sans faces, so the
// same label looks heavier in Traditional Chinese.
Q2_BOXED_CONSTANT(kFontTraditionalChinese, "SourceHanSerifTC-Bold.otf");

// Board scene names.
Q2_BOXED_CONSTANT(kPindroScene, "PindroScene");
// Starts with the whole text of kPindroScene, so the two must be told apart by comparing whole
// names; a prefix test for "PindroScene" accepts both.
Q2_BOXED_CONSTANT(kPindroSceneParent, "PindroSceneParent");

// Tip names of the board game.
Q2_BOXED_CONSTANT(kTipBeforeStart, "BeforeStart");
Q2_BOXED_CONSTANT(kTipAfterStart, "AfterStart");
Q2_BOXED_CONSTANT(kTipEatWrongAnswer, "EatWrongAnswer");
Q2_BOXED_CONSTANT(kTipEatCorrectAnswer, "EatCorrectAnswer");
Q2_BOXED_CONSTANT(kTipAfterEnd, "AfterEnd");

// Keys of tip objects.
Q2_BOXED_CONSTANT(kTipKeyMode, "mode");
Q2_BOXED_CONSTANT(kTipKeyOnly, "only");
Q2_BOXED_CONSTANT(kTipKeyExcept, "except");

// Placeholders replaced in tip and prompt texts.
Q2_BOXED_CONSTANT(kPlaceholderPurpose, "##purpose##");
// This placeholder has one "#" on each side and the purpose placeholder has two. Replace the whole
// constant: replacing "#purpose#" inside "##purpose##" would leave a stray "#" at both ends of the
// inserted word.
Q2_BOXED_CONSTANT(kPlaceholderAnswer, "#answer#");
// The capital T belongs to the placeholder; a text with "#resulttype#" would not match and would
// be shown as it stands.
Q2_BOXED_CONSTANT(kPlaceholderResultType, "#resultType#");

// Font files of the UI roles.
Q2_BOXED_CONSTANT(kFontShadowsIntoLightTwo, "all-app-assets/ShadowsIntoLightTwo-Regular.ttf");
Q2_BOXED_CONSTANT(kFontMPLUSRounded1cExtraBold, "ui-assets/MPLUSRounded1c-ExtraBold.ttf");
Q2_BOXED_CONSTANT(kFontPoppinsRegular, "Poppins-Regular.ttf");
Q2_BOXED_CONSTANT(kFontOpenSansBold, "ui-assets/OpenSans-Bold.ttf");
// The folder is part of the text, and one family may be spread out: the bold OpenSans names
// "ui-assets/" while this regular face is a bare file name. Moving a font file means changing its
// entry here.
Q2_BOXED_CONSTANT(kFontOpenSansRegular, "OpenSans-Regular.ttf");
Q2_BOXED_CONSTANT(kFontEBGaramondRegular, "EBGaramond-Regular.ttf");
Q2_BOXED_CONSTANT(kFontRobotoCondensedLightItalic, "RobotoCondensed-LightItalic.ttf");
Q2_BOXED_CONSTANT(kFontUbuntuBold, "Ubuntu-B.ttf");
Q2_BOXED_CONSTANT(kFontUbuntuBoldItalic, "Ubuntu-BI.ttf");
Q2_BOXED_CONSTANT(kFontLatoRegular, "Lato-Regular.ttf");
// The same file as kFontLatoRegular under the name of its role, so the gate's font can be changed
// without touching other uses of Lato.
Q2_BOXED_CONSTANT(kFontNumericParentalGate, "Lato-Regular.ttf");
Q2_BOXED_CONSTANT(kFontBubblegumSansRegular, "BubblegumSans-Regular.ttf");
Q2_BOXED_CONSTANT(kFontArchitectsDaughter, "ArchitectsDaughter.ttf");
Q2_BOXED_CONSTANT(kFontPixelSplitterBold, "PixelSplitter-Bold.ttf");
Q2_BOXED_CONSTANT(kFontArial, "Arial.ttf");
// The file name contains a space, so the text must be passed on whole and not split at blanks.
Q2_BOXED_CONSTANT(kFontArialBold, "Arial Bold.ttf");
Q2_BOXED_CONSTANT(kFontLatoBlack, "Lato-Black.ttf");
Q2_BOXED_CONSTANT(kFontLatoBold, "Lato-Bold.ttf");
Q2_BOXED_CONSTANT(kFontSFCompactRoundedRegular, "ui-assets/SF-Compact-Rounded-Regular.ttf");
Q2_BOXED_CONSTANT(kFontSFCompactRoundedSemibold, "ui-assets/SF-Compact-Rounded-Semibold.ttf");
// The lower-case "medium" and the ".otf" ending differ from the other SF Compact entries. Android
// asset names are case-sensitive, so the text has to match the file exactly.
Q2_BOXED_CONSTANT(kFontSFCompactDisplayMedium, "onboarding-assets/SF-Compact-Display-medium.otf");
Q2_BOXED_CONSTANT(kFontCaveatBrushRegular, "onboarding-assets/ChildParentTeacher/CaveatBrush-Regular.ttf");
Q2_BOXED_CONSTANT(kFontSFCompactRoundedUltralight, "teacher-flow-assets/SF-Compact-Rounded-Ultralight.ttf");

// Analytics categories, actions and labels.
Q2_BOXED_CONSTANT(kAnalyticsLanguageChange, "LanguageChange");
Q2_BOXED_CONSTANT(kAnalyticsGame, "Game");
Q2_BOXED_CONSTANT(kAnalyticsStory, "Story");
Q2_BOXED_CONSTANT(kAnalyticsPartnerClicked, "PartnerClicked");
Q2_BOXED_CONSTANT(kAnalyticsCompetitionClicked, "CompetitionClicked");
Q2_BOXED_CONSTANT(kAnalyticsCompetitionGateCleared, "CompetitionGateCleared");
Q2_BOXED_CONSTANT(kAnalyticsCompetitionGateFailed, "CompetitionGateFailed");
Q2_BOXED_CONSTANT(kAnalyticsCompetition, "Competition");
Q2_BOXED_CONSTANT(kAnalyticsTerms, "Terms");
Q2_BOXED_CONSTANT(kAnalyticsPrivacyPolicy, "PrivacyPolicy");
Q2_BOXED_CONSTANT(kAnalyticsTermsClicked, "TermsClicked");
Q2_BOXED_CONSTANT(kAnalyticsStudent, "Student");
// The same text as the constant above, as with the Parent pair below. In a report the two can be
// told apart only by the field that carries them, not by the word.
Q2_BOXED_CONSTANT(kAnalyticsStudentLabel, "Student");
Q2_BOXED_CONSTANT(kAnalyticsParent, "Parent");
Q2_BOXED_CONSTANT(kAnalyticsParentLabel, "Parent");
Q2_BOXED_CONSTANT(kAnalyticsContactUs, "ContactUs");
Q2_BOXED_CONSTANT(kAnalyticsContactUsEmail, "ContactUsEmail");
Q2_BOXED_CONSTANT(kAnalyticsContactUsFaceBook, "ContactUsFaceBook");
// The plain, canceled and shared events all start with "ContactUsFaceBook", so a report filtered
// by that prefix adds the three together. The Twitter events below follow the same pattern.
Q2_BOXED_CONSTANT(kAnalyticsContactUsFaceBookCanceled, "ContactUsFaceBookCanceled");
Q2_BOXED_CONSTANT(kAnalyticsContactUsFaceBookShared, "ContactUsFaceBookShared");
Q2_BOXED_CONSTANT(kAnalyticsContactUsTwitter, "ContactUsTwitter");
Q2_BOXED_CONSTANT(kAnalyticsContactUsTwitterCanceled, "ContactUsTwitterCanceled");
Q2_BOXED_CONSTANT(kAnalyticsContactUsTwitterShared, "ContactUsTwitterShared");
Q2_BOXED_CONSTANT(kAnalyticsPrintables, "Printables");
Q2_BOXED_CONSTANT(kAnalyticsFeedback, "Feedback");
Q2_BOXED_CONSTANT(kAnalyticsFeedbackHappy, "FeedbackHappy");
Q2_BOXED_CONSTANT(kAnalyticsFeedbackConfused, "FeedbackConfused");
Q2_BOXED_CONSTANT(kAnalyticsFeedbackAngry, "FeedbackAngry");
Q2_BOXED_CONSTANT(kAnalyticsSkillFiltering, "SkillFiltering");
// The text itself starts with "k", unlike the other analytics words, so a report must be searched
// for "kLoginSkillFilter".
Q2_BOXED_CONSTANT(kAnalyticsLoginSkillFilter, "kLoginSkillFilter");
// Analytics groups events by their exact text. Any change of spelling here starts a new series and
// cuts it off from the events already counted.
Q2_BOXED_CONSTANT(kAnalyticsSkillSwitchOperatred, "SkillSwitchOperatred");
Q2_BOXED_CONSTANT(kAnalyticsStudentSkillSwitchOperatred, "StudentSkillSwitchOperatred");
Q2_BOXED_CONSTANT(kAnalyticsReporting, "Reporting");
Q2_BOXED_CONSTANT(kAnalyticsSkillFilterSummary, "SkillFilterSummary");
Q2_BOXED_CONSTANT(kAnalyticsMap, "Map");
Q2_BOXED_CONSTANT(kAnalyticsResult, "Result");
// "Result", "ResultScreen" and "ShowResultScreen" are three separate words; a substring search for
// "Result" finds them all.
Q2_BOXED_CONSTANT(kAnalyticsResultScreen, "ResultScreen");
Q2_BOXED_CONSTANT(kAnalyticsVideoScene, "VideoScene");
Q2_BOXED_CONSTANT(kAnalyticsSetup, "Setup");
Q2_BOXED_CONSTANT(kAnalyticsRefreshDB, "RefreshDB");
Q2_BOXED_CONSTANT(kAnalyticsInterapp, "Interapp");
Q2_BOXED_CONSTANT(kAnalyticsAppLoad, "AppLoad");
Q2_BOXED_CONSTANT(kAnalyticsGameLoad, "GameLoad");
Q2_BOXED_CONSTANT(kAnalyticsStoryCompleted, "StoryCompleted");
Q2_BOXED_CONSTANT(kAnalyticsStoryMode, "StoryMode");
Q2_BOXED_CONSTANT(kAnalyticsPracticeMode, "PracticeMode");
Q2_BOXED_CONSTANT(kAnalyticsSplitScreenMode, "SplitScreenMode");
Q2_BOXED_CONSTANT(kAnalyticsGameCenterMode, "GameCenterMode");
Q2_BOXED_CONSTANT(kAnalyticsNearbyMode, "NearbyMode");
Q2_BOXED_CONSTANT(kAnalyticsGameCenterErrorNotLoggedIn, "GameCenterErrorNotLoggedIn");
Q2_BOXED_CONSTANT(kAnalyticsNoNetworkAvailable, "NoNetworkAvailable");
Q2_BOXED_CONSTANT(kAnalyticsStart, "Start");
Q2_BOXED_CONSTANT(kAnalyticsEnd, "End");
Q2_BOXED_CONSTANT(kAnalyticsStopped, "Stopped");
Q2_BOXED_CONSTANT(kAnalyticsSkipButtonTapped, "SkipButtonTapped");
Q2_BOXED_CONSTANT(kAnalyticsError, "Error");
Q2_BOXED_CONSTANT(kAnalyticsShowResultScreen, "ShowResultScreen");
Q2_BOXED_CONSTANT(kAnalyticsPlayNextLevel, "PlayNextLevel");
Q2_BOXED_CONSTANT(kAnalyticsReplayLevel, "ReplayLevel");
Q2_BOXED_CONSTANT(kAnalyticsGoToMenu, "GoToMenu");
Q2_BOXED_CONSTANT(kAnalyticsFailed, "Failed");
Q2_BOXED_CONSTANT(kAnalyticsCompleted, "Completed");
Q2_BOXED_CONSTANT(kAnalyticsAchievementUnlocked, "AchievementUnlocked");
Q2_BOXED_CONSTANT(kAnalyticsCreateStudent, "CreateStudent");
Q2_BOXED_CONSTANT(kAnalyticsLoginStudent, "LoginStudent");
Q2_BOXED_CONSTANT(kAnalyticsParentalGate, "ParentalGate");
Q2_BOXED_CONSTANT(kAnalyticsAgeGateCleared, "AgeGateCleared");
// The general gate puts the outcome last, "AgeGateFailed", while the feature gates below put it in
// the middle, as in "PrintablesFailedAgeGate". A search for "AgeGateFailed" therefore misses the
// feature gates.
Q2_BOXED_CONSTANT(kAnalyticsAgeGateFailed, "AgeGateFailed");
Q2_BOXED_CONSTANT(kAnalyticsRatingPromptRateUsClickedOnFeedback, "RatingPromptRateUsClickedOnFeedback");
Q2_BOXED_CONSTANT(kAnalyticsRatingPromptNoThanksClickedOnFeedback, "RatingPromptNoThanksClickedOnFeedback");
Q2_BOXED_CONSTANT(kAnalyticsRateUsParentsClicked, "RateUsParentsClicked");
Q2_BOXED_CONSTANT(kAnalyticsRateUsHomeClicked, "RateUsHomeClicked");
Q2_BOXED_CONSTANT(kAnalyticsRateUsContactUsClicked, "RateUsContactUsClicked");
Q2_BOXED_CONSTANT(kAnalyticsRateUsSettingsClicked, "RateUsSettingsClicked");
Q2_BOXED_CONSTANT(kAnalyticsAppStoreClosedForRating, "AppStoreClosedForRating");
Q2_BOXED_CONSTANT(kAnalyticsAppStoreOpenedForRating, "AppStoreOpenedForRating");
Q2_BOXED_CONSTANT(kAnalyticsAppStoreAppOpenedForRating, "AppStoreAppOpenedForRating");
Q2_BOXED_CONSTANT(kAnalyticsRateUsClearedAgeGate, "RateUsClearedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsRateUsFailedAgeGate, "RateUsFailedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsPrintablesClearedAgeGate, "PrintablesClearedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsPrintablesFailedAgeGate, "PrintablesFailedAgeGate");
// Starts with a small letter, as do the other "parentalGateFor" words further down, whereas
// "ParentalGate" has a capital. A case-sensitive search for one form does not find the other.
Q2_BOXED_CONSTANT(kAnalyticsParentalGateForPrintables, "parentalGateForPrintables");
Q2_BOXED_CONSTANT(kAnalyticsFeedbackClearedAgeGate, "FeedbackClearedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsFeedbackFailedAgeGate, "FeedbackFailedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsContactUsClearedAgeGate, "ContactUsClearedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsContactUsFailedAgeGate, "ContactUsFailedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsDeleteStudentClearedAgeGate, "DeleteStudentClearedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsDeleteStudentFailedAgeGate, "DeleteStudentFailedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsNearbyModeClearedAgeGate, "NearbyModeClearedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsNearbyModeFailedAgeGate, "NearbyModeFailedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsOpenAppClearedAgeGate, "OpenAppClearedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsOpenAppFailedAgeGate, "OpenAppFailedAgeGate");
Q2_BOXED_CONSTANT(kAnalyticsUnknown, "Unknown");
Q2_BOXED_CONSTANT(kAnalyticsRating, "Rating");
Q2_BOXED_CONSTANT(kAnalyticsLevelEndTryRating, "LevelEndTryRating");
Q2_BOXED_CONSTANT(kAnalyticsShowRatingPrompt, "showRatingPrompt");
Q2_BOXED_CONSTANT(kAnalyticsParentalGateForCompetition, "parentalGateForCompetition");
Q2_BOXED_CONSTANT(kAnalyticsParentalGateForRateUs, "parentalGateForRateUs");
Q2_BOXED_CONSTANT(kAnalyticsParentalGateForFeedback, "parentalGateForFeedback");
Q2_BOXED_CONSTANT(kAnalyticsParentalGateForContactUs, "parentalGateForContactUs");
Q2_BOXED_CONSTANT(kAnalyticsParentalGateForDeleteStudent, "parentalGateForDeleteStudent");
Q2_BOXED_CONSTANT(kAnalyticsPartnerGateCleared, "partnerGateCleared");
Q2_BOXED_CONSTANT(kAnalyticsPartnerGateFailed, "partnerGateFailed");
Q2_BOXED_CONSTANT(kAnalyticsHomeShowReportClicked, "HomeShowReportClicked");
Q2_BOXED_CONSTANT(kAnalyticsHomeSubscribeClicked, "HomeSubscribeClicked");
Q2_BOXED_CONSTANT(kAnalyticsHome, "Home");
Q2_BOXED_CONSTANT(kAnalyticsEmailReportSubscribed, "EmailReportSubscribed");
// Extends the text of kAnalyticsEmailReportSubscribed, so counting by prefix would add the second
// flow to the first.
Q2_BOXED_CONSTANT(kAnalyticsEmailReportSubscribedFlow2, "EmailReportSubscribedFlow2");
Q2_BOXED_CONSTANT(kAnalyticsEmailReportUnsubscribed, "EmailReportUnsubscribed");
Q2_BOXED_CONSTANT(kAnalyticsEmailReportSkipped, "EmailReportSkipped");
Q2_BOXED_CONSTANT(kAnalyticsAutoNavigatedToLastScreen, "AutoNavigatedToLastScreen");
// Contains the whole text of its opposite above; a report must match the complete word, or it
// counts both outcomes as one.
Q2_BOXED_CONSTANT(kAnalyticsNotAutoNavigatedToLastScreen, "NotAutoNavigatedToLastScreen");
Q2_BOXED_CONSTANT(kAnalyticsLayer, "Layer");
Q2_BOXED_CONSTANT(kAnalyticsLevel, "Level");
Q2_BOXED_CONSTANT(kAnalyticsRewind, "Rewind");
Q2_BOXED_CONSTANT(kAnalyticsRewindClicked, "RewindClicked");
// Contains both "RewindClicked" and "CannotProceedFurther", which are words of their own, so a
// substring search for either also counts this one.
Q2_BOXED_CONSTANT(kAnalyticsRewindClickedWhenCannotProceedFurther, "RewindClickedWhenCannotProceedFurther");
Q2_BOXED_CONSTANT(kAnalyticsCannotProceedFurther, "CannotProceedFurther");
Q2_BOXED_CONSTANT(kAnalyticsQZ2StoryButtonClicked, "QZ2StoryButtonClicked");
Q2_BOXED_CONSTANT(kAnalyticsQZ2MultiplayerButtonClicked, "QZ2MultiplayerButtonClicked");
Q2_BOXED_CONSTANT(kAnalyticsCrossPromoteFlow, "CrossPromoteFlow");
Q2_BOXED_CONSTANT(kAnalyticsOurAppsClicked, "OurAppsClicked");
Q2_BOXED_CONSTANT(kAnalyticsOurAppsGateCleared, "OurAppsGateCleared");
Q2_BOXED_CONSTANT(kAnalyticsOurAppsGateFailed, "OurAppsGateFailed");
// Written with a small "f" in "filtering", unlike "SkillFiltering" above, so the two do not match
// in a case-sensitive search.
Q2_BOXED_CONSTANT(kAnalyticsStudentSkillfilteringScreen, "StudentSkillfilteringScreen");

// Lower-case world names.
Q2_BOXED_CONSTANT(kWorldMagicLowerCase, "magic");
// Differs from kWorldMonster only by case. An exact comparison of the two fails, so code must use
// the form its data uses or convert first.
Q2_BOXED_CONSTANT(kWorldMonsterLowerCase, "monster");

// Scene kinds and screens the story controller chooses by.
Q2_BOXED_CONSTANT(kSceneKindPindroScene, "PindroScene");
Q2_BOXED_CONSTANT(kSceneKindGameLevel, "GameLevel");
Q2_BOXED_CONSTANT(kSceneKindPlanetsLayer, "PlanetsLayer");
Q2_BOXED_CONSTANT(kSceneKindMapScene, "MapScene");

// Notification names.
Q2_BOXED_CONSTANT(kNotificationGameCenterAuthenticated, "GameCenterAuthenticated");
Q2_BOXED_CONSTANT(kNotificationNetworkAvailable, "NetworkAvailable");
// From here to kNotificationStudentResultTypeUpdated the texts start with "k". A notification
// reaches an observer by its name, so poster and observer should both use the constant and not a
// retyped text.
Q2_BOXED_CONSTANT(kNotificationUserCreated, "kUserCreated");
Q2_BOXED_CONSTANT(kNotificationStudentCreated, "kStudentCreated");
Q2_BOXED_CONSTANT(kNotificationStudentUpdated, "kStudentUpdated");
Q2_BOXED_CONSTANT(kNotificationGamePlayCreated, "kGamePlayCreated");
Q2_BOXED_CONSTANT(kNotificationStudentSkillSummaryUpdated, "kStudentSkillSummaryUpdated");
Q2_BOXED_CONSTANT(kNotificationStudentSceneUpdated, "kStudentSceneUpdated");
Q2_BOXED_CONSTANT(kNotificationStudentWorldUpdated, "kStudentWorldUpdated");
// A different notification from "NetworkAvailable" above: an observer of one does not hear the
// other.
Q2_BOXED_CONSTANT(kNotificationConnectivityAvailable, "kConnectivityAvailable");
Q2_BOXED_CONSTANT(kNotificationStudentResultTypeUpdated, "kStudentResultTypeUpdated");
// Unlike its neighbours, this text has neither a leading "k" nor a capital.
Q2_BOXED_CONSTANT(kNotificationStudentGradeChanged, "studentGradeChanged");

// Report e-mail labels.
Q2_BOXED_CONSTANT(kEmailSubscriptionFetchError, "EmailSubscriptionFetchError");
Q2_BOXED_CONSTANT(kEmailSubscriptionFetchSuccess, "EmailSubscriptionFetchSuccess");
Q2_BOXED_CONSTANT(kEmailSubscriptionNotSubscribed, "EmailSubscriptionNotSubscribed");
Q2_BOXED_CONSTANT(kEmailSubscriptionSubscribedButNotOptedIn, "EmailSubscriptionSubscribedButNotOptedIn");
Q2_BOXED_CONSTANT(kEmailSubscriptionSendReportsNowNoNetwork, "EmailSubscriptionSendReportsNowNoNetwork");
// The beginning of the no-network label above, so compare whole labels.
Q2_BOXED_CONSTANT(kEmailSubscriptionSendReportsNow, "EmailSubscriptionSendReportsNow");
Q2_BOXED_CONSTANT(kEmailSubscriptionSendReportsBackground, "EmailSubscriptionSendReportsBackground");
Q2_BOXED_CONSTANT(kEmailSubscriptionSendingReports, "EmailSubscriptionSendingReports");
Q2_BOXED_CONSTANT(kEmailSubscriptionSendReportsSuccess, "EmailSubscriptionSendReportsSuccess");
Q2_BOXED_CONSTANT(kEmailSubscriptionSendReportsFailed, "EmailSubscriptionSendReportsFailed");
// Session holds the threshold test for report mails: less than 604800 seconds since the queued
// time counts as not reached.
Q2_BOXED_CONSTANT(kEmailSubscriptionNotSendingReportsThresholdNotReached,
                  "EmailSubscriptionNotSendingReportsThresholdNotReached");

// Consumable types of the consumable builder.
Q2_BOXED_CONSTANT(kConsumableCandy, "Candy");
Q2_BOXED_CONSTANT(kConsumableFireDouble, "FireDouble");
Q2_BOXED_CONSTANT(kConsumableHealth, "Health");
// The same text as kConsumableHealth. Code that chooses by text cannot tell the two apart, and a
// table keyed by these texts has room for only one of them.
Q2_BOXED_CONSTANT(kConsumableHealthPower, "Health");

// Fixed test logins.
Q2_BOXED_CONSTANT(kTestLoginQuillbox, "quillbox");
// The built-in login behind Session::isUserLevelTest, used when the settings store names no other.
// The comparison is exact, so the small letters matter.
Q2_BOXED_CONSTANT(kTestLoginPlyrcheck, "plyrcheck");
// The built-in login behind Session::isUserSplitTest, replaced by a stored "testLoginSplitTest".
Q2_BOXED_CONSTANT(kTestLoginDuoscreen, "duoscreen");
// The built-in login behind Session::isUserGCTest, replaced by a stored "testLoginGCTest".
Q2_BOXED_CONSTANT(kTestLoginMvroam, "mvroam");

// Further scene kinds and story words.
Q2_BOXED_CONSTANT(kSceneKindStory, "Story");
Q2_BOXED_CONSTANT(kSceneKindStoryScene, "StoryScene");
// Equal to kAnalyticsVideoScene, as "Story" above equals kAnalyticsStory. Renaming a scene kind
// does not rename the analytics word.
Q2_BOXED_CONSTANT(kSceneKindVideoScene, "VideoScene");
Q2_BOXED_CONSTANT(kSceneKindShowWorldsToChooseScene, "ShowWorldsToChooseScene");

// Node names.
Q2_BOXED_CONSTANT(kCopiedCandyNodeName, "Copied Candy");
// The text is the constant's own name, including the "k"; a node looked up by name needs exactly
// this spelling.
Q2_BOXED_CONSTANT(kHelpingHandName, "kHelpingHandName");

// World names (a map label, a scene-strategy key, an act's world).
Q2_BOXED_CONSTANT(kWorldLight, "Light");
Q2_BOXED_CONSTANT(kWorldLightLabel, "Light");
// Light has three constants of one text, for its uses as world, label and key. Keep them equal
// wherever a value from one use is compared with another.
Q2_BOXED_CONSTANT(kWorldLightKey, "Light");
Q2_BOXED_CONSTANT(kWorldMonster, "Monster");
Q2_BOXED_CONSTANT(kWorldMonsterLabel, "Monster");
Q2_BOXED_CONSTANT(kWorldMagic, "Magic");
Q2_BOXED_CONSTANT(kWorldMagicLabel, "Magic");
Q2_BOXED_CONSTANT(kWorldFire, "Fire");
Q2_BOXED_CONSTANT(kWorldFireLabel, "Fire");

// Status values stored in the database.
Q2_BOXED_CONSTANT(kStatusInProgress, "IN_PROGRESS");
// Status texts are saved in database rows. Changing one here leaves older rows with the former
// text, which then no longer matches, so such a change needs the saved rows converted as well.
Q2_BOXED_CONSTANT(kStatusPlayAborted, "PLAY_ABORTED");
Q2_BOXED_CONSTANT(kStatusPlayEnded, "PLAY_ENDED");
Q2_BOXED_CONSTANT(kStatusNotStarted, "NOT_STARTED");
Q2_BOXED_CONSTANT(kStatusCompleted, "COMPLETED");
Q2_BOXED_CONSTANT(kStatusQueued, "QUEUED");
Q2_BOXED_CONSTANT(kStatusSent, "SENT");
// Spelled with two "l", while the contact-us analytics words have "Canceled" with one; neither
// text can stand in for the other.
Q2_BOXED_CONSTANT(kStatusCancelled, "CANCELLED");

// Column name.
Q2_BOXED_CONSTANT(kColumnEntityId, "entityId");

// Character names.
Q2_BOXED_CONSTANT(kCharacterDoze, "Doze");
Q2_BOXED_CONSTANT(kCharacterZavo, "Zavo");
Q2_BOXED_CONSTANT(kCharacterZavuvu, "Zavuvu");
Q2_BOXED_CONSTANT(kCharacterDarkMagician, "DarkMagician");
Q2_BOXED_CONSTANT(kCharacterTikTok, "TikTok");
Q2_BOXED_CONSTANT(kCharacterImpactIcon, "ImpactIcon");
Q2_BOXED_CONSTANT(kCharacterPortal, "Portal");
Q2_BOXED_CONSTANT(kCharacterWarHammer, "WarHammer");
Q2_BOXED_CONSTANT(kCharacterShield, "Shield");
Q2_BOXED_CONSTANT(kCharacterTeleportLight, "TeleportLight");
Q2_BOXED_CONSTANT(kCharacterDozorevu, "Dozorevu");
Q2_BOXED_CONSTANT(kCharacterRivuzidi, "Rivuzidi");
Q2_BOXED_CONSTANT(kCharacterVidavir, "Vidavir");
Q2_BOXED_CONSTANT(kCharacterRodaruv, "Rodaruv");
Q2_BOXED_CONSTANT(kCharacterDarkFly, "DarkFly");
Q2_BOXED_CONSTANT(kCharacterHypno, "Hypno");
Q2_BOXED_CONSTANT(kCharacterPlatos, "Platos");
Q2_BOXED_CONSTANT(kCharacterDarkagon, "Darkagon");
Q2_BOXED_CONSTANT(kCharacterWhiteMagician, "WhiteMagician");
// Ends in "Portal", which is a character name of its own, as does "OutputPortal" below; compare
// the full name.
Q2_BOXED_CONSTANT(kCharacterInputPortal, "InputPortal");
Q2_BOXED_CONSTANT(kCharacterOutputPortal, "OutputPortal");

// Acts and their bad characters in the scene-strategy table.
Q2_BOXED_CONSTANT(kStrategyTikTok, "TikTok");
// The strategy names repeat the texts of the characters above, so a character's name also finds
// its strategy entry. Changing only one of the two constants would break that match.
Q2_BOXED_CONSTANT(kStrategyDozorevu, "Dozorevu");
Q2_BOXED_CONSTANT(kStrategyRivuzidi, "Rivuzidi");
Q2_BOXED_CONSTANT(kStrategyVidavir, "Vidavir");

// Act and story-scene names.
Q2_BOXED_CONSTANT(kActSecretsRevealed, "SecretsRevealed");
Q2_BOXED_CONSTANT(kActTeleportation, "Teleportation");
Q2_BOXED_CONSTANT(kActMovingToNextPlanet, "MovingToNextPlanet");
Q2_BOXED_CONSTANT(kActMovingToFirePlanet, "MovingToFirePlanet");
Q2_BOXED_CONSTANT(kActMovingToLightPlanet, "MovingToLightPlanet");
Q2_BOXED_CONSTANT(kActAStrangeWorld, "AStrangeWorld");
// From here to kActPlatos each act has the same text as a character, so the word alone does not
// say whether an act or a character is meant.
Q2_BOXED_CONSTANT(kActRodaruv, "Rodaruv");
Q2_BOXED_CONSTANT(kActHypno, "Hypno");
Q2_BOXED_CONSTANT(kActDarkFly, "DarkFly");
Q2_BOXED_CONSTANT(kActDarkagon, "Darkagon");
Q2_BOXED_CONSTANT(kActPlatos, "Platos");
Q2_BOXED_CONSTANT(kActPyromancer, "Pyromancer");
Q2_BOXED_CONSTANT(kActSnagon, "Snagon");
Q2_BOXED_CONSTANT(kActPartyFig, "PartyFig");
Q2_BOXED_CONSTANT(kActFireBoss, "FireBoss");
Q2_BOXED_CONSTANT(kActLightBoss, "LightBoss");
Q2_BOXED_CONSTANT(kActLightWorldEnd, "LightWorldEnd");
Q2_BOXED_CONSTANT(kActPhotozenic, "Photozenic");
Q2_BOXED_CONSTANT(kActDarkBlob, "DarkBlob");
Q2_BOXED_CONSTANT(kActFireFly, "FireFly");
Q2_BOXED_CONSTANT(kActGecko, "Gecko");
Q2_BOXED_CONSTANT(kActDJBooth, "DJBooth");
Q2_BOXED_CONSTANT(kActRazurozad, "Razurozad");
Q2_BOXED_CONSTANT(kActDozeSavesZavuvu, "DozeSavesZavuvu");
// The same text as kAnalyticsUnknown, but here it stands among the act names.
Q2_BOXED_CONSTANT(kActUnknown, "Unknown");
Q2_BOXED_CONSTANT(kActZavuvuCaptureScene, "ZavuvuCaptureScene");
// The only act name that starts with a small letter; an exact comparison with "LastStoryScene"
// fails.
Q2_BOXED_CONSTANT(kActLastStoryScene, "lastStoryScene");

}  // namespace SharedStringConstants
