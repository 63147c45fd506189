#pragma once
// The JNI helper: the one place that knows the Java VM. It keeps the VM (given by the game's
// JNI_OnLoad on a phone, made here on the desktop), gives each thread its environment, keeps the
// app's classes as global references, looks up static Java methods and converts texts both ways.
//
// It asks for JNI 1.6, the newest version a phone's runtime knows. Threads: a thread that getEnv
// attaches is detached when it ends. Classes are found once, in JNI_OnLoad (whose thread knows
// the app's classes) or later through the app's class loader when one was given: a thread that
// the runtime did not start sees only the system's classes through FindClass. No lock of ours is
// held while Java code runs.
//
// Texts are UTF-8 on our side and UTF-16 on Java's; the conversion is done here rather than with
// JNI's "modified UTF-8" calls, so characters outside the Basic Multilingual Plane and bad bytes
// pass safely (bad bytes become U+FFFD). A null Java string reads as an empty text.
#include <jni.h>

#include <functional>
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
    static constexpr jint kJniVersion = JNI_VERSION_1_6;

    // Keeps the VM (JNI_OnLoad and the desktop's own start both come through here).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when it is not yet (and detaching it
    // when the thread ends); null without a VM.
    static JNIEnv* getEnv();

    // Finds the class `className` ("a/b/C") with the calling thread's loader and keeps it for every
    // thread. Null (the exception cleared) when there is no such class. For JNI_OnLoad.
    static jclass cacheClass(JNIEnv* env, const char* className);
    // Keeps the app's class loader: classes not cached at load time are found through it.
    // False when it has no loadClass method.
    static bool setClassLoader(JNIEnv* env, jobject loader);
    static bool hasClassLoader();
    // Registers `methods` as the natives of the cached class. False (logged as an error) when the
    // VM refuses them: a Java method whose name or signature no longer matches.
    static bool registerNatives(JNIEnv* env, jclass cls, const char* className,
                                const JNINativeMethod* methods, int count);

    // Finds the static method `methodName` with `signature` of the class `className`.
    // False (with the Java exception cleared) when there is no VM, class or method.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // Java string to UTF-8 text; "" for null.
    static std::string jstring2string(JNIEnv* env, jstring text);
    // UTF-8 text to a new local Java string; a null text gives "". Null only if Java is out of memory.
    static jstring newStringUTF(JNIEnv* env, const char* utf8);
    // True (and the exception logged and cleared) when a Java exception is pending.
    static bool clearException(JNIEnv* env, const char* where);

    // --- calls while the VM starts ---------------------------------------------------------------
    // While a VM is being started in the background, work that needs it waits: `work` is kept and
    // runs on the main thread, in the order given, as soon as the VM is up (or could not start).
    // Returns false (and keeps nothing) when no VM is starting: the caller goes on at once.
    static bool deferUntilReady(std::function<void()> work);
    // True from the start of a background start until the work that waited for it has run.
    static bool isStarting();

    // --- the desktop JVM ---------------------------------------------------------------------
    // libjvm.so under $JAVA_HOME, else in the Debian JDK's usual place; "" when none exists.
    static std::string findLibJvm();
    // Loads libjvm, creates the VM with `classPath` and further options ("-Dname=value") and hands
    // it to the program's JNI_OnLoad, as a phone's runtime hands it to the game's library. A
    // process can hold one VM: a second call keeps the first VM and returns true. False with
    // `error` set when it fails (then no VM is kept).
    static bool startJavaVM(const std::string& classPath, const std::vector<std::string>& options,
                            std::string& error);
    // The same on a thread of its own, so that the program does not wait for the VM; calls made
    // meanwhile wait (deferUntilReady). A failure is logged as a warning.
    static void startJavaVMInBackground(const std::string& classPath, std::vector<std::string> options);
    // Calls made from now on wait for the VM that startJavaVMInBackground is about to start.
    static void holdCallsForJavaVM();
    // Waits for a background start and runs the work that waited for it (at the end of a run that
    // ended before the VM was up, so that none of its calls is lost). Main thread only.
    static void finishStart();
};

// UTF-8 <-> UTF-16 as used by the conversions above (exposed for tests).
std::u16string utf8ToUtf16(const char* utf8);
std::string utf16ToUtf8(const jchar* text, size_t length);

}  // namespace eng
