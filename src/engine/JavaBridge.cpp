/*
 * Calls static Java methods from native code on whichever thread asks, attaching that thread to
 * the VM when necessary. A lookup yields a JavaStaticMethod that owns a local class reference;
 * each typed call then builds a CallFrame, which checks the arguments against the signature and
 * makes the Java strings, and clears an exception left by the call. Failures end in a neutral
 * value such as false, 0, null or an empty string, so callers cannot tell them from a real result
 * of that value. The VM pointer and the activity context are shared by all threads; a found method
 * belongs to the thread that found it.
 */
#include "engine/JavaBridge.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/AndroidLog.h"
#include "engine/Utf16Text.h"

namespace {

const char* kTag = "JavaBridge";

std::atomic<JavaVM*> currentVM{nullptr};
std::mutex contextMutex;
jobject activityContext = nullptr;

// Detaches a thread that getEnv attached, when the thread ends.
struct AttachedThread {
    // Stays null on a thread that was already attached when getEnv ran, and such a thread is not
    // detached here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

// Text and Object share 'L', as do all classes and arrays in a parsed signature, so the check
// proves that a reference is expected but not of which class.
char letterFor(JavaArgument::Kind kind) {
    switch (kind) {
        case JavaArgument::Kind::Text:
        case JavaArgument::Kind::Object: return 'L';
        case JavaArgument::Kind::Bool: return 'Z';
        case JavaArgument::Kind::Int: return 'I';
        case JavaArgument::Kind::Long: return 'J';
        case JavaArgument::Kind::Double: return 'D';
    }
    return '?';
}

// Turns the arguments into JNI values, making the Java strings; they are
// released when the frame goes away.
class CallFrame {
public:
    // Any early return leaves the frame not ready, and the caller must then skip the call. A
    // method that was not found ends here without a log line.
    CallFrame(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments, char expectedResult)
        : env_(method.env()) {
        if (!method || env_ == nullptr) return;
        std::vector<char> kinds;
        char result = 0;
        // JNI does not check these itself: a wrong count, type or call variant is undefined
        // behaviour, so a mismatch is refused first. "(ILjava/lang/String;)V" needs one integer,
        // one text and a void call. A float parameter is always refused, as no argument kind gives
        // 'F'.
        bool matches = JavaBridge::parseSignature(method.signature(), kinds, result) && result == expectedResult &&
                       kinds.size() == arguments.size();
        for (std::size_t i = 0; matches && i < kinds.size(); ++i) matches = kinds[i] == letterFor(arguments[i].kind());
        if (!matches) {
            AndroidLog::print(AndroidLog::ERROR, kTag, "call of %s.%s%s does not match its signature; not called",
                              method.classPath().c_str(), method.name().c_str(), method.signature().c_str());
            return;
        }
        values_.reserve(arguments.size());
        for (const auto& argument : arguments) {
            jvalue value{};
            if (argument.kind() == JavaArgument::Kind::Text) {
                jstring text = JavaBridge::newStringUTF(env_, argument.text());
                if (text == nullptr) {
                    // A null string comes with a pending exception. Strings made for earlier
                    // arguments are still freed by the destructor.
                    JavaBridge::clearPendingException(env_);
                    return;
                }
                strings_.push_back(text);
                value.l = text;
            } else {
                value = argument.value();
            }
            values_.push_back(value);
        }
        ready_ = true;
    }
    ~CallFrame() {
        // A native thread may not return to Java for a long time, and until then local references
        // would pile up.
        for (jstring text : strings_) env_->DeleteLocalRef(text);
    }
    bool ready() const { return ready_; }
    const jvalue* values() const { return values_.empty() ? nullptr : values_.data(); }

    // After the call: a Java exception makes the result neutral.
    bool failed(const JavaStaticMethod& method) const {
        // Must run right after the call, before further JNI work, which is mostly forbidden while
        // an exception is pending.
        if (!JavaBridge::clearPendingException(env_)) return false;
        AndroidLog::print(AndroidLog::WARN, kTag, "%s.%s threw; using the neutral value", method.classPath().c_str(),
                          method.name().c_str());
        return true;
    }

private:
    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jstring> strings_;
    bool ready_ = false;
};

}  // namespace

// The reference is borrowed: a CallFrame deletes only the strings it made, so this one must stay
// valid until the call is over.
JavaArgument JavaArgument::object(jobject reference) {
    jvalue v{};
    v.l = reference;
    return JavaArgument(Kind::Object, v);
}

JavaArgument JavaArgument::boolean(bool value) {
    jvalue v{};
    v.z = value ? JNI_TRUE : JNI_FALSE;
    return JavaArgument(Kind::Bool, v);
}

JavaArgument JavaArgument::integer(jint value) {
    jvalue v{};
    v.i = value;
    return JavaArgument(Kind::Int, v);
}

JavaArgument JavaArgument::longInteger(jlong value) {
    jvalue v{};
    v.j = value;
    return JavaArgument(Kind::Long, v);
}

JavaArgument JavaArgument::real(double value) {
    jvalue v{};
    v.d = value;
    return JavaArgument(Kind::Double, v);
}

JavaStaticMethod::JavaStaticMethod(JavaStaticMethod&& other) noexcept { *this = std::move(other); }

// The class reference has one owner at a time. Emptying the source keeps its destructor from
// deleting the same reference again.
JavaStaticMethod& JavaStaticMethod::operator=(JavaStaticMethod&& other) noexcept {
    if (this != &other) {
        release();
        env_ = other.env_;
        classRef_ = other.classRef_;
        methodId_ = other.methodId_;
        classPath_ = std::move(other.classPath_);
        name_ = std::move(other.name_);
        signature_ = std::move(other.signature_);
        other.env_ = nullptr;
        other.classRef_ = nullptr;
        other.methodId_ = nullptr;
    }
    return *this;
}

JavaStaticMethod::~JavaStaticMethod() { release(); }

// Local references and a JNIEnv are valid only on their own thread, so a found method must be used
// and destroyed on the thread that found it.
void JavaStaticMethod::release() {
    if (env_ != nullptr && classRef_ != nullptr) env_->DeleteLocalRef(classRef_);
    classRef_ = nullptr;
    methodId_ = nullptr;
}

void JavaBridge::setJavaVM(JavaVM* vm) { currentVM.store(vm); }

JavaVM* JavaBridge::getJavaVM() { return currentVM.load(); }

// Gives the calling thread's own environment, which must not be passed to another thread. Null
// when no VM is set or attaching fails.
JNIEnv* JavaBridge::getEnv() {
    JavaVM* vm = currentVM.load();
    if (vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other codes, such as an unsupported
    // version, end here.
    if (rc != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Makes the thread-local destructor detach at thread end. Android aborts the process when a
    // thread exits while still attached.
    attachedThread.vm = vm;
    return env;
}

void JavaBridge::setActivityContext(JNIEnv* env, jobject context) {
    std::lock_guard<std::mutex> lock(contextMutex);
    jobject previous = activityContext;
    // A local reference would die when the native call returns, hence a global one. It is made
    // before the previous one is deleted, so passing in the stored context itself works. A null
    // context clears the stored one.
    activityContext = (env != nullptr && context != nullptr) ? env->NewGlobalRef(context) : nullptr;
    if (previous != nullptr && env != nullptr) env->DeleteGlobalRef(previous);
}

// The bridge keeps ownership: callers must not delete the reference, and it becomes invalid once
// another context is set.
jobject JavaBridge::getActivityContext() {
    std::lock_guard<std::mutex> lock(contextMutex);
    return activityContext;
}

// The two parts are independent: without an activity the VM is still adopted and the earlier
// context stays.
void JavaBridge::adoptStartEnvironment(JNIEnv* env, jobject activity) {
    if (env == nullptr) return;
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK && vm != nullptr) setJavaVM(vm);
    if (activity != nullptr) setActivityContext(env, activity);
}

// FindClass wants slashes: "android.os.Build" becomes "android/os/Build", and a path that already
// has them is unchanged.
std::string JavaBridge::toClassPath(const std::string& path) {
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '.', '/');
    return slashed;
}

// Any failure gives an empty method, which the call functions quietly turn into their neutral
// value.
JavaStaticMethod JavaBridge::findStaticMethod(const std::string& classPath, const std::string& name,
                                              const std::string& signature) {
    JavaStaticMethod method;
    JNIEnv* env = getEnv();
    if (env == nullptr) return method;
    // An exception left by earlier code is cleared, but this lookup gives up; the next one can
    // succeed.
    if (clearPendingException(env)) return method;

    // On a thread attached from native code Android searches with the system class loader, so the
    // application's own classes may not be found there.
    jclass classRef = env->FindClass(toClassPath(classPath).c_str());
    bool thrown = clearPendingException(env);  // cleared whether or not a class came back
    if (classRef == nullptr || thrown) {
        if (classRef != nullptr) env->DeleteLocalRef(classRef);
        return method;
    }
    jmethodID methodId = env->GetStaticMethodID(classRef, name.c_str(), signature.c_str());
    thrown = clearPendingException(env);
    if (methodId == nullptr || thrown) {
        // The method does not own the class reference yet, so it is deleted by hand.
        env->DeleteLocalRef(classRef);
        return method;
    }
    method.env_ = env;
    method.classRef_ = classRef;
    method.methodId_ = methodId;
    method.classPath_ = toClassPath(classPath);
    method.name_ = name;
    method.signature_ = signature;
    return method;
}

void JavaBridge::callStaticVoidMethod(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments) {
    CallFrame frame(method, arguments, 'V');
    if (!frame.ready()) return;
    method.env()->CallStaticVoidMethodA(method.classRef(), method.methodId(), frame.values());
    // There is no result to replace, but the exception must still be cleared.
    frame.failed(method);
}

bool JavaBridge::callStaticBooleanMethod(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments) {
    CallFrame frame(method, arguments, 'Z');
    if (!frame.ready()) return false;
    jboolean result = method.env()->CallStaticBooleanMethodA(method.classRef(), method.methodId(), frame.values());
    // After an exception the returned value means nothing, so it is used only once that is ruled
    // out. The other typed calls follow the same order.
    return frame.failed(method) ? false : result == JNI_TRUE;
}

jint JavaBridge::callStaticIntMethod(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments) {
    CallFrame frame(method, arguments, 'I');
    if (!frame.ready()) return 0;
    jint result = method.env()->CallStaticIntMethodA(method.classRef(), method.methodId(), frame.values());
    return frame.failed(method) ? 0 : result;
}

jlong JavaBridge::callStaticLongMethod(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments) {
    CallFrame frame(method, arguments, 'J');
    if (!frame.ready()) return 0;
    jlong result = method.env()->CallStaticLongMethodA(method.classRef(), method.methodId(), frame.values());
    return frame.failed(method) ? 0 : result;
}

double JavaBridge::callStaticDoubleMethod(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments) {
    CallFrame frame(method, arguments, 'D');
    if (!frame.ready()) return 0.0;
    jdouble result = method.env()->CallStaticDoubleMethodA(method.classRef(), method.methodId(), frame.values());
    return frame.failed(method) ? 0.0 : result;
}

// The caller owns the local reference returned and has to delete it.
jobject JavaBridge::callStaticObjectMethod(const JavaStaticMethod& method, const std::vector<JavaArgument>& arguments) {
    CallFrame frame(method, arguments, 'L');
    if (!frame.ready()) return nullptr;
    jobject result = method.env()->CallStaticObjectMethodA(method.classRef(), method.methodId(), frame.values());
    if (frame.failed(method)) {
        if (result != nullptr) method.env()->DeleteLocalRef(result);
        return nullptr;
    }
    return result;
}

// The signature check sees only 'L' and the cast is unchecked, so the method must be one that
// returns a String. A Java null gives an empty string.
std::string JavaBridge::callStaticStringMethod(const JavaStaticMethod& method,
                                               const std::vector<JavaArgument>& arguments) {
    jobject result = callStaticObjectMethod(method, arguments);
    if (result == nullptr) return std::string();
    std::string text = toStdString(method.env(), static_cast<jstring>(result));
    method.env()->DeleteLocalRef(result);
    return text;
}

// JNI's own NewStringUTF expects modified UTF-8, which encodes characters beyond 16 bits
// differently. Going through UTF-16 keeps an emoji whole, as two units. The caller deletes the
// result.
jstring JavaBridge::newStringUTF(JNIEnv* env, const std::string& text) {
    if (env == nullptr) return nullptr;
    const std::u16string units = Utf16Text::fromUtf8(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string JavaBridge::toStdString(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return std::string();
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length > 0 ? length : 0), u'\0');
    // Copies into the native buffer, so there are no pinned characters to release afterwards.
    if (!units.empty()) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
    if (clearPendingException(env)) return std::string();
    return Utf16Text::toUtf8(units);
}

void JavaBridge::deleteLocalRef(JNIEnv* env, jobject reference) {
    if (env != nullptr && reference != nullptr) env->DeleteLocalRef(reference);
}

// True means that an exception was pending and is now gone; its details are not kept.
bool JavaBridge::clearPendingException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Reduces a signature to one letter per argument and one for the result:
// "([ILjava/lang/String;J)Z" gives L, L, J and Z. On failure the outputs may be partly filled and
// must not be used.
bool JavaBridge::parseSignature(const std::string& signature, std::vector<char>& arguments, char& result) {
    arguments.clear();
    result = 0;
    if (signature.empty() || signature[0] != '(') return false;
    std::size_t i = 1;
    // Reads one type at i; 'L' for classes and arrays.
    auto readType = [&](char& letter, bool allowVoid) {
        if (i >= signature.size()) return false;
        // Remembered so that brackets skipped below can be told from a plain type: for "[I" two
        // characters are consumed, which turns 'I' into 'L'.
        std::size_t start = i;
        while (i < signature.size() && signature[i] == '[') ++i;
        if (i >= signature.size()) return false;
        char c = signature[i];
        if (c == 'L') {
            std::size_t end = signature.find(';', i);
            // Refuses a class name without its semicolon, and the empty name "L;".
            if (end == std::string::npos || end == i + 1) return false;
            i = end + 1;
            letter = 'L';
            return true;
        }
        static const std::string kPrimitives = "ZBCSIJFD";
        // Void passes only as a result and only without brackets, so "(V)V" and "()[V" both fail.
        if (kPrimitives.find(c) != std::string::npos || (c == 'V' && allowVoid && i == start)) {
            ++i;
            letter = i - start > 1 ? 'L' : c;
            return true;
        }
        return false;
    };
    while (i < signature.size() && signature[i] != ')') {
        char letter = 0;
        if (!readType(letter, false)) return false;
        arguments.push_back(letter);
    }
    if (i >= signature.size()) return false;
    ++i;  // ')'
    if (!readType(result, true)) return false;
    // Nothing may follow the result type: "()VV" is refused.
    return i == signature.size();
}
