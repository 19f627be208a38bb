#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/EmailReportServiceCallback.h"
#include "app/JNIHelper.h"
#include "engine/BoxedString.h"
#include "engine/JavaBridge.h"
#include "engine/JavaBridgeDesktop.h"

namespace {

const char* kClass = "com/tessavon/test/Helper";
const char* kLogger = "com/tessavon/nativeinfo/TessavonLogger";

// Must match the logged line character for character, closing newline included, because the tests
// compare whole lines.
std::string missingLine(const std::string& method) {
    return "#######################Coudl not find the method " + method + "!#####################\n";
}

class JNIHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        java().install();
        // reset() drops registered handlers, so the logger has to be registered after it;
        // otherwise the missing-method lines would have nowhere to arrive.
        java().reset();
        java().registerStaticMethod(kLogger, "LOG", "(Ljava/lang/String;)V",
                                    [](const JavaCall&) { return JavaValue::none(); });
    }
    // These checks apply to each test in the fixture, whichever helper it calls: local references
    // made must equal those deleted, borrowed string characters must be given back, and the bridge
    // must have noted no misuse.
    void TearDown() override {
        ReleasePool::current().drain();
        EXPECT_EQ(java().liveLocalReferences(), 0);
        EXPECT_EQ(java().localReferencesMade(), java().localReferencesDeleted());
        EXPECT_EQ(java().borrowedStringCharacters(), 0);
        EXPECT_EQ(java().misuses(), std::vector<std::string>());
    }
    static JavaBridgeDesktop& java() { return JavaBridgeDesktop::instance(); }
    // Returns the text of each LOG call since the last reset, taken from its first argument.
    static std::vector<std::string> logged() {
        std::vector<std::string> lines;
        for (const auto& call : java().callsTo(kLogger, "LOG")) lines.push_back(call.arguments.at(0).text);
        return lines;
    }
};

// Each helper, called for a method that is missing: one log line with the
// method's name and the neutral value; and for one that is present.
struct HelperCase {
    const char* name;
    const char* signature;
    JavaValue answer;
    std::function<std::string(const std::string& method)> call;  // the result as text
    std::string neutral;
    std::string present;
};

TEST_F(JNIHelperTest, MissingMethodsAreLoggedAndGiveTheNeutralValue) {
    // Rows for void helpers return "-" because there is no value to compare; they still check the
    // log and the call count. The long answer of 9000000000 does not fit in 32 bits, so a
    // narrowing on the way would show.
    const std::vector<HelperCase> cases = {
        {"void", "()V", JavaValue::none(),
         [](const std::string& m) { JNIHelper::invokeVoidMethod(m, kClass); return std::string("-"); }, "-", "-"},
        {"void with text", "(Ljava/lang/String;)V", JavaValue::none(),
         [](const std::string& m) { JNIHelper::invokeVoidMethodWithStringArgument(m, kClass, "arg"); return std::string("-"); },
         "-", "-"},
        {"long", "()J", JavaValue::fromLong(9000000000LL),
         [](const std::string& m) { return std::to_string(JNIHelper::invokeLongMethod(m, kClass)); }, "0",
         "9000000000"},
        {"double", "()D", JavaValue::fromDouble(2.5),
         [](const std::string& m) { return std::to_string(JNIHelper::invokeDoubleMethod(m, kClass)); }, "0.000000",
         "2.500000"},
        {"bool", "()Z", JavaValue::fromBool(true),
         [](const std::string& m) { return std::string(JNIHelper::invokeBoolMethod(m, kClass) ? "true" : "false"); },
         "false", "true"},
        {"string", "()Ljava/lang/String;", JavaValue::fromString("1.2.3"),
         [](const std::string& m) {
             // The brackets tell an empty text, "[]", from a null pointer, "null". The
             // missing-method case must give the empty text.
             BoxedString* s = JNIHelper::invokeStringMethod(m, kClass);
             return s == nullptr ? std::string("null") : "[" + s->text() + "]";
         },
         "[]", "[1.2.3]"},
        {"string with context", "(Landroid/content/Context;Ljava/lang/String;)Ljava/lang/String;",
         JavaValue::fromString("stored"),
         [](const std::string& m) { return "[" + JNIHelper::invokeStringMethodWithContextAndString(m, kClass, "k") + "]"; },
         "[]", "[stored]"},
        {"void with context and two texts", "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V",
         JavaValue::none(),
         [](const std::string& m) { JNIHelper::invokeVoidMethodWithContextAndTwoStrings(m, kClass, "k", "v"); return std::string("-"); },
         "-", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's probe handlers, recorded calls and log lines, so the counts
        // below start from nothing. The logger goes too and is registered again.
        java().reset();
        java().registerStaticMethod(kLogger, "LOG", "(Ljava/lang/String;)V",
                                    [](const JavaCall&) { return JavaValue::none(); });
        // The same name under another signature does not count.
        java().registerStaticMethod(kClass, "probe", "(I)V", [](const JavaCall&) { return JavaValue::none(); });

        EXPECT_EQ(c.call("probe"), c.neutral);
        EXPECT_EQ(logged(), (std::vector<std::string>{missingLine("probe")}));
        EXPECT_EQ(java().liveLocalReferences(), 0);

        // A lambda can capture a local variable by name but not a member such as c.answer, hence
        // the local copy.
        JavaValue answer = c.answer;
        java().registerStaticMethod(kClass, "probe", c.signature, [answer](const JavaCall&) { return answer; });
        EXPECT_EQ(c.call("probe"), c.present);
        EXPECT_EQ(java().callsTo(kClass, "probe").size(), 1u);
        // The log is not cleared between the two calls, so the single line is the one from the
        // missing method.
        EXPECT_EQ(logged().size(), 1u);  // nothing more logged
        EXPECT_EQ(java().liveLocalReferences(), 0);
        ReleasePool::current().drain();
    }
}

TEST_F(JNIHelperTest, TheArgumentsReachJava) {
    java().registerStaticMethod(kClass, "send", "(Ljava/lang/String;)V", [](const JavaCall&) { return JavaValue::none(); });
    java().registerStaticMethod(kClass, "setItem", "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V",
                                [](const JavaCall&) { return JavaValue::none(); });
    // The class name is given with dots here, yet the call is looked up below under kClass, which
    // has slashes: both forms must reach the same class. The quotes in the JSON text must arrive
    // unchanged.
    JNIHelper::invokeVoidMethodWithStringArgument("send", "com.tessavon.test.Helper", "{\"a\":1}");
    JNIHelper::invokeVoidMethodWithContextAndTwoStrings("setItem", kClass, "com.tessavon.user.email", "a@b.c");

    auto send = java().callsTo(kClass, "send");
    ASSERT_EQ(send.size(), 1u);
    EXPECT_EQ(send[0].arguments.at(0).text, "{\"a\":1}");
    auto set = java().callsTo(kClass, "setItem");
    ASSERT_EQ(set.size(), 1u);
    ASSERT_EQ(set[0].arguments.size(), 3u);
    // The test passes two texts, but Java receives three arguments: the helper puts the context in
    // front by itself. The record shows it by its class name.
    EXPECT_EQ(set[0].arguments[0].text, "android/content/Context");
    EXPECT_EQ(set[0].arguments[1].text, "com.tessavon.user.email");
    EXPECT_EQ(set[0].arguments[2].text, "a@b.c");
}

TEST_F(JNIHelperTest, ANullJavaStringReadsAsEmptyText) {
    java().registerStaticMethod(kClass, "nothing", "()Ljava/lang/String;", [](const JavaCall&) { return JavaValue::null(); });
    BoxedString* text = JNIHelper::invokeStringMethod("nothing", kClass);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "");
    // A null answer and a missing method both give an empty text; the log tells them apart, as a
    // method that was found logs nothing.
    EXPECT_TRUE(logged().empty());
}

TEST_F(JNIHelperTest, TheReportSchedulerCallbackDoesNothing) {
    // By default JNI finds a native method through this long name, built from the Java package,
    // class and method, so renaming either side breaks the link. The call must not reach back into
    // Java.
    Java_com_tessavon_quazzle2_scheduler_EmailReportService_onTrySendingEmailReports(JavaBridge::getEnv(), nullptr);
    EXPECT_TRUE(java().calls().empty());
}

}  // namespace
