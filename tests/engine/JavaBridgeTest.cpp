/*
 * Exercises JavaBridge against JavaBridgeDesktop, a single in-process instance on which a test
 * registers static Java methods as lambdas. A test then looks a method up with findStaticMethod,
 * calls it through the callStatic function for its result kind, and reads back what the desktop
 * recorded. The desktop also counts local references, borrowed characters and misuses, and the
 * fixture compares these counts once the test body has ended. Since the instance is shared, each
 * test starts by resetting it. The signature and class path tests at the end need no fixture, as
 * they work on plain text.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/AndroidLog.h"
#include "engine/JavaBridge.h"
#include "engine/JavaBridgeDesktop.h"

namespace {

// Written with slashes, the form FindClass takes, so the same constant serves the bridge and the
// direct JNI calls.
const char* kClass = "com/tessavon/test/Probe";

// Every test ends with its local references given back and no JNI misuse.
class JavaBridgeTest : public ::testing::Test {
protected:
    // Counters and log lines outlive a test, and several tests compare exact numbers of calls,
    // misuses or lines, so both are emptied before the body runs.
    void SetUp() override {
        java().install();
        java().reset();
        AndroidLog::clear();
    }
    // Runs after the test body's locals are gone. A JavaStaticMethod holds a local reference to
    // its class, so one still in scope at the end of a body has given it back by now.
    void TearDown() override {
        EXPECT_EQ(java().liveLocalReferences(), 0);
        EXPECT_EQ(java().localReferencesMade(), java().localReferencesDeleted());
        EXPECT_EQ(java().borrowedStringCharacters(), 0);
        // Compared as a list and not as a count, so that a failure prints the misuses themselves.
        EXPECT_EQ(java().misuses(), std::vector<std::string>());
        EXPECT_FALSE(java().exceptionPending());
    }
    static JavaBridgeDesktop& java() { return JavaBridgeDesktop::instance(); }
};

// Registers under the dotted name and looks up under both spellings. The calls are recorded under
// the slashed path, so finding two of them there shows that both lookups led to one method.
TEST_F(JavaBridgeTest, DottedAndSlashedClassPathsFindTheSameMethod) {
    java().registerStaticMethod("com.tessavon.analytics.Logger", "start", "(Ljava/lang/String;)V",
                                [](const JavaCall&) { return JavaValue::none(); });
    for (const char* path : {"com.tessavon.analytics.Logger", "com/tessavon/analytics/Logger"}) {
        SCOPED_TRACE(path);
        JavaStaticMethod method = JavaBridge::findStaticMethod(path, "start", "(Ljava/lang/String;)V");
        ASSERT_TRUE(method);
        EXPECT_EQ(method.classPath(), "com/tessavon/analytics/Logger");
        JavaBridge::callStaticVoidMethod(method, {"{}"});
    }
    auto calls = java().callsTo("com/tessavon/analytics/Logger", "start");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].arguments[0].text, "{}");
}

// One lookup that has to fail. With exceptionBefore set, a Java exception is already pending when
// the lookup starts.
struct LookupCase {
    const char* name;
    std::string classPath;
    std::string method;
    std::string signature;
    bool exceptionBefore;
};

// In the last case class, method and signature all exist, so the pending exception alone makes the
// lookup fail. Each failure must also leave the environment usable: no exception pending and no
// reference held.
TEST_F(JavaBridgeTest, MissingClassMethodOrPendingExceptionIsNotFoundAndCleared) {
    java().registerStaticMethod(kClass, "get", "()Ljava/lang/String;", [](const JavaCall&) { return JavaValue::null(); });
    const std::vector<LookupCase> cases = {
        {"missing class", "com/tessavon/test/Nothing", "get", "()Ljava/lang/String;", false},
        {"missing method", kClass, "getOther", "()Ljava/lang/String;", false},
        {"other signature", kClass, "get", "()Z", false},
        {"exception already pending", kClass, "get", "()Ljava/lang/String;", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exceptionBefore) java().raiseException("java/lang/IllegalStateException");
        JavaStaticMethod method = JavaBridge::findStaticMethod(c.classPath, c.method, c.signature);
        EXPECT_FALSE(method);
        EXPECT_FALSE(java().exceptionPending());
        // Matters most for a missing method or another signature: the class itself exists there,
        // and a reference taken to it must be given back although no method is returned.
        EXPECT_EQ(java().liveLocalReferences(), 0);
    }
    // The same lookup that failed in the last case now succeeds, so the earlier exception has no
    // lasting effect.
    EXPECT_TRUE(JavaBridge::findStaticMethod(kClass, "get", "()Ljava/lang/String;"));
}

// Pairs each result letter with its own callStatic function. A null string comes back as "", so a
// caller of callStaticStringMethod can't tell null from empty text.
TEST_F(JavaBridgeTest, EachResultKindReachesTheCaller) {
    java().registerStaticMethod(kClass, "flag", "()Z", [](const JavaCall&) { return JavaValue::fromBool(true); });
    java().registerStaticMethod(kClass, "count", "()I", [](const JavaCall&) { return JavaValue::fromInt(-7); });
    // 1LL << 40 doesn't fit in 32 bits, so a result cut down to an int on its way would not
    // compare equal.
    java().registerStaticMethod(kClass, "big", "()J",
                                [](const JavaCall&) { return JavaValue::fromLong(1LL << 40); });
    java().registerStaticMethod(kClass, "ratio", "()D", [](const JavaCall&) { return JavaValue::fromDouble(0.25); });
    java().registerStaticMethod(kClass, "name", "()Ljava/lang/String;",
                                [](const JavaCall&) { return JavaValue::fromString("Grüße"); });
    java().registerStaticMethod(kClass, "nothing", "()Ljava/lang/String;",
                                [](const JavaCall&) { return JavaValue::null(); });

    EXPECT_TRUE(JavaBridge::callStaticBooleanMethod(JavaBridge::findStaticMethod(kClass, "flag", "()Z")));
    EXPECT_EQ(JavaBridge::callStaticIntMethod(JavaBridge::findStaticMethod(kClass, "count", "()I")), -7);
    EXPECT_EQ(JavaBridge::callStaticLongMethod(JavaBridge::findStaticMethod(kClass, "big", "()J")), 1LL << 40);
    EXPECT_DOUBLE_EQ(JavaBridge::callStaticDoubleMethod(JavaBridge::findStaticMethod(kClass, "ratio", "()D")), 0.25);
    EXPECT_EQ(JavaBridge::callStaticStringMethod(JavaBridge::findStaticMethod(kClass, "name", "()Ljava/lang/String;")),
              "Grüße");
    EXPECT_EQ(
        JavaBridge::callStaticStringMethod(JavaBridge::findStaticMethod(kClass, "nothing", "()Ljava/lang/String;")),
        "");

    // An object result is the caller's local reference to delete.
    JavaStaticMethod name = JavaBridge::findStaticMethod(kClass, "name", "()Ljava/lang/String;");
    jobject result = JavaBridge::callStaticObjectMethod(name);
    ASSERT_NE(result, nullptr);
    // The methods looked up inside the expressions above were temporaries and have already
    // released their classes, which is why the count is exactly two.
    EXPECT_EQ(java().liveLocalReferences(), 2);  // the class and the string
    EXPECT_EQ(JavaBridge::toStdString(name.env(), static_cast<jstring>(result)), "Grüße");
    // Reading the text with toStdString leaves the reference alive, so it is deleted here. The
    // class reference goes when the method object leaves scope.
    JavaBridge::deleteLocalRef(name.env(), result);
}

// Reads the records after the block with the calls has closed. The references made for the
// arguments are released by then, so the records must hold their own copies of the texts.
TEST_F(JavaBridgeTest, ArgumentsAreRecordedWithTheContextAndReleased) {
    java().registerStaticMethod("com/tessavon/configuration/SharedPreferenceWrapper", "setItemInLocalStore",
                                "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V",
                                [](const JavaCall&) { return JavaValue::none(); });
    java().registerStaticMethod(kClass, "mixed", "(ZIJDLjava/lang/String;)V",
                                [](const JavaCall&) { return JavaValue::none(); });
    {
        JavaStaticMethod set = JavaBridge::findStaticMethod(
            "com/tessavon/configuration/SharedPreferenceWrapper", "setItemInLocalStore",
            "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V");
        // Plain literals become string arguments, while the other kinds go through a named
        // factory. The context is a global reference and is not deleted here.
        JavaBridge::callStaticVoidMethod(
            set, {JavaArgument::object(JavaBridge::getActivityContext()), "com.tessavon.students", "[]"});
        JavaStaticMethod mixed = JavaBridge::findStaticMethod(kClass, "mixed", "(ZIJDLjava/lang/String;)V");
        JavaBridge::callStaticVoidMethod(mixed, {JavaArgument::boolean(true), JavaArgument::integer(3),
                                                 JavaArgument::longInteger(-4), JavaArgument::real(1.5), ""});
    }
    auto calls = java().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].signature, "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_EQ(calls[0].arguments.size(), 3u);
    EXPECT_EQ(calls[0].arguments[0].kind, JavaValue::Kind::Object);
    // An object has no text of its own, so its record carries the class name instead.
    EXPECT_EQ(calls[0].arguments[0].text, "android/content/Context");
    EXPECT_EQ(calls[0].arguments[1].text, "com.tessavon.students");
    EXPECT_EQ(calls[0].arguments[2].text, "[]");
    ASSERT_EQ(calls[1].arguments.size(), 5u);
    EXPECT_TRUE(calls[1].arguments[0].boolean);
    // Int and long arguments share the integer field of the record; the signature tells them
    // apart.
    EXPECT_EQ(calls[1].arguments[1].integer, 3);
    EXPECT_EQ(calls[1].arguments[2].integer, -4);
    EXPECT_DOUBLE_EQ(calls[1].arguments[3].real, 1.5);
    EXPECT_EQ(calls[1].arguments[4].kind, JavaValue::Kind::String);
    // Keeps the comparison in TearDown meaningful: made and deleted would also be equal if no
    // reference had been counted at all.
    EXPECT_GT(java().localReferencesMade(), 0);
}

// A throwing method gives "" or false, the same as a real empty or false result, and the log line
// is what tells them apart. Two failing calls leave exactly two lines, and TearDown checks that no
// exception stays pending.
TEST_F(JavaBridgeTest, AJavaExceptionInTheCallGivesTheNeutralValue) {
    java().registerStaticMethod(kClass, "fails", "()Ljava/lang/String;",
                                [](const JavaCall&) { return JavaValue::thrown("java/lang/RuntimeException"); });
    java().registerStaticMethod(kClass, "failsToo", "()Z",
                                [](const JavaCall&) { return JavaValue::thrown("java/lang/RuntimeException"); });
    EXPECT_EQ(JavaBridge::callStaticStringMethod(JavaBridge::findStaticMethod(kClass, "fails", "()Ljava/lang/String;")),
              "");
    EXPECT_FALSE(JavaBridge::callStaticBooleanMethod(JavaBridge::findStaticMethod(kClass, "failsToo", "()Z")));
    auto lines = AndroidLog::lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].tag, "JavaBridge");
}

// The method wants a string and then an int. One argument too few, the two swapped, and a void
// call on a boolean method are each refused before Java is reached, with one log line apiece,
// hence three lines and no recorded call.
TEST_F(JavaBridgeTest, ArgumentsThatDoNotMatchTheSignatureMakeNoCall) {
    java().registerStaticMethod(kClass, "take", "(Ljava/lang/String;I)Z",
                                [](const JavaCall&) { return JavaValue::fromBool(true); });
    JavaStaticMethod take = JavaBridge::findStaticMethod(kClass, "take", "(Ljava/lang/String;I)Z");
    EXPECT_FALSE(JavaBridge::callStaticBooleanMethod(take, {"only one"}));
    EXPECT_FALSE(JavaBridge::callStaticBooleanMethod(take, {JavaArgument::integer(1), "swapped"}));
    JavaBridge::callStaticVoidMethod(take, {"text", JavaArgument::integer(1)});  // wrong result kind
    EXPECT_TRUE(java().calls().empty());
    EXPECT_EQ(AndroidLog::lines().size(), 3u);
    // A refused call does not spoil the method object: the same one works once the arguments fit.
    EXPECT_TRUE(JavaBridge::callStaticBooleanMethod(take, {"text", JavaArgument::integer(1)}));
}

// Goes through raw JNI calls, without JavaStaticMethod, so the class and string references are the
// test's own to delete.
TEST_F(JavaBridgeTest, NativeEntriesCanUseTheDesktopEnvironmentDirectly) {
    java().registerStaticMethod(kClass, "all", "(Ljava/lang/String;IJDZ)Z",
                                [](const JavaCall&) { return JavaValue::fromBool(true); });
    JNIEnv* env = JavaBridge::getEnv();
    ASSERT_NE(env, nullptr);
    jclass probe = env->FindClass(kClass);
    ASSERT_NE(probe, nullptr);
    jmethodID all = env->GetStaticMethodID(probe, "all", "(Ljava/lang/String;IJDZ)Z");
    ASSERT_NE(all, nullptr);
    jstring text = env->NewStringUTF("peer message");
    // Arguments of a variadic call are not converted to the types in the signature, so the braces
    // fix their widths. 1 << 33 is beyond 32 bits and would show a long read as an int.
    EXPECT_TRUE(env->CallStaticBooleanMethod(probe, all, text, jint{5}, jlong{1} << 33, 2.5, JNI_TRUE));
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(probe);
    // Read after the string reference was deleted, so the record does not depend on it.
    auto call = java().calls().at(0);
    EXPECT_EQ(call.arguments[0].text, "peer message");
    EXPECT_EQ(call.arguments[1].integer, 5);
    EXPECT_EQ(call.arguments[2].integer, jlong{1} << 33);
    EXPECT_DOUBLE_EQ(call.arguments[3].real, 2.5);
    EXPECT_TRUE(call.arguments[4].boolean);

    // A null jstring is valid input and reads as empty text.
    EXPECT_EQ(JavaBridge::toStdString(env, nullptr), "");
    JavaVM* vm = nullptr;
    EXPECT_EQ(env->GetJavaVM(&vm), JNI_OK);
    EXPECT_EQ(vm, JavaBridge::getJavaVM());
}

// Checks the checker: a live string and borrowed characters each raise their counter to 1, and
// deleting the same reference twice is recorded as one misuse. Without this, the zeros in TearDown
// would prove little.
TEST_F(JavaBridgeTest, TheDesktopBackendCatchesLeaksAndStaleReferences) {
    JNIEnv* env = JavaBridge::getEnv();
    jstring text = env->NewStringUTF("kept");
    EXPECT_EQ(java().liveLocalReferences(), 1);
    const char* chars = env->GetStringUTFChars(text, nullptr);
    EXPECT_EQ(java().borrowedStringCharacters(), 1);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(text);  // a second time
    EXPECT_EQ(java().misuseCount(), 1);
    java().reset();  // the fixture's own checks would fail otherwise
}

// An echo method sends each text to Java and back. The samples mix sequences of one to four bytes,
// embedded NULs and the empty string.
TEST_F(JavaBridgeTest, TextsOutsideTheBasicPlaneCrossBothWaysIntact) {
    java().registerStaticMethod(kClass, "echo", "(Ljava/lang/String;)Ljava/lang/String;", [](const JavaCall& call) {
        return JavaValue::fromString(call.arguments.at(0).text);
    });
    const std::vector<std::string> texts = {"Zo\xC3\xAB \xE5\xB0\x8F\xE6\x98\x8E \xF0\x9F\x98\x80",
                                            std::string("nul\0inside", 11), ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        JavaStaticMethod echo = JavaBridge::findStaticMethod(kClass, "echo", "(Ljava/lang/String;)Ljava/lang/String;");
        EXPECT_EQ(JavaBridge::callStaticStringMethod(echo, {text}), text);
        // Looks at what Java received, since two conversion errors could cancel each other out on
        // the round trip.
        EXPECT_EQ(java().calls().back().arguments.at(0).text, text);
    }
    // Bytes that are no character reach Java replaced, never as they are.
    JavaStaticMethod echo = JavaBridge::findStaticMethod(kClass, "echo", "(Ljava/lang/String;)Ljava/lang/String;");
    // The input ends after two bytes of a three-byte sequence. The two together become one
    // replacement character, not one each.
    EXPECT_EQ(JavaBridge::callStaticStringMethod(echo, {std::string("cut \xE5\xB0")}), "cut \xEF\xBF\xBD");
}

// The bridge speaks standard UTF-8, whereas the JNI functions use modified UTF-8. A character
// outside the basic plane is two UTF-16 units there, each written as three bytes, so the length is
// 2 units but 6 bytes.
TEST_F(JavaBridgeTest, TheUtfFunctionsOfTheDesktopSpeakModifiedUtf8) {
    JNIEnv* env = JavaBridge::getEnv();
    jstring emoji = JavaBridge::newStringUTF(env, "\xF0\x9F\x98\x80");
    EXPECT_EQ(env->GetStringLength(emoji), 2);
    EXPECT_EQ(env->GetStringUTFLength(emoji), 6);
    const char* chars = env->GetStringUTFChars(emoji, nullptr);
    EXPECT_EQ(std::string(chars), "\xED\xA0\xBD\xED\xB8\x80");
    env->ReleaseStringUTFChars(emoji, chars);
    env->DeleteLocalRef(emoji);
    EXPECT_EQ(java().misuseCount(), 0);

    // The opposite direction: the six bytes go in as two halves, and toStdString joins them into
    // one four-byte sequence.
    jstring halves = env->NewStringUTF("\xED\xA0\xBD\xED\xB8\x80");
    EXPECT_EQ(JavaBridge::toStdString(env, halves), "\xF0\x9F\x98\x80");
    env->DeleteLocalRef(halves);
    EXPECT_EQ(java().misuseCount(), 0);
    jstring plain = env->NewStringUTF("\xF0\x9F\x98\x80");  // plain UTF-8 is not what the VM reads
    env->DeleteLocalRef(plain);
    // The count was still zero just before, so this one misuse comes from the four-byte sequence
    // given to NewStringUTF.
    EXPECT_EQ(java().misuseCount(), 1);
    java().reset();  // the fixture's own checks would fail otherwise
}

// A JNIEnv belongs to one thread, so the worker asks for its own and does both the lookup and the
// call there.
TEST_F(JavaBridgeTest, OtherThreadsGetTheirOwnEnvironment) {
    java().registerStaticMethod(kClass, "name", "()Ljava/lang/String;",
                                [](const JavaCall&) { return JavaValue::fromString("from worker"); });
    JNIEnv* mine = JavaBridge::getEnv();
    JNIEnv* theirs = nullptr;
    std::string answer;
    std::thread worker([&] {
        theirs = JavaBridge::getEnv();
        answer = JavaBridge::callStaticStringMethod(JavaBridge::findStaticMethod(kClass, "name", "()Ljava/lang/String;"));
    });
    // The worker writes theirs and answer without a lock; they may be read only after the join.
    worker.join();
    EXPECT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(answer, "from worker");
}

// Code that keeps the context across install() is left with a dead reference and has to ask again.
// The global count stays the same because one reference is made and one released.
TEST_F(JavaBridgeTest, TheActivityContextIsAGlobalReference) {
    jobject context = JavaBridge::getActivityContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(java().classOf(context), "android/content/Context");
    long globals = java().liveGlobalReferences();
    java().install();  // a new context replaces the old one, which is released
    EXPECT_EQ(java().liveGlobalReferences(), globals);
    // A released reference has no class, and asking about it is not counted as a misuse, or
    // TearDown would fail.
    EXPECT_EQ(java().classOf(context), "");
}

// The arguments field holds one letter per argument. In rows with valid set to false, arguments
// and result are not compared.
struct SignatureCase {
    const char* signature;
    bool valid;
    std::string arguments;
    char result;
};

// Arrays count as objects: "[I" and "[[Ljava/lang/String;" both give 'L'. Refused are a missing
// result, void as an argument, an empty class name, a missing semicolon, a second result, missing
// parentheses and an unknown letter.
TEST(JavaBridgeSignatures, ParsesArgumentsAndResult) {
    const std::vector<SignatureCase> cases = {
        {"()V", true, "", 'V'},
        {"()Ljava/lang/String;", true, "", 'L'},
        {"(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V", true, "LLL", 'V'},
        {"(ZBCSIJFD)J", true, "ZBCSIJFD", 'J'},
        {"([I[[Ljava/lang/String;)[B", true, "LL", 'L'},
        {"(Ljava/lang/String;)", false, "", 0},
        {"()", false, "", 0},
        {"(V)V", false, "", 0},
        {"(L;)V", false, "", 0},
        {"(Ljava/lang/String)V", false, "", 0},
        {"()VV", false, "", 0},
        {"V", false, "", 0},
        {"(Q)V", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signature);
        std::vector<char> arguments;
        char result = 0;
        ASSERT_EQ(JavaBridge::parseSignature(c.signature, arguments, result), c.valid);
        if (c.valid) {
            EXPECT_EQ(std::string(arguments.begin(), arguments.end()), c.arguments);
            EXPECT_EQ(result, c.result);
        }
    }
}

// A path that already has slashes comes back unchanged, so converting twice does no harm.
TEST(JavaBridgeClassPaths, DotsBecomeSlashes) {
    EXPECT_EQ(JavaBridge::toClassPath("com.tessavon.analytics.Analytics"), "com/tessavon/analytics/Analytics");
    EXPECT_EQ(JavaBridge::toClassPath("com/tessavon/nativeinfo/AppDetails"), "com/tessavon/nativeinfo/AppDetails");
}

}  // namespace
