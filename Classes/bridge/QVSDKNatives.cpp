// The incoming half of the bridge: the callback slots, their registration functions, the native
// methods the Java part calls, and JNI_OnLoad. A native called on the main thread whose slot is
// empty returns at once; otherwise its texts are converted into strings it owns for the length of
// the call. A native called on any other thread (a phone's services report on threads of their
// own) queues the event with copies of its texts; the main thread fires the slot at the start of
// the next frame, in the order the events came.
#include "bridge/QVSDKNatives.h"

#include <map>
#include <string>
#include <vector>

#include "bridge/QVSDKBridge.h"
#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MainThread.h"

using eng::JniHelper;

namespace {

// --- slots (empty until registered; written only by their registration functions) ------------
BridgeCallBack g_ShowBanner, g_ShowAd, g_HideAd, g_ClickAd, g_FailedBanner, g_ClickBanner;
// Globals without an initializer are zeroed before any code runs, so an unregistered slot is null
// and tests false even if a native arrives very early.
BridgeCallBack g_FetchSuccessAd, g_FetchFailedAd, g_LocalVideoClose;
BridgeCallBack g_FacebookLoginSuccess, g_FacebookLoginFailed;
BridgeCallBack g_FacebookReqPublishPermissionSuccess, g_FacebookReqPublishPermissionFailed;
BridgeCallBack g_FacebookGetFriendsImageFailed, g_FacebookShareSuccess, g_FacebookShareFailed;
BridgeCallBack g_FacebookInviteSuccess, g_FacebookInviteFailed, g_FacebookGetFriendsFailed;
BridgeCallBack g_FireBaseGetScoresFailed, g_FireBaseDownloadFileSuccess, g_FireBaseGetMetaDataFailed;
BridgeCallBack g_FireBaseInfoboxGetUpdateFailed, g_GoogleLoginSuccess, g_GoogleLoginFailed;
BridgeCallBack g_HomeFunc, g_LauncherBugFunc;
// The two names without the g_ prefix are ordinary slots too; natives of the privacy page class
// fire them.
BridgeTextCallBack g_FinishRewardAd, g_NotFinishRewardAd, deletePlayerDataCallBack, openEmailCallBack;
BridgeTextCallBack g_FacebookGetFriendsImageSuccess, g_FacebookGetFriendsSuccess, g_FireBaseGetScoresSuccess;
BridgeTextCallBack g_FireBaseGetMetaDataSuccess, g_FireBaseInfoboxGetUpdateSuccess, g_SelectAlbumSuccess;
BridgeTextCallBack g_TenjinDeepLink, openWebStateCallBack;
BridgeIntCallBack g_FireBaseDownloadFileFailed, g_FireBaseIsNeedDownloadFile, g_FireBaseInfoboxIsNeedUpdate;
BridgeIntTextCallBack g_getGameCenterScores;
BridgeIntTextTextCallBack g_showGDPRDialog;

// Takes a reference so that the pointer leads into the string held by the queued event. With a
// parameter by value it would point into a copy already destroyed when the slot runs.
const char* arg(const std::string& text) { return text.c_str(); }
// Lets numbers pass through the same expansion as texts, so one template serves all five kinds of
// slot.
int arg(int value) { return value; }

// Fires the slot with the converted arguments, now on the main thread or queued from another; a
// queued event reads its slot on the main thread, where the slots are written.
template <typename Slot, typename... Args>
void deliver(const Slot& slot, Args... args) {
    // The slot is captured by reference, which works because every slot is a global; a local one
    // would be gone by the next frame. A function registered between the event and that frame
    // therefore still receives it. The arguments are captured by copy, because the caller's own
    // values end when the native returns.
    eng::runOnMainThread([&slot, args...] {
        // Tested here because an event from another thread was queued without looking at its slot.
        // The pack turns each argument on its own: (7, "a", "b") becomes slot(7, pointer,
        // pointer).
        if (slot) slot(arg(args)...);
    });
}

// The fire overloads are chosen by the slot's type. A native paired with a slot of the wrong kind
// in the lists below does not compile.
void fire(const BridgeCallBack& slot) {
    // The thread test has to come first: it keeps any other thread from reading the slot while the
    // main thread may be writing it. Off the main thread the event goes on to deliver() even if
    // the slot is empty.
    if (eng::isMainThread() && !slot) return;
    deliver(slot);
}
void fire(const BridgeIntCallBack& slot, jint value) {
    if (eng::isMainThread() && !slot) return;
    // Converted to a plain int, so the queued event holds no JNI type.
    deliver(slot, int(value));
}
// Both env and the jstring are tied to the calling thread and to this native call, so neither may
// go into the queue.
void fire(const BridgeTextCallBack& slot, JNIEnv* env, jstring text) {
    // Leaving here also saves the text conversion when nobody listens.
    if (eng::isMainThread() && !slot) return;
    // The conversion runs on the thread that made the call, whose env this is; only the finished
    // std::string travels on.
    deliver(slot, JniHelper::jstring2string(env, text));
}
void fire(const BridgeIntTextCallBack& slot, JNIEnv* env, jint value, jstring text) {
    if (eng::isMainThread() && !slot) return;
    deliver(slot, int(value), JniHelper::jstring2string(env, text));
}
void fire(const BridgeIntTextTextCallBack& slot, JNIEnv* env, jint value, jstring a, jstring b) {
    if (eng::isMainThread() && !slot) return;
    // Each text becomes a string of its own, so the function gets two pointers that are valid at
    // the same time.
    deliver(slot, int(value), JniHelper::jstring2string(env, a), JniHelper::jstring2string(env, b));
}

}  // namespace

// --- the natives ---------------------------------------------------------------------------------
// Each list names the native and its slot once; the definitions and the desktop registration
// tables below are made from it.

#define QVSDK_VOID_NATIVES(X)                                                           \
    X(nativeShowBanner, g_ShowBanner)                                                   \
    X(nativeShowAd, g_ShowAd)                                                           \
    X(nativeHideAd, g_HideAd)                                                           \
    X(nativeClickAd, g_ClickAd)                                                         \
    X(nativeFailedBanner, g_FailedBanner)                                               \
    X(nativeClickBanner, g_ClickBanner)                                                 \
    X(nativeFetchSuccessdAd, g_FetchSuccessAd)                                          \
    X(nativeFetchFailedAd, g_FetchFailedAd)                                             \
    X(nativeLocalVideoClose, g_LocalVideoClose)                                         \
    X(nativeFacebookLoginSuccess, g_FacebookLoginSuccess)                               \
    X(nativeFacebookLoginFailed, g_FacebookLoginFailed)                                 \
    X(nativeFacebookReqPublishPermissionSuccess, g_FacebookReqPublishPermissionSuccess) \
    X(nativeFacebookReqPublishPermissionFailed, g_FacebookReqPublishPermissionFailed)   \
    X(nativeFacebookGetFriendsImageFailed, g_FacebookGetFriendsImageFailed)             \
    X(nativeFacebookShareSuccess, g_FacebookShareSuccess)                               \
    X(nativeFacebookShareFailed, g_FacebookShareFailed)                                 \
    X(nativeFacebookInviteSuccess, g_FacebookInviteSuccess)                             \
    X(nativeFacebookInviteFailed, g_FacebookInviteFailed)                               \
    X(nativeFacebookGetGameFriendsFailed, g_FacebookGetFriendsFailed)                   \
    X(nativefirebaseGetScoresFailed, g_FireBaseGetScoresFailed)                         \
    X(nativefirebaseDownloadFileSuccess, g_FireBaseDownloadFileSuccess)                 \
    X(nativefirebaseGetMetaDataFailed, g_FireBaseGetMetaDataFailed)                     \
    X(nativefirebaseInfoboxGetUpdateFailed, g_FireBaseInfoboxGetUpdateFailed)           \
    X(nativeGoogleLoginSuccess, g_GoogleLoginSuccess)

// Used twice. With QV_TEXT a row such as (nativeFinishReward, g_FinishRewardAd) becomes an
// exported function that calls fire(g_FinishRewardAd, env, a); with QV_TEXT_ENTRY it becomes a
// table row with the descriptor for one String. A new row here therefore gives both, but its slot
// still needs a declaration and a registration function.
#define QVSDK_TEXT_NATIVES(X)                                                   \
    X(nativeFinishReward, g_FinishRewardAd)                                     \
    X(nativeNotFinishReward, g_NotFinishRewardAd)                               \
    X(nativeFacebookGetFriendsImageSuccess, g_FacebookGetFriendsImageSuccess)   \
    X(nativeFacebookGetGameFriendsSuccess, g_FacebookGetFriendsSuccess)         \
    X(nativefirebaseGetScoresSuccess, g_FireBaseGetScoresSuccess)               \
    X(nativefirebaseGetMetaDataSuccess, g_FireBaseGetMetaDataSuccess)           \
    X(nativefirebaseInfoboxGetUpdateSuccess, g_FireBaseInfoboxGetUpdateSuccess) \
    X(nativeSelectAlbumSuccess, g_SelectAlbumSuccess)                           \
    X(nativeTenjinDeeplink, g_TenjinDeepLink)

// A native belongs in this list only if Java declares it with exactly one int, since the list
// decides both the C++ parameters and the descriptor.
#define QVSDK_INT_NATIVES(X)                                          \
    X(nativefirebaseDownloadFileFailed, g_FireBaseDownloadFileFailed) \
    X(nativefirebaseIsNeedDownloadFile, g_FireBaseIsNeedDownloadFile) \
    X(nativefirebaseInfoboxIsNeedUpdate, g_FireBaseInfoboxIsNeedUpdate)

// Accepted and ignored: no slot can be filled for these.
#define QVSDK_IGNORED_VOID_NATIVES(X) \
    X(nativeStartAudio) X(nativeFinishAudio) X(nativeBackPressed) X(nativeGoogleLoginFailed)
// They still need a body: Java throws UnsatisfiedLinkError when it calls a native that has no
// implementation.
#define QVSDK_IGNORED_TEXT_NATIVES(X) X(nativeTestFunc) X(nativeUseRedeemCallback)
#define QVSDK_IGNORED_INT_TEXT_NATIVES(X)  \
    X(nativeGetUserinfoValues)             \
    X(nativeGetGlobalLeaderBoardValues)    \
    X(nativeGetLocalLeaderBoardValues)     \
    X(nativeGetFriendsLeaderBoardValues)   \
    X(nativeActiveRankClaimRewardCallback) \
    X(nativeGetActiveTimeAndRankCallback)  \
    X(nativeJoinActiveCallback)            \
    X(nativeActiveUploadScoreCallback)

// These native names carry no "native" prefix; they have to equal the names in the Java class, not
// the style of the lists above.
#define PRIVACY_TEXT_NATIVES(X)                   \
    X(openWebState, openWebStateCallBack)         \
    X(deletePlayerData, deletePlayerDataCallBack) \
    X(openEmail, openEmailCallBack)

#define ACTIVITY_VOID_NATIVES(X) \
    X(nativeHomeCallBack, g_HomeFunc) X(nativeLauncherBugCallBack, g_LauncherBugFunc)

// Builds the name by which JNI finds a native: Java_, the class path with underscores for slashes,
// then the method. An underscore inside a Java name would have to be written _1; none of the names
// used here has one.
#define QV(name) Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_##name
#define PRIVACY(name) Java_com_lumbrix_privacywebtoolsC_WebViewToolsWrapper_##name
#define ACTIVITY(name) Java_org_bootbrawl_game_AppActivity_##name

// The prefix arrives as a bare macro name and expands only once (name) follows it. The jclass
// parameter marks a static Java native; an instance method would pass a jobject there.
#define DEFINE_VOID(prefix, name, slot) \
    JNIEXPORT void JNICALL prefix(name)(JNIEnv*, jclass) { fire(slot); }
#define DEFINE_TEXT(prefix, name, slot) \
    JNIEXPORT void JNICALL prefix(name)(JNIEnv * env, jclass, jstring a) { fire(slot, env, a); }
#define DEFINE_INT(prefix, name, slot) \
    JNIEXPORT void JNICALL prefix(name)(JNIEnv*, jclass, jint a) { fire(slot, a); }

// Fixes the class prefix, because the lists hand their X only a name and a slot.
#define QV_VOID(name, slot) DEFINE_VOID(QV, name, slot)
#define QV_TEXT(name, slot) DEFINE_TEXT(QV, name, slot)
#define QV_INT(name, slot) DEFINE_INT(QV, name, slot)
// Takes the name alone, matching the one-column lists of ignored natives.
#define QV_IGNORED_VOID(name) \
    JNIEXPORT void JNICALL QV(name)(JNIEnv*, jclass) {}
#define QV_IGNORED_TEXT(name) \
    JNIEXPORT void JNICALL QV(name)(JNIEnv*, jclass, jstring) {}
#define QV_IGNORED_INT_TEXT(name) \
    JNIEXPORT void JNICALL QV(name)(JNIEnv*, jclass, jint, jstring) {}
#define PRIVACY_TEXT(name, slot) DEFINE_TEXT(PRIVACY, name, slot)
#define ACTIVITY_VOID(name, slot) DEFINE_VOID(ACTIVITY, name, slot)

extern "C" {

// Each row expands to a complete function definition, so no semicolons follow. The lists have to
// be expanded inside extern "C": a mangled C++ name would not be found by the runtime's name
// lookup.
QVSDK_VOID_NATIVES(QV_VOID)
QVSDK_TEXT_NATIVES(QV_TEXT)
QVSDK_INT_NATIVES(QV_INT)
QVSDK_IGNORED_VOID_NATIVES(QV_IGNORED_VOID)
QVSDK_IGNORED_TEXT_NATIVES(QV_IGNORED_TEXT)
QVSDK_IGNORED_INT_TEXT_NATIVES(QV_IGNORED_INT_TEXT)
PRIVACY_TEXT_NATIVES(PRIVACY_TEXT)
ACTIVITY_VOID_NATIVES(ACTIVITY_VOID)

JNIEXPORT void JNICALL QV(nativeNetworkStateChanged)(JNIEnv*, jclass, jint) {}

// Written by hand, as no list covers an int with a text that goes to a slot. Its name stands again
// in bridgeNatives(), so a rename has to touch both places and the Java class.
JNIEXPORT void JNICALL QV(nativGetGameCenterScores)(JNIEnv* env, jclass, jint value, jstring text) {
    fire(g_getGameCenterScores, env, value, text);
}

// The only native with two texts. Its descriptor in bridgeNatives() is also written by hand and
// has to follow any change to these parameters.
JNIEXPORT void JNICALL QV(nativeShowGDPRDialog)(JNIEnv* env, jclass, jint show, jstring a, jstring b) {
    fire(g_showGDPRDialog, env, show, a, b);
}

// Keeps the app's class loader (from its Android context): a thread the Java part did not start
// can then still find the app's classes.
JNIEXPORT void JNICALL QV(nativeSetInitEnvironment)(JNIEnv* env, jclass, jobject context) {
    // The native is declared with a plain Object, so Java does not check the type: the caller has
    // to pass an android.content.Context, the class the method ID below belongs to.
    if (!env || !context) return;
    jclass contextClass = env->FindClass("android/content/Context");
    // Looked up only when the class was found, since JNI does not accept a null class. On a JVM
    // without Android's classes both stay null, and the next check ends the call with the loader
    // unchanged.
    jmethodID getClassLoader =
        contextClass ? env->GetMethodID(contextClass, "getClassLoader", "()Ljava/lang/ClassLoader;")
                     : nullptr;
    if (!getClassLoader) {
        // A failed lookup leaves a Java exception pending. Uncleared, it would forbid most further
        // JNI calls and be thrown in the Java caller on return.
        env->ExceptionClear();
        if (contextClass) env->DeleteLocalRef(contextClass);
        return;
    }
    jobject loader = env->CallObjectMethod(context, getClassLoader);
    // Allowed even if the call above threw, as deleting a local reference is one of the few JNI
    // calls permitted with an exception pending. Doing it here covers all the exits below.
    env->DeleteLocalRef(contextClass);
    // Has to come before the null test: after an exception the returned value means nothing.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return;
    }
    if (!loader) return;
    // The local reference ends on the next line, so what is kept for other threads has to be a
    // reference of its own.
    JniHelper::setClassLoader(env, loader);
    env->DeleteLocalRef(loader);
}

// --- registration functions ------------------------------------------------------------------------

void setAdShowCloseClickCallBack(BridgeCallBack show, BridgeCallBack hide, BridgeCallBack click) {
    // Call the registration functions on the main thread: the slots have no lock, and queued
    // events read them there.
    g_ShowAd = show;
    g_HideAd = hide;
    g_ClickAd = click;
}
void setRewardVedioCallBack(BridgeTextCallBack finish, BridgeTextCallBack notFinish) {
    g_FinishRewardAd = finish;
    g_NotFinishRewardAd = notFinish;
}
void setBannerShowCallBack(BridgeCallBack show) { g_ShowBanner = show; }
void setShowGDPRDialogCallBack(BridgeIntTextTextCallBack show) { g_showGDPRDialog = show; }
void setDeletePlayerDataCallBack(BridgeTextCallBack remove) { deletePlayerDataCallBack = remove; }
void setOpenEmailCallBack(BridgeTextCallBack open) { openEmailCallBack = open; }
void setBannerFailedCallBack(BridgeCallBack failed) { g_FailedBanner = failed; }
void setBannerClickCallBack(BridgeCallBack click) { g_ClickBanner = click; }
void setAdFetchCallBack(BridgeCallBack success, BridgeCallBack failed) {
    g_FetchSuccessAd = success;
    g_FetchFailedAd = failed;
}
void setLocalVideoCallBack(BridgeCallBack close) { g_LocalVideoClose = close; }
void setFacebookLoginCallBack(BridgeCallBack success, BridgeCallBack failed) {
    // Success and failure share one type here, so the compiler would not notice if the two
    // assignments were exchanged.
    g_FacebookLoginSuccess = success;
    g_FacebookLoginFailed = failed;
}
void setFacebookReqPublishPermissionCallBack(BridgeCallBack success, BridgeCallBack failed) {
    g_FacebookReqPublishPermissionSuccess = success;
    g_FacebookReqPublishPermissionFailed = failed;
}
void setFacebookGetFriendsImageCallBack(BridgeTextCallBack success, BridgeCallBack failed) {
    g_FacebookGetFriendsImageSuccess = success;
    g_FacebookGetFriendsImageFailed = failed;
}
void setFacebookShareCallBack(BridgeCallBack success, BridgeCallBack failed) {
    g_FacebookShareSuccess = success;
    g_FacebookShareFailed = failed;
}
void setFacebookInviteCallBack(BridgeCallBack success, BridgeCallBack failed) {
    g_FacebookInviteSuccess = success;
    g_FacebookInviteFailed = failed;
}
void setFacebookGetGameFriendsCallBack(BridgeTextCallBack success, BridgeCallBack failed) {
    // Easily confused with the friends' image slots above, which have the same types; this pair
    // belongs to the GameFriends natives.
    g_FacebookGetFriendsSuccess = success;
    g_FacebookGetFriendsFailed = failed;
}
void setFireBaseGetScoresCallBack(BridgeTextCallBack success, BridgeCallBack failed) {
    g_FireBaseGetScoresSuccess = success;
    g_FireBaseGetScoresFailed = failed;
}
void setFireBaseDownloadFileCallBack(BridgeCallBack success, BridgeIntCallBack failed) {
    g_FireBaseDownloadFileSuccess = success;
    g_FireBaseDownloadFileFailed = failed;
}
void setFireBaseGetMetaDataCallBack(BridgeTextCallBack success, BridgeCallBack failed) {
    g_FireBaseGetMetaDataSuccess = success;
    g_FireBaseGetMetaDataFailed = failed;
}
// The next function has the same type and differs only in its slot: this one answers for a file,
// the other for the infobox.
void setFireBaseIsNeedDownloadFileCallBack(BridgeIntCallBack need) { g_FireBaseIsNeedDownloadFile = need; }
void setFireBaseInfoboxIsNeedUpdateCallBack(BridgeIntCallBack need) { g_FireBaseInfoboxIsNeedUpdate = need; }
void setFireBaseInfoboxGetUpdateCallBack(BridgeTextCallBack success, BridgeCallBack failed) {
    g_FireBaseInfoboxGetUpdateSuccess = success;
    g_FireBaseInfoboxGetUpdateFailed = failed;
}
void setGoogleLoginCallBack(BridgeCallBack success, BridgeCallBack failed) {
    g_GoogleLoginSuccess = success;
    g_GoogleLoginFailed = failed;
}
void setHomeCallBack(BridgeCallBack home) { g_HomeFunc = home; }
void setLauncherBugCallBack(BridgeCallBack bug) { g_LauncherBugFunc = bug; }
// The lists hold no native for a failed or cancelled selection, so the game should not block while
// waiting for this event.
void setSelectAlbumCallBack(BridgeTextCallBack success) { g_SelectAlbumSuccess = success; }
void setTenjinDeepLinkCallBack(BridgeTextCallBack link) { g_TenjinDeepLink = link; }
void setGetGameCenterScoresCallBack(BridgeIntTextCallBack scores) { g_getGameCenterScores = scores; }
void setOpenWebStateCallBack(BridgeTextCallBack state) { openWebStateCallBack = state; }

}  // extern "C"

// --- the table of natives and JNI_OnLoad -----------------------------------------------------------
// The same names and signatures as the Java classes declare. The runtime could find the natives by
// their exported names too; registering them at load time makes a mismatch show at once.

#define BB_STR_(x) #x
// The extra step makes the argument expand before it is quoted. BB_STR_(QV(nativeShowAd)) alone
// would give the text "QV(nativeShowAd)" instead of the full exported name.
#define BB_STR(x) BB_STR_(x)
// Holds the plain Java name for registration and, last, the exported name. The cast to void* drops
// the function's type, so the compiler cannot check it against the descriptor: "()V" beside a
// function taking a jstring would compile and fail only when called.
#define NATIVE_ENTRY(cls, prefix, name, signature) \
    {cls, #name, signature, reinterpret_cast<void*>(&prefix(name)), BB_STR(prefix(name))},
#define QV_ENTRY(name, signature) NATIVE_ENTRY(QVSDK_CALLBACK_CLASS, QV, name, signature)
// The slot is accepted only because the list passes it; the table has no use for it.
#define QV_VOID_ENTRY(name, slot) QV_ENTRY(name, "()V")
// The descriptor lists the Java parameters alone; the JNIEnv and jclass of the C++ function are
// not part of it.
#define QV_TEXT_ENTRY(name, slot) QV_ENTRY(name, "(Ljava/lang/String;)V")
#define QV_INT_ENTRY(name, slot) QV_ENTRY(name, "(I)V")
#define QV_IGNORED_VOID_ENTRY(name) QV_ENTRY(name, "()V")
#define QV_IGNORED_TEXT_ENTRY(name) QV_ENTRY(name, "(Ljava/lang/String;)V")
#define QV_IGNORED_INT_TEXT_ENTRY(name) QV_ENTRY(name, "(ILjava/lang/String;)V")
#define PRIVACY_TEXT_ENTRY(name, slot) NATIVE_ENTRY(PRIVACY_WEB_CLASS, PRIVACY, name, "(Ljava/lang/String;)V")
#define ACTIVITY_VOID_ENTRY(name, slot) NATIVE_ENTRY(APP_ACTIVITY_CLASS, ACTIVITY, name, "()V")

// Built on the first call and shared afterwards. Its texts are literals, so pointers taken from
// the rows stay valid for the whole run.
const std::vector<BridgeNative>& bridgeNatives() {
    static const std::vector<BridgeNative> natives = {
        QVSDK_VOID_NATIVES(QV_VOID_ENTRY) QVSDK_TEXT_NATIVES(QV_TEXT_ENTRY) QVSDK_INT_NATIVES(QV_INT_ENTRY)
            QVSDK_IGNORED_VOID_NATIVES(QV_IGNORED_VOID_ENTRY)
                QVSDK_IGNORED_TEXT_NATIVES(QV_IGNORED_TEXT_ENTRY)
                    QVSDK_IGNORED_INT_TEXT_NATIVES(QV_IGNORED_INT_TEXT_ENTRY)
                        QV_ENTRY(nativeNetworkStateChanged, "(I)V")
                            QV_ENTRY(nativGetGameCenterScores, "(ILjava/lang/String;)V")
                                QV_ENTRY(nativeShowGDPRDialog, "(ILjava/lang/String;Ljava/lang/String;)V")
                                    QV_ENTRY(nativeSetInitEnvironment, "(Ljava/lang/Object;)V")
                                        PRIVACY_TEXT_NATIVES(PRIVACY_TEXT_ENTRY)
                                            ACTIVITY_VOID_NATIVES(ACTIVITY_VOID_ENTRY)};
    return natives;
}

namespace {

// Registers the natives of every class that is there. False when a class refuses its natives.
bool registerBridgeNatives(JNIEnv* env) {
    // JNI registers natives one class at a time, from one contiguous array. Grouping by name gives
    // three arrays, of 54, 3 and 2 entries, whatever the order of the table.
    std::map<std::string, std::vector<JNINativeMethod>> byClass;
    // The const_casts are for JNI headers that declare these fields as char*; registering only
    // reads them.
    for (const BridgeNative& n : bridgeNatives())
        byClass[n.className].push_back(
            {const_cast<char*>(n.name), const_cast<char*>(n.signature), n.function});
    bool ok = true;
    for (const auto& [name, methods] : byClass) {
        jclass cls = JniHelper::cacheClass(env, name.c_str());
        if (!cls) {
            // Nothing can call the natives of a class that is not there.
            eng::logWarning("java: no class %s; its natives are not registered", name.c_str());
            // Leaves ok unchanged, so a missing class does not stop the library from loading,
            // while a class that is present and refuses its natives does.
            continue;
        }
        // The call stands left of && so that it runs even after an earlier failure. If the first
        // class failed and the second succeeds, true && false keeps ok false, and every class has
        // still been tried.
        ok = JniHelper::registerNatives(env, cls, name.c_str(), methods.data(), int(methods.size())) && ok;
    }
    return ok;
}

}  // namespace

// The runtime loads the game's library (on the desktop: starts the VM) and hands the VM over. The
// classes the bridge calls are found here, on the loading thread, whose class loader knows the
// app's classes, and kept for every thread.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // Has to come first: getEnv() takes no argument and can only draw on the VM stored here.
    JniHelper::setJavaVM(vm);
    JNIEnv* env = JniHelper::getEnv();
    // Returning JNI_ERR makes the runtime refuse the library, so the Java code that loads it gets
    // an UnsatisfiedLinkError.
    if (!env) return JNI_ERR;
    // A missing class only brings a warning, and the wrappers that need it then yield their
    // defaults. String is among them because JNI asks for the element class when it creates a
    // String array. The callback and activity classes are looked up during registration instead.
    for (const char* name : {QVSDK_CLASS, PRIVACY_WEB_CLASS, "java/lang/String"})
        if (!JniHelper::cacheClass(env, name)) eng::logWarning("java: no class %s", name);
    // The second registration runs only if the first succeeded; a failure of either ends the load.
    if (!registerBridgeNatives(env) || !registerDesktopNotice(env)) return JNI_ERR;
    // The runtime accepts the library only if this is a JNI version it supports.
    return JniHelper::kJniVersion;
}
