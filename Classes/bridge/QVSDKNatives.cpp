// The incoming half of the bridge: the callback slots, their registration functions and the
// native methods the Java part calls. A native whose slot is empty returns at once; otherwise its
// texts are converted into strings it owns for the length of the call.
#include "bridge/QVSDKNatives.h"

#include <iterator>
#include <string>

#include "bridge/QVSDKBridge.h"
#include "engine/platform/JniHelper.h"

using eng::JniHelper;

namespace {

// --- slots (empty until registered; written only by their registration functions) ------------
BridgeCallBack g_ShowBanner, g_ShowAd, g_HideAd, g_ClickAd, g_FailedBanner, g_ClickBanner;
// Variables at namespace scope are zeroed before any code runs, so these pointers start as null
// without an initialiser. The null test in fire relies on that for events that come before
// registration.
BridgeCallBack g_FetchSuccessAd, g_FetchFailedAd, g_LocalVideoClose;
BridgeCallBack g_FacebookLoginSuccess, g_FacebookLoginFailed;
BridgeCallBack g_FacebookReqPublishPermissionSuccess, g_FacebookReqPublishPermissionFailed;
BridgeCallBack g_FacebookGetFriendsImageFailed, g_FacebookShareSuccess, g_FacebookShareFailed;
BridgeCallBack g_FacebookInviteSuccess, g_FacebookInviteFailed, g_FacebookGetFriendsFailed;
BridgeCallBack g_FireBaseGetScoresFailed, g_FireBaseDownloadFileSuccess, g_FireBaseGetMetaDataFailed;
BridgeCallBack g_FireBaseInfoboxGetUpdateFailed, g_GoogleLoginSuccess, g_GoogleLoginFailed;
BridgeCallBack g_HomeFunc, g_LauncherBugFunc;
// Slots are grouped by function type because the declared type selects the matching fire overload.
// Moving a slot to another group also means moving its native to the list for that kind.
BridgeTextCallBack g_FinishRewardAd, g_NotFinishRewardAd, deletePlayerDataCallBack, openEmailCallBack;
BridgeTextCallBack g_FacebookGetFriendsImageSuccess, g_FacebookGetFriendsSuccess, g_FireBaseGetScoresSuccess;
BridgeTextCallBack g_FireBaseGetMetaDataSuccess, g_FireBaseInfoboxGetUpdateSuccess, g_SelectAlbumSuccess;
BridgeTextCallBack g_TenjinDeepLink, openWebStateCallBack;
BridgeIntCallBack g_FireBaseDownloadFileFailed, g_FireBaseIsNeedDownloadFile, g_FireBaseInfoboxIsNeedUpdate;
// These last two kinds have a single slot each, so their natives are written out by hand instead
// of coming from a list.
BridgeIntTextCallBack g_getGameCenterScores;
BridgeIntTextTextCallBack g_showGDPRDialog;

// A local reference would end when the native returns and would be useless on another thread, so a
// global one is needed to keep the loader.
jobject g_classLoader = nullptr;  // global reference made by nativeSetInitEnvironment; never released

// The overloads of fire are the common end of the natives that have a slot. The slot is passed by
// value, so the pointer tested is the same one that is called.
void fire(BridgeCallBack slot) {
    if (slot) slot();
}
// A jint is a 32-bit signed integer and goes into the slot's int parameter unchanged.
void fire(BridgeIntCallBack slot, jint value) {
    if (slot) slot(value);
}
// The slot is tested before the conversion, so an event nobody listens to costs no string copy.
// The local string t owns the characters behind c_str() and lives until the slot's function has
// returned.
void fire(BridgeTextCallBack slot, JNIEnv* env, jstring text) {
    if (!slot) return;
    std::string t = JniHelper::jstring2string(env, text);
    slot(t.c_str());
}
void fire(BridgeIntTextCallBack slot, JNIEnv* env, jint value, jstring text) {
    if (!slot) return;
    std::string t = JniHelper::jstring2string(env, text);
    slot(value, t.c_str());
}
// Two separate strings are held at once so that both pointers stay valid during the one call.
// Their order is that of the Java arguments.
void fire(BridgeIntTextTextCallBack slot, JNIEnv* env, jint value, jstring a, jstring b) {
    if (!slot) return;
    std::string first = JniHelper::jstring2string(env, a), second = JniHelper::jstring2string(env, b);
    slot(value, first.c_str(), second.c_str());
}

// Looks up a class and one of its methods; on failure clears the Java exception.
bool findMethod(JNIEnv* env, const char* className, const char* name, const char* signature, jclass& cls,
                jmethodID& method) {
    // FindClass yields a local reference. When the function returns true it belongs to the caller,
    // who has to delete it, as nativeSetInitEnvironment does with contextClass and loaderClass.
    cls = env->FindClass(className);
    // A failed lookup leaves a Java exception pending, and most JNI functions must not be called
    // in that state. It would also be thrown in Java as soon as the native returned.
    if (!cls) {
        env->ExceptionClear();
        return false;
    }
    // GetMethodID finds instance methods only; a static one would need GetStaticMethodID. The
    // signature must match exactly, including the return type.
    method = env->GetMethodID(cls, name, signature);
    if (!method) {
        env->ExceptionClear();
        // The class was found but the method was not, so the reference is given up here. After a
        // false result the caller must use neither cls nor method.
        env->DeleteLocalRef(cls);
        return false;
    }
    return true;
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

// X is the name of a macro applied to each pair. With QV_TEXT, X(nativeFinishReward,
// g_FinishRewardAd) becomes an exported function that fires the slot; with QV_TEXT_ENTRY the same
// line becomes a row of the registration table. One new line therefore adds both, and they cannot
// drift apart.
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

// The first argument becomes the native's name letter for letter, so it must match the Java
// declaration in case too, such as the small f in nativefirebaseIsNeedDownloadFile.
#define QVSDK_INT_NATIVES(X)                                          \
    X(nativefirebaseDownloadFileFailed, g_FireBaseDownloadFileFailed) \
    X(nativefirebaseIsNeedDownloadFile, g_FireBaseIsNeedDownloadFile) \
    X(nativefirebaseInfoboxIsNeedUpdate, g_FireBaseInfoboxIsNeedUpdate)

// Accepted and ignored: no slot can be filled for these.
#define QVSDK_IGNORED_VOID_NATIVES(X) X(nativeStartAudio) X(nativeFinishAudio) X(nativeBackPressed)
// Empty bodies are still needed: Java code that calls a declared native without an implementation
// gets an UnsatisfiedLinkError. These lists pass X one argument, as there is no slot to name.
#define QVSDK_IGNORED_TEXT_NATIVES(X) X(nativeTestFunc) X(nativeUseRedeemCallback) X(nativeGoogleLoginFailed)
#define QVSDK_IGNORED_INT_TEXT_NATIVES(X)  \
    X(nativeGetUserinfoValues)             \
    X(nativeGetGlobalLeaderBoardValues)    \
    X(nativeGetLocalLeaderBoardValues)     \
    X(nativeGetFriendsLeaderBoardValues)   \
    X(nativeActiveRankClaimRewardCallback) \
    X(nativeGetActiveTimeAndRankCallback)  \
    X(nativeJoinActiveCallback)            \
    X(nativeActiveUploadScoreCallback)

// Kept apart from the other text natives because they belong to another Java class, which changes
// both the exported prefix and the table they are registered in.
#define PRIVACY_TEXT_NATIVES(X)                   \
    X(openWebState, openWebStateCallBack)         \
    X(deletePlayerData, deletePlayerDataCallBack) \
    X(openEmail, openEmailCallBack)

#define ACTIVITY_VOID_NATIVES(X) \
    X(nativeHomeCallBack, g_HomeFunc) X(nativeLauncherBugCallBack, g_LauncherBugFunc)

// JNI finds an exported native by name: Java_, the class path with underscores for slashes, then
// the method. QV(nativeShowAd) gives
// Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_nativeShowAd. An underscore within a Java name
// would have to be written as _1, but the names used here have none.
#define QV(name) Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_##name
#define PRIVACY(name) Java_com_lumbrix_privacywebtoolsC_WebViewToolsWrapper_##name
#define ACTIVITY(name) Java_org_bootbrawl_game_AppActivity_##name

// The prefix argument is itself a macro, QV, PRIVACY or ACTIVITY, which turns the short name into
// the full exported one. The jclass parameter is what JNI passes to a static native; an instance
// method would receive its object there.
#define DEFINE_VOID(prefix, name, slot) \
    JNIEXPORT void JNICALL prefix(name)(JNIEnv*, jclass) { fire(slot); }
// The text natives need env to read the Java string. The jstring is a local reference owned by the
// calling frame, so nothing is deleted here.
#define DEFINE_TEXT(prefix, name, slot) \
    JNIEXPORT void JNICALL prefix(name)(JNIEnv * env, jclass, jstring a) { fire(slot, env, a); }
#define DEFINE_INT(prefix, name, slot) \
    JNIEXPORT void JNICALL prefix(name)(JNIEnv*, jclass, jint a) { fire(slot, a); }

// The lists supply only a name and a slot. These adapters fix the remaining prefix argument, so
// that one DEFINE macro can serve several Java classes.
#define QV_VOID(name, slot) DEFINE_VOID(QV, name, slot)
#define QV_TEXT(name, slot) DEFINE_TEXT(QV, name, slot)
#define QV_INT(name, slot) DEFINE_INT(QV, name, slot)
#define QV_IGNORED_VOID(name) \
    JNIEXPORT void JNICALL QV(name)(JNIEnv*, jclass) {}
#define QV_IGNORED_TEXT(name) \
    JNIEXPORT void JNICALL QV(name)(JNIEnv*, jclass, jstring) {}
// The parameters stay unnamed because they are not read, but their types must still agree with the
// signature in QV_IGNORED_INT_TEXT_ENTRY.
#define QV_IGNORED_INT_TEXT(name) \
    JNIEXPORT void JNICALL QV(name)(JNIEnv*, jclass, jint, jstring) {}
#define PRIVACY_TEXT(name, slot) DEFINE_TEXT(PRIVACY, name, slot)
#define ACTIVITY_VOID(name, slot) DEFINE_VOID(ACTIVITY, name, slot)

extern "C" {

// Each list expands here into complete function definitions. C linkage matters: with C++ name
// mangling the JVM would not find the exported names.
QVSDK_VOID_NATIVES(QV_VOID)
QVSDK_TEXT_NATIVES(QV_TEXT)
QVSDK_INT_NATIVES(QV_INT)
QVSDK_IGNORED_VOID_NATIVES(QV_IGNORED_VOID)
QVSDK_IGNORED_TEXT_NATIVES(QV_IGNORED_TEXT)
QVSDK_IGNORED_INT_TEXT_NATIVES(QV_IGNORED_INT_TEXT)
PRIVACY_TEXT_NATIVES(PRIVACY_TEXT)
ACTIVITY_VOID_NATIVES(ACTIVITY_VOID)

JNIEXPORT void JNICALL QV(nativeNetworkStateChanged)(JNIEnv*, jclass, jint) {}

// Written by hand as the only int-and-text native with a slot; the others of that shape are
// ignored. Its name is repeated in the table of registerBridgeNatives, so a rename has to cover
// both.
JNIEXPORT void JNICALL QV(nativGetGameCenterScores)(JNIEnv* env, jclass, jint value, jstring text) {
    fire(g_getGameCenterScores, env, value, text);
}

// The value of show goes to the slot as it came, without being reduced to 0 or 1.
JNIEXPORT void JNICALL QV(nativeShowGDPRDialog)(JNIEnv* env, jclass, jint show, jstring a, jstring b) {
    fire(g_showGDPRDialog, env, show, a, b);
}

// Keeps the app's class loader (from its Android context): a thread the Java part did not start
// can then still find the app's classes.
JNIEXPORT void JNICALL QV(nativeSetInitEnvironment)(JNIEnv* env, jclass, jobject context) {
    // With either argument null nothing is looked up, and a loader stored earlier stays in place.
    if (!env || !context) return;
    jclass contextClass;
    jmethodID getClassLoader;
    // On a JVM without Android's classes this lookup fails, the native returns with no exception
    // pending, and hasBridgeClassLoader stays false.
    if (!findMethod(env, "android/content/Context", "getClassLoader", "()Ljava/lang/ClassLoader;",
                    contextClass, getClassLoader))
        return;
    jobject loader = env->CallObjectMethod(context, getClassLoader);
    // The class reference is no longer needed once the call is made, and deleting it before the
    // check covers both outcomes. DeleteLocalRef is among the few JNI functions allowed while an
    // exception is pending.
    env->DeleteLocalRef(contextClass);
    // After a throw the returned object must not be used, so this test comes before loader is
    // looked at.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return;
    }
    // getClassLoader may return null without throwing, and then there is nothing to keep.
    if (!loader) return;
    jclass loaderClass;
    jmethodID loadClass;
    // Acts as a gate: the loader is kept only if loadClass can be found on java.lang.ClassLoader.
    // The method id itself is not stored.
    if (findMethod(env, "java/lang/ClassLoader", "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;",
                   loaderClass, loadClass)) {
        // Only the first successful call stores a loader. Overwriting it on a second call would
        // lose the earlier global reference and leave it allocated for good.
        if (!g_classLoader) g_classLoader = env->NewGlobalRef(loader);
        env->DeleteLocalRef(loaderClass);
    }
    // The global reference is independent of this local one, so the stored loader outlives the
    // deletion.
    env->DeleteLocalRef(loader);
}

// --- registration functions ------------------------------------------------------------------------

void setAdShowCloseClickCallBack(BridgeCallBack show, BridgeCallBack hide, BridgeCallBack click) {
    // The registration functions store the pointers as given, without a check; null is a valid
    // argument and switches that event off. Nothing fires during registration, and earlier events
    // are not replayed.
    g_ShowAd = show;
    g_HideAd = hide;
    g_ClickAd = click;
}
void setRewardVedioCallBack(BridgeTextCallBack finish, BridgeTextCallBack notFinish) {
    // Both slots take the same function type, so this assignment order alone decides which
    // function hears of a finished video and which of an unfinished one.
    g_FinishRewardAd = finish;
    g_NotFinishRewardAd = notFinish;
}
void setBannerShowCallBack(BridgeCallBack show) { g_ShowBanner = show; }
void setShowGDPRDialogCallBack(BridgeIntTextTextCallBack show) { g_showGDPRDialog = show; }
// Fired by the native deletePlayerData of the privacy page class, through PRIVACY_TEXT_NATIVES.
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
    g_FacebookLoginSuccess = success;
    g_FacebookLoginFailed = failed;
}
void setFacebookReqPublishPermissionCallBack(BridgeCallBack success, BridgeCallBack failed) {
    g_FacebookReqPublishPermissionSuccess = success;
    g_FacebookReqPublishPermissionFailed = failed;
}
void setFacebookGetFriendsImageCallBack(BridgeTextCallBack success, BridgeCallBack failed) {
    // The pair spans two slot groups: the text slot is fired from QVSDK_TEXT_NATIVES, the plain
    // one from QVSDK_VOID_NATIVES.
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
    g_FacebookGetFriendsSuccess = success;
    g_FacebookGetFriendsFailed = failed;
}
void setFireBaseGetScoresCallBack(BridgeTextCallBack success, BridgeCallBack failed) {
    g_FireBaseGetScoresSuccess = success;
    g_FireBaseGetScoresFailed = failed;
}
void setFireBaseDownloadFileCallBack(BridgeCallBack success, BridgeIntCallBack failed) {
    // Success is a plain event and failure carries an int, so the two natives stand in different
    // lists.
    g_FireBaseDownloadFileSuccess = success;
    g_FireBaseDownloadFileFailed = failed;
}
void setFireBaseGetMetaDataCallBack(BridgeTextCallBack success, BridgeCallBack failed) {
    g_FireBaseGetMetaDataSuccess = success;
    g_FireBaseGetMetaDataFailed = failed;
}
// The int from Java is passed on as it is; its meaning is left to the receiver.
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
// This slot and the next are fired by natives of the activity class, listed in
// ACTIVITY_VOID_NATIVES.
void setHomeCallBack(BridgeCallBack home) { g_HomeFunc = home; }
void setLauncherBugCallBack(BridgeCallBack bug) { g_LauncherBugFunc = bug; }
void setSelectAlbumCallBack(BridgeTextCallBack success) { g_SelectAlbumSuccess = success; }
void setTenjinDeepLinkCallBack(BridgeTextCallBack link) { g_TenjinDeepLink = link; }
void setGetGameCenterScoresCallBack(BridgeIntTextCallBack scores) { g_getGameCenterScores = scores; }
void setOpenWebStateCallBack(BridgeTextCallBack state) { openWebStateCallBack = state; }

}  // extern "C"

// --- desktop registration ------------------------------------------------------------------------
// A JVM started inside the program looks natives up by registration rather than in a loaded
// library; the tables say the same names and signatures as the Java classes.

#define NATIVE_ENTRY(prefix, name, signature) \
    {const_cast<char*>(#name), const_cast<char*>(signature), reinterpret_cast<void*>(&prefix(name))},
// The slot argument is accepted only because the lists supply it; a table row needs just the name,
// signature and address. "()V" means no arguments and a void result.
#define QV_VOID_ENTRY(name, slot) NATIVE_ENTRY(QV, name, "()V")
// The signature must agree with the parameters in DEFINE_TEXT. The cast to void* removes the
// function's type, so the compiler cannot notice a mismatch.
#define QV_TEXT_ENTRY(name, slot) NATIVE_ENTRY(QV, name, "(Ljava/lang/String;)V")
#define QV_INT_ENTRY(name, slot) NATIVE_ENTRY(QV, name, "(I)V")
#define QV_IGNORED_VOID_ENTRY(name) NATIVE_ENTRY(QV, name, "()V")
#define QV_IGNORED_TEXT_ENTRY(name) NATIVE_ENTRY(QV, name, "(Ljava/lang/String;)V")
#define QV_IGNORED_INT_TEXT_ENTRY(name) NATIVE_ENTRY(QV, name, "(ILjava/lang/String;)V")
#define PRIVACY_TEXT_ENTRY(name, slot) NATIVE_ENTRY(PRIVACY, name, "(Ljava/lang/String;)V")
#define ACTIVITY_VOID_ENTRY(name, slot) NATIVE_ENTRY(ACTIVITY, name, "()V")

// Returns true only if there is a JVM and all three classes accepted their natives. A false result
// does not undo tables that were already registered.
bool registerBridgeNatives() {
    // Each row ends with its own comma, which lets the lists follow one another without
    // separators. The lists give 24 void, 9 text, 3 int and 14 ignored natives; with the 4
    // handwritten rows that makes 54. The table is static and constant, so later calls reuse it.
    static const JNINativeMethod kCallBack[] = {
        QVSDK_VOID_NATIVES(QV_VOID_ENTRY) QVSDK_TEXT_NATIVES(QV_TEXT_ENTRY) QVSDK_INT_NATIVES(QV_INT_ENTRY)
            QVSDK_IGNORED_VOID_NATIVES(QV_IGNORED_VOID_ENTRY) QVSDK_IGNORED_TEXT_NATIVES(
                QV_IGNORED_TEXT_ENTRY) QVSDK_IGNORED_INT_TEXT_NATIVES(QV_IGNORED_INT_TEXT_ENTRY)
                NATIVE_ENTRY(QV, nativeNetworkStateChanged, "(I)V")
                    NATIVE_ENTRY(QV, nativGetGameCenterScores, "(ILjava/lang/String;)V")
                        NATIVE_ENTRY(QV, nativeShowGDPRDialog, "(ILjava/lang/String;Ljava/lang/String;)V")
                            NATIVE_ENTRY(QV, nativeSetInitEnvironment, "(Ljava/lang/Object;)V")};
    // Separate tables are needed because JNI registers natives for one class at a time.
    static const JNINativeMethod kPrivacy[] = {PRIVACY_TEXT_NATIVES(PRIVACY_TEXT_ENTRY)};
    static const JNINativeMethod kActivity[] = {ACTIVITY_VOID_NATIVES(ACTIVITY_VOID_ENTRY)};
    if (!JniHelper::getJavaVM()) return false;
    // std::size takes the row count from the array itself, so a longer list needs no change here.
    bool ok = JniHelper::registerNatives(QVSDK_CALLBACK_CLASS, kCallBack, int(std::size(kCallBack)));
    // The call stands to the left of && on purpose: with ok first, a failure of the callback class
    // would skip this registration. As written, if the first fails and this one succeeds, the
    // privacy natives still work and the result is false.
    ok = JniHelper::registerNatives(PRIVACY_WEB_CLASS, kPrivacy, int(std::size(kPrivacy))) && ok;
    ok = JniHelper::registerNatives(APP_ACTIVITY_CLASS, kActivity, int(std::size(kActivity))) && ok;
    return ok;
}

// Becomes true once nativeSetInitEnvironment has stored a loader and stays true afterwards, as
// nothing resets the reference.
bool hasBridgeClassLoader() { return g_classLoader != nullptr; }
