#include "engine/platform/JniHelper.h"

#include <dlfcn.h>
#include <locale.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/platform/MainThread.h"

// The program's JNI_OnLoad: the game's bridge defines it. A program without the bridge has none,
// and its VM starts with no natives of the game.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) __attribute__((weak));

namespace eng {

namespace {

std::atomic<JavaVM*> s_vm{nullptr};  // not owned: a VM lives until the process ends

// Classes and static methods found so far, for the VM in s_vm. Classes are global references (the
// VM never unloads them); what was not found is not kept. The lock guards the maps only: finding
// a class or a method runs Java code (class loading and initialisation), which may call back
// into the game, so the lookups themselves are made without it.
struct Lookups {
    std::mutex mutex;
    std::map<std::string, jclass> classes;
    std::map<std::tuple<std::string, std::string, std::string>, jmethodID> methods;
    jobject classLoader = nullptr;  // global reference, never released
    jmethodID loadClass = nullptr;
};
Lookups& lookups() {
    static Lookups kept;
    return kept;
}

// A thread that getEnv attached leaves the VM when it ends: a thread that ends attached keeps its
// Java thread object, and the VM waits for it at exit.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// A start of the VM in the background and the work that waits for it.
struct Startup {
    std::mutex mutex;
    bool starting = false;
    std::deque<std::function<void()>> waiting;
    std::string error;  // why the VM did not start
    std::thread starter;
    // A process that ends while the VM starts (without the host's shutdown) ends the starter too.
    ~Startup() {
        if (starter.joinable()) starter.detach();
    }
};
Startup& startup() {
    static Startup s;
    return s;
}

// Ends a background start on the main thread: reports a failure, then runs the work that waited
// for the VM, in order, until none is left (work may add more). The lock is not held while the work
// runs.
void endStart() {
    Startup& s = startup();
    std::string error;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.starting) return;
        error.swap(s.error);
    }
    if (!error.empty())
        logWarning("desktop: the Java part is off (%s); its services use their defaults", error.c_str());
    for (;;) {
        std::deque<std::function<void()>> work;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.waiting.empty()) {
                s.starting = false;
                return;
            }
            work.swap(s.waiting);
        }
        for (auto& w : work) w();
    }
}

constexpr char16_t kReplacement = 0xFFFD;

// "a/b/C" -> "a.b.C", the form ClassLoader.loadClass takes.
std::string binaryName(const char* className) {
    std::string name = className;
    for (char& c : name)
        if (c == '/') c = '.';
    return name;
}

// A local reference to the class, found the way the calling thread may find it; null (the
// exception cleared) when there is none.
jclass findClass(JNIEnv* env, const char* className) {
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        Lookups& kept = lookups();
        std::lock_guard<std::mutex> lock(kept.mutex);
        loader = kept.classLoader;
        loadClass = kept.loadClass;
    }
    jclass cls = nullptr;
    if (loader && loadClass) {
        jstring name = JniHelper::newStringUTF(env, binaryName(className).c_str());
        if (name) {
            cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
            env->DeleteLocalRef(name);
        }
    } else {
        cls = env->FindClass(className);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        if (cls) env->DeleteLocalRef(cls);
        return nullptr;
    }
    return cls;
}

// The kept global reference to the class, found and kept on first use; null when there is none.
jclass keptClass(JNIEnv* env, const char* className) {
    Lookups& kept = lookups();
    {
        std::lock_guard<std::mutex> lock(kept.mutex);
        auto it = kept.classes.find(className);
        if (it != kept.classes.end()) return it->second;
    }
    jclass local = findClass(env, className);
    if (!local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    std::lock_guard<std::mutex> lock(kept.mutex);
    auto [it, added] = kept.classes.emplace(className, global);
    if (!added) env->DeleteGlobalRef(global);  // another thread kept it meanwhile
    return it->second;
}

}  // namespace

// Decodes one sequence a turn: the lead byte gives the first payload bits, the number of
// continuation bytes and the smallest code point that length may encode. E2 82 AC starts as 0x2,
// becomes 0x82 and then 0x20AC, which is one UTF-16 unit.
std::u16string utf8ToUtf16(const char* utf8) {
    std::u16string out;
    if (!utf8) return out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        unsigned char c = *s;
        uint32_t cp = 0;
        int extra = 0;
        uint32_t min = 0;
        if (c < 0x80) {
            out.push_back(char16_t(c));
            ++s;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3, min = 0x10000;
        } else {
            out.push_back(kReplacement);  // a stray continuation byte or an invalid lead byte
            ++s;
            continue;
        }
        int i = 1;
        for (; i <= extra; ++i) {
            if ((s[i] & 0xC0) != 0x80) break;  // also stops at the terminating NUL
            cp = (cp << 6) | (s[i] & 0x3F);
        }
        // Refuses a sequence that broke off early, an overlong form (C0 80 gives 0, below its
        // minimum of 0x80), a value past the end of Unicode, and surrogates, which UTF-8 may not
        // encode.
        if (i <= extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // `i` is at least 1, so the loop moves on, and the byte that broke the sequence is
            // decoded afresh: E2 41 gives U+FFFD and then 'A'.
            s += i;  // skip the broken sequence as far as it went
            continue;
        }
        s += extra + 1;
        if (cp >= 0x10000) {
            // For U+1F600 this leaves 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower
            // ten, 0x200, give 0xDE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

// `length` counts UTF-16 units, not characters, and a zero unit does not end the text but is
// copied as a zero byte.
std::string utf16ToUtf8(const jchar* text, size_t length) {
    std::string out;
    out.reserve(length);
    auto put = [&out](uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    };
    for (size_t i = 0; i < length; ++i) {
        uint32_t u = text[i];
        // A high surrogate makes a pair only when a low one follows within `length`: D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra ++i steps over the low half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            put(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            put(kReplacement);  // a lone surrogate
        } else {
            put(u);
        }
    }
    return out;
}

void JniHelper::setJavaVM(JavaVM* vm) {
    if (vm != s_vm.load()) {
        // What was found belongs to the VM before.
        Lookups& kept = lookups();
        std::lock_guard<std::mutex> lock(kept.mutex);
        kept.classes.clear();
        kept.methods.clear();
        kept.classLoader = nullptr;
        kept.loadClass = nullptr;
    }
    s_vm = vm;
}
JavaVM* JniHelper::getJavaVM() { return s_vm; }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = s_vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (got == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
        t_attached.vm = vm;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return env;
}

jclass JniHelper::cacheClass(JNIEnv* env, const char* className) {
    if (!env || !className) return nullptr;
    return keptClass(env, className);
}

bool JniHelper::setClassLoader(JNIEnv* env, jobject loader) {
    if (!env || !loader) return false;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    if (!loadClass) {
        env->ExceptionClear();
        return false;
    }
    Lookups& kept = lookups();
    {
        std::lock_guard<std::mutex> lock(kept.mutex);
        if (kept.classLoader) return true;  // the first one stays
    }
    jobject global = env->NewGlobalRef(loader);
    if (!global) return false;
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.classLoader) {
        env->DeleteGlobalRef(global);
    } else {
        kept.classLoader = global;
        kept.loadClass = loadClass;
    }
    return true;
}

bool JniHelper::hasClassLoader() {
    Lookups& kept = lookups();
    std::lock_guard<std::mutex> lock(kept.mutex);
    return kept.classLoader != nullptr;
}

bool JniHelper::registerNatives(JNIEnv* env, jclass cls, const char* className,
                                const JNINativeMethod* methods, int count) {
    if (!env || !cls) return false;
    if (env->RegisterNatives(cls, methods, count) == JNI_OK) return true;
    clearException(env, "registering natives");
    logError("java: the natives of %s do not match its Java methods", className);
    return false;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    info = JniMethodInfo();
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = keptClass(env, className);
    if (!cls) return false;
    Lookups& kept = lookups();
    auto key = std::make_tuple(std::string(className), std::string(methodName), std::string(signature));
    jmethodID id = nullptr;
    {
        std::lock_guard<std::mutex> lock(kept.mutex);
        auto method = kept.methods.find(key);
        if (method != kept.methods.end()) id = method->second;
    }
    if (!id) {
        id = env->GetStaticMethodID(cls, methodName, signature);
        if (!id) {
            env->ExceptionClear();
            return false;
        }
        std::lock_guard<std::mutex> lock(kept.mutex);
        kept.methods.emplace(std::move(key), id);
    }
    info.env = env;
    info.classID = static_cast<jclass>(env->NewLocalRef(cls));
    info.methodID = id;
    return info.classID != nullptr;
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    jsize length = env->GetStringLength(text);
    if (length <= 0) return "";
    std::u16string units(size_t(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env, "reading a Java string")) return "";
    return utf16ToUtf8(reinterpret_cast<const jchar*>(units.data()), units.size());
}

jstring JniHelper::newStringUTF(JNIEnv* env, const char* utf8) {
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
    // NewString reports failure by null and a pending exception; the exception is dealt with here,
    // so the caller has only the null to check.
    if (!s) clearException(env, "making a Java string");
    return s;
}

bool JniHelper::clearException(JNIEnv* env, const char* where) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the calls below, which may not be made while an exception is pending;
    // `thrown` still holds the object.
    env->ExceptionClear();
    std::string what = "?";
    if (thrown) {
        jclass cls = env->GetObjectClass(thrown);
        jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
        jstring text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        // toString() may itself throw; without this the new exception would still be pending on
        // return. The text is then null and logged as empty.
        env->ExceptionClear();
        what = jstring2string(env, text);
        if (text) env->DeleteLocalRef(text);
        if (cls) env->DeleteLocalRef(cls);
        env->DeleteLocalRef(thrown);
    }
    logWarning("java: %s threw %s", where, what.c_str());
    return true;
}

// JAVA_HOME's folders come first when it is set and not empty, then the fixed ones, and the first
// regular file wins. The error_code form makes an unreadable path count as not found instead of
// throwing.
std::string JniHelper::findLibJvm() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> candidates;
    if (const char* home = std::getenv("JAVA_HOME"); home && home[0]) {
        candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
        candidates.push_back(std::string(home) + "/jre/lib/amd64/server/libjvm.so");
    }
    candidates.push_back("/usr/lib/jvm/java-17-openjdk-amd64/lib/server/libjvm.so");
    candidates.push_back("/usr/lib/jvm/default-java/lib/server/libjvm.so");
    for (const std::string& path : candidates)
        if (fs::is_regular_file(path, ec)) return path;
    return "";
}

namespace {

// How the desktop sizes its VM. The Java part only relays services: a few small objects a match,
// a handful of classes, little code. The heap is kept small so that the memory it touches stays
// small (a large young generation is walked through in full before the first collection, and every
// page of it stays resident after); collections of a heap this small take well under a
// millisecond. Code is compiled by the quick compiler only, into a small cache.
const std::vector<std::string>& desktopVmOptions() {
    static const std::vector<std::string> options = {
        // The game owns the process's signals (Ctrl-C ends it).
        "-Xrs",
        "-XX:+UseSerialGC",
        "-Xms8m",
        "-Xmx24m",
        "-Xmn2m",
        "-XX:MaxMetaspaceSize=32m",
        "-XX:TieredStopAtLevel=1",
        "-XX:CICompilerCount=1",
        "-XX:ReservedCodeCacheSize=16m",
        "-Xss512k",
        // No shared performance file in /tmp, and no thread sampling it.
        "-XX:-UsePerfData",
    };
    return options;
}

}  // namespace

bool JniHelper::startJavaVM(const std::string& classPath, const std::vector<std::string>& options,
                            std::string& error) {
    if (s_vm) return true;
    static bool s_failed = false;  // a process that failed once cannot make a VM any more
    if (s_failed) {
        error = "the Java VM failed to start earlier";
        return false;
    }
    const std::string lib = findLibJvm();
    if (lib.empty()) {
        error = "no libjvm.so (set JAVA_HOME, or install openjdk-17-jdk-headless)";
        return false;
    }
    void* handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load ") + lib + ": " + (why ? why : "?");
        return false;
    }
    using CreateVm = jint(JNICALL*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<CreateVm>(dlsym(handle, "JNI_CreateJavaVM"));
    if (!create) {
        error = lib + " has no JNI_CreateJavaVM";
        return false;
    }
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath};
    texts.insert(texts.end(), desktopVmOptions().begin(), desktopVmOptions().end());
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = texts[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args;
    args.version = kJniVersion;
    args.nOptions = jint(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // The VM sets the process's locale from the environment; the program keeps its own (SDL, for
    // one, names the window differently under another locale).
    const char* locale = std::setlocale(LC_ALL, nullptr);
    const std::string savedLocale = locale ? locale : "C";
    jint made = create(&vm, reinterpret_cast<void**>(&env), &args);
    std::setlocale(LC_ALL, savedLocale.c_str());
    if (made != JNI_OK || !vm) {
        s_failed = true;
        error = "JNI_CreateJavaVM failed (" + std::to_string(made) + ")";
        return false;
    }
    // The thread that made the VM is attached to it; it leaves when it ends, as getEnv's do.
    t_attached.vm = vm;
    // The VM goes to the program's JNI_OnLoad as a phone's runtime gives it to the game's library.
    if (!JNI_OnLoad) {
        setJavaVM(vm);
        return true;
    }
    jint version = JNI_OnLoad(vm, nullptr);
    if (version < JNI_VERSION_1_1) {
        // Natives that do not match their Java methods: the Java part would fail at its first
        // report. The VM cannot be taken down again; it is only no longer used.
        s_failed = true;
        setJavaVM(nullptr);
        error = "the game's natives do not match the Java part (see the log)";
        return false;
    }
    return true;
}

void JniHelper::startJavaVMInBackground(const std::string& classPath, std::vector<std::string> options) {
    Startup& s = startup();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s_vm || s.starter.joinable()) return;
        s.starting = true;
    }
    // The VM changes the process's locale while it starts (and puts it back); the main thread
    // goes on meanwhile, with a copy of the locale it has now.
    if (locale_t own = duplocale(LC_GLOBAL_LOCALE)) uselocale(own);
    s.starter = std::thread([classPath, options = std::move(options)] {
        std::string error;
        if (!startJavaVM(classPath, options, error)) {
            Startup& s = startup();
            std::lock_guard<std::mutex> lock(s.mutex);
            s.error = error;
        }
        postToMainThread(endStart);
    });
}

void JniHelper::holdCallsForJavaVM() {
    Startup& s = startup();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s_vm) s.starting = true;
}

void JniHelper::finishStart() {
    Startup& s = startup();
    if (s.starter.joinable()) s.starter.join();
    endStart();
}

bool JniHelper::deferUntilReady(std::function<void()> work) {
    Startup& s = startup();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.starting) return false;
    s.waiting.push_back(std::move(work));
    return true;
}

bool JniHelper::isStarting() {
    Startup& s = startup();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.starting;
}

}  // namespace eng
