/*
 * Connects the C++ code to a Java VM: it holds the one VM pointer, gives each thread its JNI
 * environment, finds and keeps classes and static method IDs, converts texts and reports Java
 * exceptions. The VM comes from setJavaVM or startJavaVM; until one of them has set it, getEnv
 * returns null and lookups fail. The text and exception helpers work on the environment passed to
 * them, the other JNI calls on the one getEnv gives. Tasks from Java enter through nativePost,
 * which hands them to the main thread's queue.
 */
#include "engine/platform/JniHelper.h"

#include <dlfcn.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/platform/MainThread.h"

namespace eng {

namespace {

JavaVM* s_vm = nullptr;  // not owned: a VM lives until the process ends

// Classes and static methods found so far, for the VM in s_vm: finding a class by name went through
// the class loader on every call (tens of microseconds, several calls a frame on some screens).
// Classes are kept as global references; the VM never unloads them. What was not found is not kept.
struct Lookups {
    // Guards both maps. getStaticMethodInfo holds it for the whole lookup, so two threads cannot
    // both make a global reference for the same class.
    std::mutex mutex;
    std::map<std::string, jclass> classes;
    // Keyed by class, method name and signature, since overloads share a name. An ID is valid only
    // while its class stays loaded, which the global reference in `classes` ensures.
    std::map<std::tuple<std::string, std::string, std::string>, jmethodID> methods;
};
Lookups& lookups() {
    static Lookups kept;
    return kept;
}
// Asked for when the VM is created and again in GetEnv; a VM that does not support it makes GetEnv
// fail, and getEnv then returns null.
constexpr jint kJniVersion = JNI_VERSION_1_8;
constexpr char16_t kReplacement = 0xFFFD;
constexpr const char* kMainThreadClass = "org/bootbrawl/desktop/MainThread";

// The Java part's Runnable, run on the main thread (MainThread.post on the Java side).
void JNICALL nativePost(JNIEnv* env, jclass, jobject runnable) {
    if (!runnable) return;
    // The local reference `runnable` ends when this native call returns and is valid on this
    // thread only, so a global one carries the task to the main thread.
    jobject task = env->NewGlobalRef(runnable);
    if (!task) return;
    postToMainThread([task] {
        JNIEnv* e = JniHelper::getEnv();
        if (!e) return;
        jclass cls = e->GetObjectClass(task);
        jmethodID run = cls ? e->GetMethodID(cls, "run", "()V") : nullptr;
        if (run) e->CallVoidMethod(task, run);
        // An exception thrown by run() must not stay pending, or the main thread's next JNI calls
        // would not be allowed.
        JniHelper::clearException(e, "a task of the Java part");
        if (cls) e->DeleteLocalRef(cls);
        e->DeleteGlobalRef(task);
    });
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

// Setting the same VM again keeps what was found; another VM, or null, empties the maps before the
// pointer changes.
void JniHelper::setJavaVM(JavaVM* vm) {
    if (vm != s_vm) {
        // What was found belongs to the VM before.
        std::lock_guard<std::mutex> lock(lookups().mutex);
        lookups().classes.clear();
        lookups().methods.clear();
    }
    s_vm = vm;
}
JavaVM* JniHelper::getJavaVM() { return s_vm; }

// An environment belongs to its thread and must not be handed to another, so it is asked for on
// each call instead of being stored.
JNIEnv* JniHelper::getEnv() {
    if (!s_vm) return nullptr;
    JNIEnv* env = nullptr;
    jint got = s_vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (got == JNI_EDETACHED) {
        if (s_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return env;
}

// Resets `info` first, so a failed lookup leaves null members. A class or method that was not
// found is searched for again on the next call.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    info = JniMethodInfo();
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    Lookups& kept = lookups();
    std::lock_guard<std::mutex> lock(kept.mutex);
    auto cls = kept.classes.find(className);
    if (cls == kept.classes.end()) {
        jclass local = env->FindClass(className);
        if (!local) {
            // A failed FindClass leaves a Java exception pending, which would get in the way of
            // the caller's next JNI call.
            env->ExceptionClear();
            return false;
        }
        // Only a global reference may be kept across native calls and threads; the local one has
        // done its work after this.
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        if (!global) return false;
        cls = kept.classes.emplace(className, global).first;
    }
    auto key = std::make_tuple(std::string(className), std::string(methodName), std::string(signature));
    auto method = kept.methods.find(key);
    if (method == kept.methods.end()) {
        jmethodID id = env->GetStaticMethodID(cls->second, methodName, signature);
        if (!id) {
            env->ExceptionClear();
            return false;
        }
        method = kept.methods.emplace(std::move(key), id).first;
    }
    info.env = env;
    // A new local reference, not the kept global one, so that the caller's delete leaves the map's
    // entry valid.
    info.classID = static_cast<jclass>(env->NewLocalRef(cls->second));
    info.methodID = method->second;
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

// A missing or unloadable library may be tried again later; only a failed JNI_CreateJavaVM sets
// s_failed and rules out further tries.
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
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath,
                                      // The game owns the process's signals (Ctrl-C ends it).
                                      "-Xrs",
                                      // A small, quick VM: the Java part only relays services.
                                      "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1", "-Xss1m", "-Xmx96m"};
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // Points into `texts`, which must not be changed or destroyed before create() returns.
        vmOptions[i].optionString = texts[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args;
    args.version = kJniVersion;
    args.nOptions = jint(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes its creation fail instead of being passed over.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // The VM sets the process's locale from the environment; the program keeps its own (SDL, for
    // one, names the window differently under another locale).
    const char* locale = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call, such as the VM's own, may overwrite the returned
    // string.
    const std::string savedLocale = locale ? locale : "C";
    jint made = create(&vm, reinterpret_cast<void**>(&env), &args);
    std::setlocale(LC_ALL, savedLocale.c_str());
    if (made != JNI_OK || !vm) {
        s_failed = true;
        error = "JNI_CreateJavaVM failed (" + std::to_string(made) + ")";
        return false;
    }
    // Set before registerNatives, which reaches the VM through getEnv. If the class path lacks the
    // class, that is logged and the VM still counts as started.
    s_vm = vm;
    static const JNINativeMethod kMainThread[] = {
        {const_cast<char*>("nativePost"), const_cast<char*>("(Ljava/lang/Runnable;)V"),
         reinterpret_cast<void*>(&nativePost)},
    };
    registerNatives(kMainThreadClass, kMainThread, 1);
    return true;
}

bool JniHelper::registerNatives(const char* className, const JNINativeMethod* methods, int count) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        log("java: no class %s; its natives are not registered", className);
        return false;
    }
    // Fails with a pending NoSuchMethodError when a name or signature matches no native method of
    // the class.
    bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    if (!ok) clearException(env, "registering natives");
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace eng
