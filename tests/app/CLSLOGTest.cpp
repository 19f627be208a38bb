/*
 * Checks how CLSLOG formats a line, limits its length and hands it to the Java logger. SetUp
 * registers a LOG method that does nothing itself; the desktop bridge records the calls, and
 * logged() reads back their text arguments. TearDown then confirms that no local reference leaked
 * and that the bridge was not misused.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "app/CLSLOG.h"
#include "engine/JavaBridge.h"
#include "engine/JavaBridgeDesktop.h"

namespace {

const char* kLogger = "com/tessavon/nativeinfo/TessavonLogger";

// The Java logger as a recording handler.
class CLSLOGTest : public ::testing::Test {
protected:
    void SetUp() override {
        java().install();
        // Resetting before registering gives an empty call record and puts back the logger that
        // one test removes.
        java().reset();
        java().registerStaticMethod(kLogger, "LOG", "(Ljava/lang/String;)V", [](const JavaCall&) {
            return JavaValue::none();
        });
    }
    void TearDown() override {
        EXPECT_EQ(java().liveLocalReferences(), 0);
        EXPECT_EQ(java().misuseCount(), 0);
    }
    static JavaBridgeDesktop& java() { return JavaBridgeDesktop::instance(); }
    static std::vector<std::string> logged() {
        std::vector<std::string> lines;
        for (const auto& call : java().callsTo(kLogger, "LOG")) lines.push_back(call.arguments.at(0).text);
        return lines;
    }
};

TEST_F(CLSLOGTest, FormatsLikePrintfAndAppendsALineFeed) {
    CLSLOG("Student %s has %d stars (%.2f)", "Ana", 3, 0.5);
    CLSLOG("plain");
    EXPECT_EQ(logged(), (std::vector<std::string>{"Student Ana has 3 stars (0.50)\n", "plain\n"}));
}

TEST_F(CLSLOGTest, ALongLineIsCutTo16380CharactersPlusTheLineFeed) {
    std::string huge(20000, 'a');
    CLSLOG("%s", huge.c_str());
    auto lines = logged();
    ASSERT_EQ(lines.size(), 1u);
    // The limit applies to the text before the line feed, so the longest line handed over has
    // 16381 bytes.
    EXPECT_EQ(lines[0], std::string(16380, 'a') + "\n");

    std::string exact(16380, 'b');
    CLSLOG("%s", exact.c_str());
    EXPECT_EQ(logged().at(1), exact + "\n");
}

TEST_F(CLSLOGTest, TheCutNeverSplitsACharacter) {
    // The euro sign takes three UTF-8 bytes: 16379 + 3 = 16382 passes the limit of 16380, so the
    // whole sign is dropped and the line ends one byte short.
    std::string text = std::string(16379, 'a') + "\xE2\x82\xAC" + "tail";  // the euro sign straddles the cut
    CLSLOG("%s", text.c_str());
    EXPECT_EQ(logged().at(0), std::string(16379, 'a') + "\n");

    // Here 16377 + 3 = 16380, so the sign just fits and only the tail is cut.
    std::string whole = std::string(16377, 'a') + "\xE2\x82\xAC" + "tail";  // ends exactly at the cut
    CLSLOG("%s", whole.c_str());
    EXPECT_EQ(logged().at(1), std::string(16377, 'a') + "\xE2\x82\xAC" + "\n");
}

TEST_F(CLSLOGTest, AFormattingFailureLogsOneFixedLine) {
    // setlocale acts on the whole process. It is set here so that the conversion fails whatever
    // locale was active before.
    std::setlocale(LC_ALL, "C");
    const wchar_t unconvertible[] = {0x20AC, 0};  // no narrow form in the C locale
    CLSLOG("%ls", unconvertible);
    EXPECT_EQ(logged(), (std::vector<std::string>{"CLSLOG| a log line could not be formatted\n"}));
}

TEST_F(CLSLOGTest, WithoutTheJavaLoggerNothingHappens) {
    java().unregisterClass(kLogger);
    CLSLOG("lost %d", 1);
    EXPECT_TRUE(java().calls().empty());
    EXPECT_FALSE(java().exceptionPending());
}

TEST_F(CLSLOGTest, WorksFromAnotherThread) {
    std::thread worker([] { CLSLOG("from %s", "worker"); });
    // Joining first guarantees that the worker's call is recorded before it is read.
    worker.join();
    EXPECT_EQ(logged(), (std::vector<std::string>{"from worker\n"}));
}

}  // namespace
