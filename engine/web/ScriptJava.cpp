/*
 * Implements the JNI function tables by hand over reference-counted C++ objects, passing static
 * calls on to JavaScript. Control starts at scriptJavaVM, whose GetEnv gives the one environment;
 * native code then looks up a class, a static method of it, and calls that method. A call turns
 * its arguments into JSON, runs the script, and decodes a text answer whose first letter tells its
 * kind. Lookups, registered natives and the pending exception share one State, so a failed call is
 * noticed only by asking for the exception afterwards. In the other direction, the script enters
 * through the exported bb_script_* functions.
 */
#include "engine/web/ScriptJava.h"

#include <emscripten.h>

#include <cstdarg>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

namespace eng::web {

namespace {

// What a jobject points at. Classes live as long as the page; strings, arrays and exceptions
// are counted references (local and global references alike).
struct ScriptObject {
    enum Kind { CLASS, STRING, ARRAY, THROWABLE } kind;
    std::string name;  // a class's name, or a throwable's message
    // Held as UTF-16 because JNI lengths and regions count UTF-16 units; it is converted to UTF-8
    // only on the way to the script.
    std::u16string text;
    // Each non-null element holds one reference of the array's own, given back when the array is
    // deleted.
    std::vector<ScriptObject*> items;
    // Starts at 1 for whoever receives the new object; classes carry the field too, but retain and
    // release leave it alone.
    int refs = 1;
};

// What a jmethodID points at. The script is handed these three texts again on each call, so an id
// needs no counterpart on the script side.
struct ScriptMethod {
    std::string className, name, signature;
};

// Classes and methods are held by pointer and are not removed here, so a jclass or jmethodID once
// handed out stays valid while the maps grow.
struct State {
    std::map<std::string, std::unique_ptr<ScriptObject>> classes;
    std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<ScriptMethod>> methods;
    std::map<std::pair<std::string, std::string>, JNINativeMethod> natives;  // (class, name)
    ScriptObject* pending = nullptr;                                         // the thrown exception, if any
    // The one instance method on offer. Its address serves as its id, so callObjectMethod
    // recognises it by comparing pointers.
    ScriptMethod toString{"java/lang/Throwable", "toString", "()Ljava/lang/String;"};
};
State& state() {
    static State s;
    return s;
}

// A handle is simply the object's address in another type, so converting costs nothing and null
// stays null.
ScriptObject* obj(jobject o) { return reinterpret_cast<ScriptObject*>(o); }
jobject ref(ScriptObject* o) { return reinterpret_cast<jobject>(o); }

// Returns its argument so that a reference can be taken and stored in one expression. Null and
// classes pass through uncounted.
ScriptObject* retain(ScriptObject* o) {
    if (o && o->kind != ScriptObject::CLASS) ++o->refs;
    return o;
}
// Gives back one reference. The last one also releases the elements of an array before deleting
// it; null and classes are ignored, so callers need no check of their own.
void release(ScriptObject* o) {
    if (!o || o->kind == ScriptObject::CLASS || --o->refs > 0) return;
    for (ScriptObject* item : o->items) release(item);
    delete o;
}

// Makes the message the pending exception, replacing an earlier one that was not cleared. The
// state owns the single reference; exceptionClear or the next raise gives it back.
void raise(const std::string& message) {
    State& s = state();
    release(s.pending);
    s.pending = new ScriptObject{ScriptObject::THROWABLE, message, {}, {}, 1};
}

// Creates the class object on first request. Later requests for the same name get the same
// address, so class handles can be compared as pointers.
ScriptObject* classNamed(const std::string& name) {
    auto& classes = state().classes;
    auto it = classes.find(name);
    if (it == classes.end())
        it = classes
                 .emplace(name,
                          std::make_unique<ScriptObject>(ScriptObject{ScriptObject::CLASS, name, {}, {}, 1}))
                 .first;
    return it->second.get();
}

// --- the script side -------------------------------------------------------------------------

// clang-format off
EM_JS(int, bb_js_has_class, (const char* name), {
    return Module.scriptJava && Module.scriptJava.hasClass(UTF8ToString(name)) ? 1 : 0;
});
// The signature takes part in the lookup, so the script can tell overloads apart. Without
// Module.scriptJava the answer is 0, and the caller reports the method as not found.
EM_JS(int, bb_js_has_method, (const char* cls, const char* name, const char* sig), {
    return Module.scriptJava && Module.scriptJava.hasMethod(UTF8ToString(cls), UTF8ToString(name), UTF8ToString(sig)) ? 1 : 0;
});
// The answer, in a buffer the caller frees: "v" (nothing), "n" and a number, "s" and a text, or
// "e" and the message of what the script threw.
EM_JS(char*, bb_js_call, (const char* cls, const char* name, const char* sig, const char* args), {
    var answer;
    try {
        // Parsing the arguments is inside the try as well, so malformed JSON comes back as an "e"
        // answer just like an exception from the method itself.
        var value = Module.scriptJava.call(UTF8ToString(cls), UTF8ToString(name), UTF8ToString(sig),
                                           JSON.parse(UTF8ToString(args)));
        // The return type follows the closing parenthesis: "(I)V" splits into "(I" and "V".
        var ret = UTF8ToString(sig).split(")")[1];
        // The declared type picks the form, not the value's own type. For a boolean method true
        // becomes "n1", and a missing number becomes "n0" because NaN falls back to 0.
        if (ret === "V") answer = "v";
        else if (ret === "Ljava/lang/String;") answer = "s" + (value === undefined || value === null ? "" : String(value));
        else answer = "n" + (Number(value) || 0);
    } catch (e) {
        answer = "e" + e;
    }
    var size = lengthBytesUTF8(answer) + 1;
    var buffer = _malloc(size);
    stringToUTF8(answer, buffer, size);
    return buffer;
});
// clang-format on

void appendJsonString(std::string& out, const std::string& utf8) {
    out += '"';
    // The bytes must be unsigned: as signed chars, those of multi-byte UTF-8 sequences would be
    // negative and land in the control character branch below.
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += char(c);
        }
    }
    out += '"';
}

std::string utf8Of(ScriptObject* s) {
    // Null and objects that are not strings read as the empty text.
    if (!s || s->kind != ScriptObject::STRING) return "";
    return utf16ToUtf8(reinterpret_cast<const jchar*>(s->text.data()), s->text.size());
}

// The arguments as a JSON array, read by the parameter types of `signature`.
std::string argumentsJson(const std::string& signature, const jvalue* args) {
    // For "(ILjava/lang/String;Z)V" with 7, "hi" and true, the loop builds [7,"hi",true].
    std::string json = "[";
    size_t at = signature.find('(') + 1;
    int index = 0;
    while (at < signature.size() && signature[at] != ')') {
        if (index) json += ',';
        // One jvalue belongs to each parameter, in order. With no parameters the loop does not run
        // and args is never read, so it may be null then.
        const jvalue& v = args[index++];
        char type = signature[at];
        // Elements are written as strings, so a null element becomes "" while a null array becomes
        // []. A null string parameter, in contrast, is written as null.
        if (type == '[') {
            json += '[';
            ScriptObject* array = obj(v.l);
            for (size_t i = 0; array && i < array->items.size(); ++i) {
                if (i) json += ',';
                appendJsonString(json, utf8Of(array->items[i]));
            }
            json += ']';
            at = signature.find(';', at) + 1;
        } else if (type == 'L') {
            if (v.l && obj(v.l)->kind == ScriptObject::STRING)
                appendJsonString(json, utf8Of(obj(v.l)));
            else
                json += "null";
            // Continues behind the semicolon that ends the class name; stepping by one character
            // would read the letters of the name as further parameters.
            at = signature.find(';', at) + 1;
        } else {
            switch (type) {
                case 'Z':
                    json += v.z ? "true" : "false";
                    break;
                case 'I':
                    json += std::to_string(v.i);
                    break;
                case 'J':
                    json += std::to_string(v.j);
                    break;
                case 'F':
                    // std::to_string writes six digits after the point, so 0.5 is sent as
                    // 0.500000.
                    json += std::to_string(v.f);
                    break;
                case 'D':
                    json += std::to_string(v.d);
                    break;
                // Types without a case still write a value, which keeps the later arguments at
                // their positions.
                default:
                    json += "null";
                    break;
            }
            ++at;
        }
    }
    return json + "]";
}

// Calls the script's method; the answer's text after its kind letter, or null when it threw.
std::unique_ptr<std::string> callScript(jmethodID id, const jvalue* args, char& kind) {
    auto* method = reinterpret_cast<ScriptMethod*>(id);
    std::string json = argumentsJson(method->signature, args);
    char* answer =
        bb_js_call(method->className.c_str(), method->name.c_str(), method->signature.c_str(), json.c_str());
    kind = answer[0];
    // The text is copied out first, because the buffer it points into is freed on the next line.
    auto text = std::make_unique<std::string>(answer[0] ? answer + 1 : "");
    std::free(answer);
    // The script's exception becomes the pending one. The call functions then return 0, false or
    // null, which can also be genuine results, so callers have to check for an exception to tell
    // them apart.
    if (kind == 'e') {
        raise(*text);
        return nullptr;
    }
    return text;
}

// --- the interface ---------------------------------------------------------------------------

jclass JNICALL findClass(JNIEnv*, const char* name) {
    if (!name) return nullptr;
    std::string n = name;
    // Strings and throwables are kinds of ScriptObject made here, so their classes are found
    // without asking the script.
    if (n == "java/lang/String" || n == "java/lang/Throwable" || bb_js_has_class(name))
        return static_cast<jclass>(ref(classNamed(n)));
    raise("java.lang.NoClassDefFoundError: " + n);
    return nullptr;
}

jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* sig) {
    ScriptObject* c = obj(cls);
    if (!c || !name || !sig || !bb_js_has_method(c->name.c_str(), name, sig)) {
        raise(std::string("java.lang.NoSuchMethodError: ") + (name ? name : "?"));
        return nullptr;
    }
    // One ScriptMethod exists per class, name and signature, so looking the same method up again
    // returns the same id.
    auto key = std::make_tuple(c->name, std::string(name), std::string(sig));
    auto& methods = state().methods;
    auto it = methods.find(key);
    if (it == methods.end())
        it = methods.emplace(key, std::make_unique<ScriptMethod>(ScriptMethod{c->name, name, sig})).first;
    return reinterpret_cast<jmethodID>(it->second.get());
}

jmethodID JNICALL getMethodID(JNIEnv*, jclass cls, const char* name, const char* sig) {
    // Only an exception's text is ever asked of an object.
    if (cls && obj(cls)->name == "java/lang/Throwable" && name && std::string(name) == "toString")
        return reinterpret_cast<jmethodID>(&state().toString);
    raise(std::string("java.lang.NoSuchMethodError: ") + (name ? name : "?"));
    return nullptr;
}

jclass JNICALL getObjectClass(JNIEnv*, jobject o) {
    if (!o) return nullptr;
    // Only strings and throwables have a class to report; for an array or a class object the
    // result is null, with no exception raised.
    switch (obj(o)->kind) {
        case ScriptObject::STRING:
            return static_cast<jclass>(ref(classNamed("java/lang/String")));
        case ScriptObject::THROWABLE:
            return static_cast<jclass>(ref(classNamed("java/lang/Throwable")));
        default:
            return nullptr;
    }
}

// The new string carries one reference, which passes to the caller, who gives it back with
// DeleteLocalRef or DeleteGlobalRef.
jstring newString(const std::u16string& text) {
    return static_cast<jstring>(ref(new ScriptObject{ScriptObject::STRING, {}, text, {}, 1}));
}

jobject JNICALL callObjectMethod(JNIEnv*, jobject o, jmethodID m, ...) {
    if (o && obj(o)->kind == ScriptObject::THROWABLE && m == reinterpret_cast<jmethodID>(&state().toString))
        return newString(utf8ToUtf16(obj(o)->name.c_str()));
    return nullptr;
}

void JNICALL callStaticVoidMethodA(JNIEnv*, jclass, jmethodID m, const jvalue* args) {
    char kind;
    callScript(m, args, kind);
}
jint JNICALL callStaticIntMethodA(JNIEnv*, jclass, jmethodID m, const jvalue* args) {
    char kind;
    auto text = callScript(m, args, kind);
    return text ? jint(std::strtol(text->c_str(), nullptr, 10)) : 0;
}
// Booleans travel as numbers: true arrives as "n1", is read as 1 and becomes JNI_TRUE. After an
// exception the 0 gives JNI_FALSE.
jboolean JNICALL callStaticBooleanMethodA(JNIEnv* env, jclass c, jmethodID m, const jvalue* args) {
    return callStaticIntMethodA(env, c, m, args) != 0 ? JNI_TRUE : JNI_FALSE;
}
jlong JNICALL callStaticLongMethodA(JNIEnv*, jclass, jmethodID m, const jvalue* args) {
    char kind;
    // Read with strtoll below, since long may have only 32 bits here while a jlong has 64.
    auto text = callScript(m, args, kind);
    return text ? jlong(std::strtoll(text->c_str(), nullptr, 10)) : 0;
}
jobject JNICALL callStaticObjectMethodA(JNIEnv*, jclass, jmethodID m, const jvalue* args) {
    char kind;
    // A null or undefined result of a String method arrives as empty text and so becomes an empty
    // string; null is returned only when the script threw.
    auto text = callScript(m, args, kind);
    return text ? newString(utf8ToUtf16(text->c_str())) : nullptr;
}

jstring JNICALL newStringUtf16(JNIEnv*, const jchar* units, jsize length) {
    return newString(
        std::u16string(reinterpret_cast<const char16_t*>(units), size_t(length > 0 ? length : 0)));
}
jsize JNICALL getStringLength(JNIEnv*, jstring s) {
    return s && obj(s)->kind == ScriptObject::STRING ? jsize(obj(s)->text.size()) : 0;
}
void JNICALL getStringRegion(JNIEnv*, jstring s, jsize start, jsize length, jchar* out) {
    ScriptObject* o = obj(s);
    // Both values are known to be non-negative before the casts, and their sum is at most
    // 4294967294, so it cannot wrap even where size_t has 32 bits.
    if (!o || start < 0 || length < 0 || size_t(start) + size_t(length) > o->text.size()) {
        raise("java.lang.StringIndexOutOfBoundsException");
        return;
    }
    for (jsize i = 0; i < length; ++i) out[i] = jchar(o->text[size_t(start + i)]);
}

jobjectArray JNICALL newObjectArray(JNIEnv*, jsize length, jclass, jobject initial) {
    auto* array = new ScriptObject{ScriptObject::ARRAY, {}, {}, {}, 1};
    // Each slot takes its own reference: an initial object with count 1 ends at 4 after filling
    // three slots.
    for (jsize i = 0; i < length; ++i) array->items.push_back(retain(obj(initial)));
    return static_cast<jobjectArray>(ref(array));
}
void JNICALL setObjectArrayElement(JNIEnv*, jobjectArray a, jsize i, jobject value) {
    ScriptObject* array = obj(a);
    if (!array || i < 0 || size_t(i) >= array->items.size()) {
        raise("java.lang.ArrayIndexOutOfBoundsException");
        return;
    }
    release(array->items[size_t(i)]);
    array->items[size_t(i)] = retain(obj(value));
}
jobject JNICALL getObjectArrayElement(JNIEnv*, jobjectArray a, jsize i) {
    ScriptObject* array = obj(a);
    if (!array || i < 0 || size_t(i) >= array->items.size()) return nullptr;
    // The caller gets a reference of its own, so the element outlives a later replacement in the
    // array and has to be released separately.
    return ref(retain(array->items[size_t(i)]));
}
jsize JNICALL getArrayLength(JNIEnv*, jarray a) { return a ? jsize(obj(a)->items.size()) : 0; }

// Local and global references are counted alike, so the table uses this pair for both. Each newRef
// needs one deleteRef.
jobject JNICALL newRef(JNIEnv*, jobject o) { return ref(retain(obj(o))); }
void JNICALL deleteRef(JNIEnv*, jobject o) { release(obj(o)); }

jboolean JNICALL exceptionCheck(JNIEnv*) { return state().pending ? JNI_TRUE : JNI_FALSE; }
jthrowable JNICALL exceptionOccurred(JNIEnv*) {
    // The extra reference keeps the exception alive after ExceptionClear, so its text can still be
    // asked for; the caller has to release it.
    return static_cast<jthrowable>(ref(retain(state().pending)));
}
void JNICALL exceptionClear(JNIEnv*) {
    release(state().pending);
    state().pending = nullptr;
}

jint JNICALL registerNatives(JNIEnv*, jclass cls, const JNINativeMethod* methods, jint count) {
    // Registering the same class and name again replaces the earlier entry, as the signature is
    // not part of the key. The entry keeps pointers to the caller's texts, and the signature is
    // read at each later call, so it must stay valid.
    for (jint i = 0; i < count; ++i) state().natives[{obj(cls)->name, methods[i].name}] = methods[i];
    return JNI_OK;
}

JNIEnv* env() {
    static JNINativeInterface_ table = [] {
        // Value-initialised, so each function not assigned below stays a null pointer. Native code
        // that needs a further JNI function needs an entry here first.
        JNINativeInterface_ t{};
        t.FindClass = findClass;
        t.GetStaticMethodID = getStaticMethodID;
        t.GetMethodID = getMethodID;
        t.GetObjectClass = getObjectClass;
        t.CallObjectMethod = callObjectMethod;
        t.CallStaticVoidMethodA = callStaticVoidMethodA;
        t.CallStaticIntMethodA = callStaticIntMethodA;
        t.CallStaticBooleanMethodA = callStaticBooleanMethodA;
        t.CallStaticLongMethodA = callStaticLongMethodA;
        t.CallStaticObjectMethodA = callStaticObjectMethodA;
        t.NewString = newStringUtf16;
        t.GetStringLength = getStringLength;
        t.GetStringRegion = getStringRegion;
        t.NewObjectArray = newObjectArray;
        t.SetObjectArrayElement = setObjectArrayElement;
        t.GetObjectArrayElement = getObjectArrayElement;
        t.GetArrayLength = getArrayLength;
        t.NewGlobalRef = newRef;
        t.NewLocalRef = newRef;
        t.DeleteGlobalRef = deleteRef;
        t.DeleteLocalRef = deleteRef;
        t.ExceptionCheck = exceptionCheck;
        t.ExceptionOccurred = exceptionOccurred;
        t.ExceptionClear = exceptionClear;
        t.RegisterNatives = registerNatives;
        return t;
    }();
    // Static like the table it points to, so the address can be kept by callers and is the same on
    // each request.
    static JNIEnv e{&table};
    return &e;
}

jint JNICALL getEnv(JavaVM*, void** out, jint) {
    *out = env();
    // The requested version is not examined; this and attachCurrentThread both hand out the same
    // environment and always succeed.
    return JNI_OK;
}
jint JNICALL attachCurrentThread(JavaVM*, void** out, void*) {
    *out = env();
    return JNI_OK;
}

}  // namespace

JavaVM* scriptJavaVM() {
    static JNIInvokeInterface_ invoke = [] {
        // Only these two entries are filled; the rest of the invocation table stays null.
        JNIInvokeInterface_ t{};
        t.GetEnv = getEnv;
        t.AttachCurrentThread = attachCurrentThread;
        return t;
    }();
    static JavaVM vm{&invoke};
    return &vm;
}

}  // namespace eng::web

// --- called by the script part ------------------------------------------------------------------

extern "C" {

// The environment the script passes to a bridge native it calls.
EMSCRIPTEN_KEEPALIVE JNIEnv* bb_script_env() { return eng::web::env(); }

// A new string for a native's argument; the script releases it after the call.
EMSCRIPTEN_KEEPALIVE jstring bb_script_string(const char* utf8) {
    return eng::web::newString(eng::utf8ToUtf16(utf8));
}
EMSCRIPTEN_KEEPALIVE void bb_script_release(jobject o) { eng::web::release(eng::web::obj(o)); }

// Calls a native registered with RegisterNatives that takes no argument or one string (null
// when it takes none). False when no such native is registered.
EMSCRIPTEN_KEEPALIVE int bb_script_call_registered(const char* className, const char* name, jstring text) {
    auto& natives = eng::web::state().natives;
    auto it = natives.find({className, name});
    if (it == natives.end()) return 0;
    // The signature text decides which function type the pointer is cast to. WebAssembly checks
    // the type at an indirect call, so a mismatch would trap. Both forms receive a null class, and
    // any other signature returns 0 without calling.
    const std::string signature = it->second.signature;
    if (signature == "()V")
        reinterpret_cast<void(JNICALL*)(JNIEnv*, jclass)>(it->second.fnPtr)(eng::web::env(), nullptr);
    else if (signature == "(Ljava/lang/String;)V")
        reinterpret_cast<void(JNICALL*)(JNIEnv*, jclass, jstring)>(it->second.fnPtr)(eng::web::env(), nullptr,
                                                                                     text);
    else
        return 0;
    return 1;
}

}  // extern "C"
