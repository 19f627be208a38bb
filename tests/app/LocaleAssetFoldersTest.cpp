/*
 * Runs the asset manager on the fixture's data folder and checks the folders on disk, the list of
 * search paths and the calls made to the Java side. Locale folders are created before init,
 * because init adds a search path only for a supported locale whose folder is already there. It
 * appends these paths behind the shipped assets, while syncRemoteAssets puts the folder named by
 * the Java side in front of them. Order matters since files are looked up along the list, and
 * repeating either call must not add a path twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FoundationTestFixture.h"
#include "app/TessavonAssetManager.h"

namespace {

namespace fs = std::filesystem;

// Written with slashes, the form in which JNI looks up a class.
const char* const kJavaClass = "com/tessavon/nativeinfo/TessavonAssetManager";

class LocaleAssetFoldersTest : public FoundationTest {
protected:
    // Counts exact matches, so the trailing slash belongs to the path. A count and not a mere
    // search is needed to catch a path added twice.
    static long countOf(const std::string& path) {
        const auto& paths = FileAccess::getInstance()->getSearchPaths();
        return std::count(paths.begin(), paths.end(), path);
    }
    void makeLocaleFolder(const std::string& locale) const {
        fs::create_directories(dataFolder() + "remote_assets/" + locale);
    }
};

TEST_F(LocaleAssetFoldersTest, AFirstStartCreatesBothFoldersAndAddsNoSearchPath) {
    // Remembered in full, so the comparison at the end catches a changed order as well as an added
    // path.
    const std::vector<std::string> before = FileAccess::getInstance()->getSearchPaths();
    TessavonAssetManager manager;
    manager.init();
    EXPECT_EQ(manager.getRemoteAssetFolder(), dataFolder() + "remote_assets/");
    EXPECT_EQ(manager.getPrintablesFolder(), dataFolder() + "Printable/");
    EXPECT_TRUE(fs::is_directory(manager.getRemoteAssetFolder()));
    EXPECT_TRUE(fs::is_directory(manager.getPrintablesFolder()));
    EXPECT_EQ(FileAccess::getInstance()->getSearchPaths(), before);
}

TEST_F(LocaleAssetFoldersTest, EachPresentLocaleFolderIsAppendedOnce) {
    makeLocaleFolder("de");
    makeLocaleFolder("fr");
    makeLocaleFolder("ja");  // not a supported locale
    // The French path is already listed before init runs and must be recognised. The German one is
    // added by the first init and must be recognised by the second.
    FileAccess::getInstance()->addSearchPath(dataFolder() + "remote_assets/fr/");
    TessavonAssetManager manager;
    manager.init();
    manager.init();
    const std::string remote = dataFolder() + "remote_assets/";
    EXPECT_EQ(countOf(remote + "de/"), 1);
    EXPECT_EQ(countOf(remote + "fr/"), 1);
    EXPECT_EQ(countOf(remote + "ja/"), 0);
    EXPECT_EQ(countOf(remote + "es/"), 0);
    EXPECT_EQ(FileAccess::getInstance()->getSearchPaths().front(), assets()) << "appended after the shipped assets";
}

TEST_F(LocaleAssetFoldersTest, TextsOfADownloadedLocaleAreFoundThroughItsFolder) {
    makeLocaleFolder("ko");
    // The locale appears twice on purpose: remote_assets/ko/ becomes the search path, and the text
    // file is then looked up below it as ko.lproj/Localizable.json.
    fs::create_directories(dataFolder() + "remote_assets/ko/ko.lproj");
    std::ofstream(dataFolder() + "remote_assets/ko/ko.lproj/Localizable.json") << R"({"Exit":"\ub098\uac00\uae30"})";
    TessavonAssetManager manager;
    manager.init();
    LocalizationSystem::sharedLocalSystem()->setLanguage("ko");
    EXPECT_EQ(getLocaleText("Exit"), "\xEB\x82\x98\xEA\xB0\x80\xEA\xB8\xB0");
}

TEST_F(LocaleAssetFoldersTest, EveryLocaleCountsAsDownloaded) {
    TessavonAssetManager manager;
    // No folder exists for these, and neither "xx" nor the empty text is a supported locale, so
    // the answer does not depend on what is on disk.
    for (const char* locale : {"de", "zh-Hans", "xx", ""}) EXPECT_TRUE(manager.isAssetDownloadedForLocale(locale));
}

TEST_F(LocaleAssetFoldersTest, ADownloadAsksTheJavaSideForTheRequestedLocale) {
    // The signature takes one string and returns nothing. The handler does nothing either, as the
    // bridge records the call and its arguments for the checks below.
    JavaBridgeDesktop::instance().registerStaticMethod(kJavaClass, "downloadAssetsForLocale", "(Ljava/lang/String;)V",
                                                       [](const JavaCall&) { return JavaValue::none(); });
    TessavonAssetManager manager;
    manager.downloadAssetsForLocale("pt-BR");
    const std::vector<JavaCall> calls = JavaBridgeDesktop::instance().callsTo(kJavaClass, "downloadAssetsForLocale");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments.at(0).text, "pt-BR");
}

TEST_F(LocaleAssetFoldersTest, PurgingEmptiesTheRemoteFolder) {
    makeLocaleFolder("de");
    // The file sits one level down, so purging has to clear whole folders. The remote folder
    // itself must be there afterwards.
    std::ofstream(dataFolder() + "remote_assets/de/icon.png") << "x";
    TessavonAssetManager manager;
    manager.purgeRemoteAssets();
    EXPECT_TRUE(fs::is_directory(manager.getRemoteAssetFolder()));
    EXPECT_TRUE(fs::is_empty(manager.getRemoteAssetFolder()));
}

TEST_F(LocaleAssetFoldersTest, TheJavaSidesAssetFolderGoesFirstOnce) {
    TessavonAssetManager manager;
    EXPECT_EQ(manager.getAssetPath(), "") << "no Java method";
    manager.syncRemoteAssets();
    // The one remaining path is the shipped asset folder: an empty answer from the Java side must
    // not be added as a search path.
    EXPECT_EQ(FileAccess::getInstance()->getSearchPaths().size(), 1u);

    // Given without a trailing slash; the manager has to add it, since the search path is expected
    // to end in one.
    const std::string javaFolder = root_ + "/java-assets";
    fs::create_directories(javaFolder + "/zh-Hans.lproj");
    // Only the presence of this file matters here, for the log line expected at the end.
    std::ofstream(javaFolder + "/zh-Hans.lproj/Localizable.json") << "{}";
    JavaBridgeDesktop::instance().registerStaticMethod(kJavaClass, "getAssetPath", "()Ljava/lang/String;",
                                                       [javaFolder](const JavaCall&) { return JavaValue::fromString(javaFolder); });
    manager.syncRemoteAssets();
    manager.syncRemoteAssets();
    EXPECT_EQ(FileAccess::getInstance()->getSearchPaths().front(), javaFolder + "/");
    EXPECT_EQ(countOf(javaFolder + "/"), 1);
    EXPECT_TRUE(logged("TessavonAssetManager| zh-Hans.lproj/Localizable.json file found!"));
}

}  // namespace
