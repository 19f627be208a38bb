#pragma once
#include <jni.h>

#include <string>
#include <vector>

// One argument of a static Java call: a text (passed as a Java string made for
// the call and released after it), an object reference, or a primitive.
class JavaArgument {
public:
    enum class Kind { Text, Object, Bool, Int, Long, Double };

    JavaArgument(const std::string& text) : kind_(Kind::Text), text_(text) {}
    JavaArgument(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    static JavaArgument object(jobject reference);
    static JavaArgument boolean(bool value);
    static JavaArgument integer(jint value);
    static JavaArgument longInteger(jlong value);
    static JavaArgument real(double value);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    jvalue value() const { return value_; }

private:
    JavaArgument(Kind kind, jvalue value) : kind_(kind), value_(value) {}
    Kind kind_;
    std::string text_;
    jvalue value_{};
};

// A static Java method that was found. It owns the local reference to its
// class and deletes it when destroyed, so a lookup never leaks. Use it on the
// thread that found it (JNI environments are per thread).
class JavaStaticMethod {
public:
    JavaStaticMethod() = default;
    JavaStaticMethod(JavaStaticMethod&& other) noexcept;
    JavaStaticMethod& operator=(JavaStaticMethod&& other) noexcept;
    JavaStaticMethod(const JavaStaticMethod&) = delete;
    JavaStaticMethod& operator=(const JavaStaticMethod&) = delete;
    ~JavaStaticMethod();

    explicit operator bool() const { return methodId_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass classRef() const { return classRef_; }
    jmethodID methodId() const { return methodId_; }
    const std::string& classPath() const { return classPath_; }
    const std::string& name() const { return name_; }
    const std::string& signature() const { return signature_; }

private:
    friend class JavaBridge;
    void release();
    JNIEnv* env_ = nullptr;
    jclass classRef_ = nullptr;
    jmethodID methodId_ = nullptr;
    std::string classPath_;
    std::string name_;
    std::string signature_;
};

// The way to the application's Java side. It works on any JavaVM: the real one
// (given by the start entry) or the desktop one (JavaBridgeDesktop), so the same
// calls run on the device and in tests. Every call releases the local
// references it makes, and a Java exception raised on the way is cleared and
// reads as the call's neutral value (false, 0, null, "").
class JavaBridge {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed (it is
    // detached again when the thread ends); null without a VM.
    static JNIEnv* getEnv();
    // Keeps a global reference to the activity (released when replaced); null clears.
    static void setActivityContext(JNIEnv* env, jobject context);
    static jobject getActivityContext();
    // For the native start entry: takes the VM from the caller's environment
    // and keeps the activity as the context (a null activity keeps the old one).
    static void adoptStartEnvironment(JNIEnv* env, jobject activity);

    // Class paths may use dots or slashes; JNI wants slashes.
    static std::string toClassPath(const std::string& path);

    // A missing class or method, or a pending exception, gives an empty handle;
    // any exception is cleared.
    static JavaStaticMethod findStaticMethod(const std::string& classPath, const std::string& name,
                                             const std::string& signature);

    // The arguments must match the method's signature; a mismatch makes no call.
    static void callStaticVoidMethod(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments = {});
    static bool callStaticBooleanMethod(const JavaStaticMethod& method,
                                        const std::vector<JavaArgument>& arguments = {});
    static jint callStaticIntMethod(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments = {});
    static jlong callStaticLongMethod(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments = {});
    static double callStaticDoubleMethod(const JavaStaticMethod& method,
                                         const std::vector<JavaArgument>& arguments = {});
    // A local reference the caller deletes; null on failure.
    static jobject callStaticObjectMethod(const JavaStaticMethod& method,
                                          const std::vector<JavaArgument>& arguments = {});
    // The returned Java string converted and released; "" for null.
    static std::string callStaticStringMethod(const JavaStaticMethod& method,
                                              const std::vector<JavaArgument>& arguments = {});

    // Java strings are made and read as UTF-16 (Utf16Text), never through
    // JNI's modified UTF-8; what is not a character becomes U+FFFD.
    static jstring newStringUTF(JNIEnv* env, const std::string& text);
    // Null gives "".
    static std::string toStdString(JNIEnv* env, jstring text);
    static void deleteLocalRef(JNIEnv* env, jobject reference);
    // True when an exception was pending (it is cleared).
    static bool clearPendingException(JNIEnv* env);

    // Splits a method signature into one letter per argument ('L' for any
    // reference, arrays included) and the result letter; false when malformed.
    static bool parseSignature(const std::string& signature, std::vector<char>& arguments, char& result);
};
