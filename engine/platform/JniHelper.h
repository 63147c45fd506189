#pragma once
// The JNI helper: the one place that knows the Java VM. It looks up static Java methods (with the
// calling thread's environment; classes and methods once found are kept), converts texts both
// ways, and on the desktop starts a JVM at run time (dlopen of libjvm) with a given class path.
//
// Texts are UTF-8 on our side and UTF-16 on Java's; the conversion is done here rather than with
// JNI's "modified UTF-8" calls, so characters outside the Basic Multilingual Plane and bad bytes
// pass safely (bad bytes become U+FFFD). A null Java string reads as an empty text.
#include <jni.h>

#include <string>
#include <vector>

namespace eng {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference: the caller deletes it
    jmethodID methodID = nullptr;
};

class JniHelper {
  public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when it is not yet; null without a VM.
    static JNIEnv* getEnv();

    // Finds the static method `methodName` with `signature` of the class `className` ("a/b/C").
    // False (with the Java exception cleared) when there is no VM, class or method.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // Java string to UTF-8 text; "" for null.
    static std::string jstring2string(JNIEnv* env, jstring text);
    // UTF-8 text to a new local Java string; a null text gives "". Null only if Java is out of memory.
    static jstring newStringUTF(JNIEnv* env, const char* utf8);
    // True (and the exception logged and cleared) when a Java exception is pending.
    static bool clearException(JNIEnv* env, const char* where);

    // --- the desktop JVM ---------------------------------------------------------------------
    // libjvm.so under $JAVA_HOME, else in the Debian JDK's usual place; "" when none exists.
    static std::string findLibJvm();
    // Loads libjvm and creates the VM with `classPath` and further options ("-Dname=value"), and
    // registers the engine's own natives (MainThread.nativePost). A process can hold one VM: a
    // second call keeps the first VM and returns true. False with `error` set when it fails.
    static bool startJavaVM(const std::string& classPath, const std::vector<std::string>& options,
                            std::string& error);

    // Registers `methods` as the natives of `className`. False (logged) when the class is missing.
    static bool registerNatives(const char* className, const JNINativeMethod* methods, int count);
};

// UTF-8 <-> UTF-16 as used by the conversions above (exposed for tests).
std::u16string utf8ToUtf16(const char* utf8);
std::string utf16ToUtf8(const jchar* text, size_t length);

}  // namespace eng
