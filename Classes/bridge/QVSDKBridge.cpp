// The outgoing half of the bridge: each wrapper looks its static Java method up (JniHelper keeps
// what it found), converts the arguments, calls, frees every local reference it made and converts the
// result. A missing VM, class or method, or a method that throws, yields the default.
//
// While the desktop's VM is still starting, a call that returns nothing waits, with copies of its
// arguments, and is made in order as soon as the VM is up; a call that returns something answers
// its default at once (as it would without the Java class).
#include "bridge/QVSDKBridge.h"

#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/platform/JniHelper.h"

using eng::JniHelper;
using eng::JniMethodInfo;

namespace {

// A borrowed view of a C string array and its length, owning neither the array nor the texts.
// Joining the pointer and the count into one type lets the overloads of toJava, keep and pass
// treat a list as a single argument. The caller's array has to stay alive until the list has been
// turned into a Java array or copied by keep.
struct TextList {
    // May be null; both toJava and keep then take the list as empty, whatever count says.
    const char** items;
    // Zero and negative counts both mean an empty list, so neither is used as an array length or
    // runs a loop.
    int count;
};

// The Java value of one argument; texts and lists become local references kept in `refs`.
jvalue toJava(JNIEnv* env, std::vector<jobject>& refs, const char* text) {
    // The new string is stored in the object member of the union and also recorded in refs,
    // because the caller has to free it after the Java call and not before. A null result is
    // recorded as well, and the freeing loop in callNow skips it.
    jvalue v;
    v.l = JniHelper::newStringUTF(env, text);
    refs.push_back(v.l);
    return v;
}

// The Java side picks the union member by the signature letter, so an argument that comes through
// this overload must stand against an I. No reference is made, hence the unnamed env and refs;
// they are there so that one expression in callNow fits every argument type.
jvalue toJava(JNIEnv*, std::vector<jobject>&, int number) {
    jvalue v;
    v.i = number;
    return v;
}

// Fills the 64-bit member, which matches a J in the signature. Overload choice follows the C++
// type of the wrapper's parameter, so changing that type without changing the signature would set
// one union member while Java reads another.
jvalue toJava(JNIEnv*, std::vector<jobject>&, int64_t number) {
    jvalue v;
    v.j = number;
    return v;
}

// Builds a String[] from the list. An empty list gives an array of length zero and not null: {ids,
// -1} and {nullptr, 3} both end with count 0. Java receives null for the array when the String
// class or the array itself cannot be had.
jvalue toJava(JNIEnv* env, std::vector<jobject>& refs, TextList list) {
    jvalue v;
    v.l = nullptr;
    int count = list.items && list.count > 0 ? list.count : 0;
    // This class reference is not added to refs, so callNow does not free it, unlike the array
    // made from it.
    jclass stringClass = JniHelper::cacheClass(env, "java/lang/String");
    if (!stringClass) return v;
    // The last argument is the initial value of the elements, so every slot starts as null until
    // the loop fills it.
    jobjectArray array = env->NewObjectArray(count, stringClass, nullptr);
    if (!array) {
        // A failed allocation leaves a Java exception pending, and most JNI functions must not be
        // called in that state. It is cleared here so that the remaining arguments can still be
        // converted and the call made, with null in place of this array.
        JniHelper::clearException(env, "making a text list");
        return v;
    }
    for (int i = 0; i < count; ++i) {
        // Each string's local reference is dropped as soon as the array holds the string, because
        // the array keeps it alive by itself. A list of 200 ids therefore needs one item reference
        // at a time and not 200, which matters as the local reference table is limited. A null
        // item leaves null in its slot.
        jstring item = JniHelper::newStringUTF(env, list.items[i]);
        env->SetObjectArrayElement(array, i, item);
        if (item) env->DeleteLocalRef(item);
    }
    // Recorded only after the array exists and is filled; the two early returns above leave refs
    // untouched, so there is nothing to free for them.
    refs.push_back(array);
    v.l = array;
    return v;
}

// A call's arguments kept for later: texts and text lists copied.
struct KeptTextList {
    // Owns the copied texts, which the caller's array may not outlive. The strings must not change
    // while the pointers below are in use.
    std::vector<std::string> items;
    // Scratch space that pass fills with pointers into items. It is mutable because the waiting
    // closure hands its kept arguments over as const references, yet the pointer array has to be
    // built at that moment.
    mutable std::vector<const char*> pointers;
};
// A std::string cannot be built from a null pointer, so null is kept as empty text. When a waiting
// call is finally made, such an argument therefore reaches Java as an empty string.
std::string keep(const char* text) { return text ? text : ""; }
// Numbers need no copying, but the overloads for them let callStatic apply keep to a whole
// argument pack without asking what each type is.
int keep(int number) { return number; }
int64_t keep(int64_t number) { return number; }
// Makes a deep copy of each text, since the caller may free or reuse its array once the wrapper
// returns. The null test sits in the loop condition, so null items or a count of zero or less
// gives an empty copy. Each element goes through the text overload, so a null element becomes an
// empty string.
KeptTextList keep(TextList list) {
    KeptTextList kept;
    for (int i = 0; list.items && i < list.count; ++i) kept.items.push_back(keep(list.items[i]));
    return kept;
}
// The counterpart of keep: it turns the stored form back into the type that the wrapper was given.
// The pointer reaches into the stored string, so it is valid only while the closure that owns the
// string exists, which covers the callNow made from inside it.
const char* pass(const std::string& text) { return text.c_str(); }
int pass(int number) { return number; }
int64_t pass(int64_t number) { return number; }
// The pointer array is built here and not in keep, because the kept list is moved or copied into
// the closure afterwards. A short string can hold its characters inside the std::string object
// itself, so pointers taken before such a move could refer to the old place. Clearing first keeps
// a second use from appending to the first one's pointers.
TextList pass(const KeptTextList& list) {
    list.pointers.clear();
    for (const std::string& item : list.items) list.pointers.push_back(item.c_str());
    // The result borrows both the pointer array and the texts from the kept list. For an empty
    // list data() may be null, which toJava accepts together with the count of 0.
    return TextList{list.pointers.data(), int(list.pointers.size())};
}

// Calls the static method now and returns its result as R (void, int, int64_t or std::string).
template <typename R, typename... Args>
R callNow(const BridgeJavaMethod& java, Args... args) {
    // The Java name is handed to clearException below, so that the helper is told which call it
    // belongs to.
    const char* method = java.name;
    JniMethodInfo info;
    // R() is valid for void as well, so one line covers all four result types: nothing, 0, 0 or an
    // empty string. The lookup comes before any argument is converted, so this way out has no
    // argument references to free.
    if (!JniHelper::getStaticMethodInfo(info, java.className, java.name, java.signature)) return R();
    // A JNIEnv belongs to one thread, so the one delivered with the lookup is used for this call
    // and is not stored anywhere.
    JNIEnv* env = info.env;
    std::vector<jobject> refs;
    // The extra slot keeps the array from having length zero when a method takes no arguments.
    // Braces evaluate the conversions from left to right, so the values stand in signature order
    // and the spare slot is zeroed. For submitScoreToCatagory(500, "a") the slots are the int 500,
    // a string reference and the unused zero; the Java call reads as many as the signature
    // declares.
    jvalue values[sizeof...(Args) + 1] = {toJava(env, refs, args)...};
    std::conditional_t<std::is_void_v<R>, int, R> result{};  // a void call keeps an unused int
    if constexpr (std::is_void_v<R>) {
        // The forms ending in A take an array of jvalue, which suits a parameter pack of any
        // length and avoids the promotions of C varargs.
        env->CallStaticVoidMethodA(info.classID, info.methodID, values);
        // An exception left pending would make later JNI calls on this thread invalid and could
        // surface in unrelated Java code, so it is cleared even though there is no result to
        // protect.
        JniHelper::clearException(env, method);
    } else if constexpr (std::is_same_v<R, int>) {
        // What JNI returns after a throw is not a meaningful value, so it is first held apart and
        // copied to result only if clearException reports that nothing was thrown.
        jint got = env->CallStaticIntMethodA(info.classID, info.methodID, values);
        if (!JniHelper::clearException(env, method)) result = got;
    } else if constexpr (std::is_same_v<R, int64_t>) {
        // Same order as for int, but with the long form of the call; the form has to agree with
        // the return type in the signature, here J.
        jlong got = env->CallStaticLongMethodA(info.classID, info.methodID, values);
        if (!JniHelper::clearException(env, method)) result = got;
    } else {
        // Stops a new result type from falling into the object branch unnoticed:
        // callStatic<float>, for instance, fails to compile here until it has a branch of its own.
        static_assert(std::is_same_v<R, std::string>);
        // The cast relies on the signature declaring a String as its result, because JNI hands
        // back a plain object. The reference is a new local one, separate from those in refs.
        auto text = static_cast<jstring>(env->CallStaticObjectMethodA(info.classID, info.methodID, values));
        if (!JniHelper::clearException(env, method)) result = JniHelper::jstring2string(env, text);
        // The text has already been copied into a std::string, so the Java string can go. The
        // pointer is null when the method threw or returned null.
        if (text) env->DeleteLocalRef(text);
    }
    // On a native thread that stays attached to the VM, local references are not freed when a C++
    // function returns, so a wrapper called every frame would fill the reference table without
    // this loop. It runs after the call, since the arguments have to live through it, and it is
    // reached whether or not Java threw.
    for (jobject ref : refs)
        if (ref) env->DeleteLocalRef(ref);
    // The class reference that came with the lookup is owned by this call, so it is released last
    // and info.classID must not be used after this line.
    env->DeleteLocalRef(info.classID);
    // The test is made at compile time, so the void version holds no return of the unused int,
    // which would not compile.
    if constexpr (!std::is_void_v<R>) return result;
}

// A wrapper's call: now, or (see above) once the VM is up.
template <typename R, typename... Args>
R callStatic(const BridgeJavaMethod& java, Args... args) {
    // Whether a call may wait is decided by its result type. isStarting is asked first, so after
    // startup the short circuit skips building the closure and its copies. deferUntilReady can
    // still refuse by returning false, and control then falls through to the direct call, so the
    // request is not lost between the two questions.
    if constexpr (std::is_void_v<R>) {
        // (The copies are made only while the VM starts.)
        if (JniHelper::isStarting() &&
            JniHelper::deferUntilReady([&java, kept = std::make_tuple(keep(args)...)] {
                // The descriptor is captured by reference, which holds because the k_ constants
                // live as long as the program; a temporary descriptor would dangle here. The tuple
                // is unpacked in argument order, and callNow is used directly so that the starting
                // check is not made again. Example: showLeaderboard("daily") stores a std::string
                // "daily" and later passes its c_str.
                std::apply([&java](const auto&... a) { callNow<void>(java, pass(a)...); }, kept);
            }))
            return;
        // Reached when the VM is not starting or when the deferral was refused. The arguments are
        // the caller's own pointers, without a copy, as they are needed only until this returns.
        callNow<void>(java, args...);
    } else {
        // The caller needs an answer now, so such a call is not put in the queue and is not
        // repeated later. During startup it can also overtake calls without a result that were
        // made before it and are still waiting.
        return JniHelper::isStarting() ? R() : callNow<R>(java, args...);
    }
}

// Signatures are compared exactly by JNI, including the semicolon after each class name. Each T
// stands for one String parameter and the closing V for no result. Nothing checks at compile time
// that the count matches the wrapper's arguments; a signature that Java does not have makes the
// lookup fail and the call turn into its default.
#define SIG_T "(Ljava/lang/String;)V"
#define SIG_TT "(Ljava/lang/String;Ljava/lang/String;)V"
#define SIG_TTT "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"
#define SIG_TTTT "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"

// Every wrapper's Java method: the wrapper, the class, the method's name and its JNI signature.
#define BRIDGE_JAVA_METHODS(X)                                                                             \
    X(openPrivacyWeb, PRIVACY_WEB_CLASS, "openPrivacyWeb", SIG_TTTT)                                       \
    X(closeHtml, PRIVACY_WEB_CLASS, "closeHtml", "()V")                                                    \
    X(initAmazon, QVSDK_CLASS, "iAzn", SIG_TTT)                                                            \
    X(initBannerAndSetHeight, QVSDK_CLASS, "iBNavpx", "([Ljava/lang/String;IIIII)V")                       \
    X(initInterstitialGroup, QVSDK_CLASS, "iIG", "([Ljava/lang/String;)V")                                 \
    X(initRewardVideoGroup, QVSDK_CLASS, "iRVG", "([Ljava/lang/String;)V")                                 \
    X(showBanner, QVSDK_CLASS, "shB", "()V")                                                               \
    X(hideBanner, QVSDK_CLASS, "hdB", "()V")                                                               \
    X(removeBanner, QVSDK_CLASS, "rvB", "()V")                                                             \
    X(isCanShowInterstitial, QVSDK_CLASS, "iCSIWA", "()I")                                                 \
    X(isCanShowInterstitialGroup, QVSDK_CLASS, "iCSIG", "()I")                                             \
    X(isCanShowInterstitialGroupInterval, QVSDK_CLASS, "iCSIGI", "(I)I")                                   \
    X(showInterstitialGroup, QVSDK_CLASS, "shIG", "()Ljava/lang/String;")                                  \
    X(showInterstitialGroupInterval, QVSDK_CLASS, "shIGI", "(I)Ljava/lang/String;")                        \
    X(isCanShowRewardVideoGroup, QVSDK_CLASS, "iCSRVG", "()I")                                             \
    X(showRewardVideoGroup, QVSDK_CLASS, "shRVG", "()V")                                                   \
    X(authenticateLocalPlayer, QVSDK_CLASS, "gcahLP", "()V")                                               \
    X(submitScoreToCatagory, QVSDK_CLASS, "sbScTC", "(ILjava/lang/String;)V")                              \
    X(showLeaderboard, QVSDK_CLASS, "shLb", SIG_T)                                                         \
    X(showGameCenter, QVSDK_CLASS, "shGC", "()V")                                                          \
    X(showAchievements, QVSDK_CLASS, "shAm", "()V")                                                        \
    X(rateAppSystem, QVSDK_CLASS, "sRaAp", SIG_TT)                                                         \
    X(dianZan, QVSDK_CLASS, "QVDZn", "()V")                                                                \
    X(shareApp, QVSDK_CLASS, "saA", SIG_TTTT)                                                              \
    X(shareAppFacebook, QVSDK_CLASS, "saAF", SIG_TTTT)                                                     \
    X(shareAppTwitter, QVSDK_CLASS, "saAT", SIG_TTTT)                                                      \
    X(shareAppInstagram, QVSDK_CLASS, "saAI", SIG_TTTT)                                                    \
    X(sendMailUrl, QVSDK_CLASS, "sdMaU", SIG_TTTT)                                                         \
    X(getEmailBody, QVSDK_CLASS, "gElBd", "()Ljava/lang/String;")                                          \
    X(faceBook, QVSDK_CLASS, "QVFB", SIG_TT)                                                               \
    X(instagram, QVSDK_CLASS, "QVIg", SIG_T)                                                               \
    X(twitter, QVSDK_CLASS, "QVTt", SIG_T)                                                                 \
    X(copyFileFromAssetsToSDCard, QVSDK_CLASS, "cFFATSDC", SIG_TT)                                         \
    X(getVersion, QVSDK_CLASS, "QVgVe", "()I")                                                             \
    X(requestExternalStorage, QVSDK_CLASS, "QVRqES", "()V")                                                \
    X(openUrl, QVSDK_CLASS, "QVOnU", SIG_T)                                                                \
    X(isIphoneX, QVSDK_CLASS, "iIneX", "()I")                                                              \
    X(TGAEvent, QVSDK_CLASS, "TGE", SIG_TT)                                                                \
    X(setTGAEventPublicProperties, QVSDK_CLASS, "setTGEPP", SIG_T)                                         \
    X(setTGAUserProperties, QVSDK_CLASS, "setTGUP", SIG_T)                                                 \
    X(setTGAUserPropertiesOnce, QVSDK_CLASS, "setTGUPO", SIG_T)                                            \
    X(addTGAUserProperties, QVSDK_CLASS, "addTGUP", SIG_T)                                                 \
    X(setIsNewUser, QVSDK_CLASS, "setIsNeUr", "(I)V")                                                      \
    X(addDayCompleteLevel, QVSDK_CLASS, "aDClLl", "()V")                                                   \
    X(setGDPRResult, QVSDK_CLASS, "sGRRlt", "(I)V")                                                        \
    X(clearQVSDKAllData, QVSDK_CLASS, "crAlDt", "()V")                                                     \
    X(sucPassLevel, QVSDK_CLASS, "SPLl", "()V")                                                            \
    X(initAmazonVideo, QVSDK_CLASS, "initAmazonVideo", "(Ljava/lang/String;)V")                            \
    X(initBanner, QVSDK_CLASS, "initBanner", "([Ljava/lang/String;)V")                                     \
    X(initBannerNav, QVSDK_CLASS, "initBannerNav", "([Ljava/lang/String;)V")                               \
    X(ifSucFetchBanner, QVSDK_CLASS, "ifSucFetchBanner", "()I")                                            \
    X(getBannerHeightPx, QVSDK_CLASS, "getBannerHeightPx", "()I")                                          \
    X(getBannerHeightPxHavePad, QVSDK_CLASS, "getBannerHeightPxHavePad", "()I")                            \
    X(initInterstitial, QVSDK_CLASS, "initInterstitial", "([Ljava/lang/String;)V")                         \
    X(isCanShowInterstitialInterval, QVSDK_CLASS, "isCanShowInterstitialInterval", "(I)I")                 \
    X(showInterstitial, QVSDK_CLASS, "showInterstitial", "()Ljava/lang/String;")                           \
    X(showInterstitialInterval, QVSDK_CLASS, "showInterstitialInterval", "(I)Ljava/lang/String;")          \
    X(showInterstitialGroupWithName, QVSDK_CLASS, "showInterstitialGroupWithName",                         \
      "(Ljava/lang/String;)Ljava/lang/String;")                                                            \
    X(initRewardVideo, QVSDK_CLASS, "initRewardVideo", "([Ljava/lang/String;)V")                           \
    X(isRewardVideoHP, QVSDK_CLASS, "isRewardVideoHP", "()I")                                              \
    X(isCanShowRewardvideo, QVSDK_CLASS, "isCanShowRewardvideo", "()I")                                    \
    X(showRewardvideo, QVSDK_CLASS, "showRewardvideo", "()V")                                              \
    X(showRewardVideoGroupWithName, QVSDK_CLASS, "showRewardVideoGroupWithName", "(Ljava/lang/String;)V")  \
    X(initLocalVideo, QVSDK_CLASS, "initLocalVideo", "(Ljava/lang/String;)V")                              \
    X(ifSucFetchLocalVideo, QVSDK_CLASS, "ifSucFetchLocalVideo", "()I")                                    \
    X(showLocalVideo, QVSDK_CLASS, "showLocalVideo", "()V")                                                \
    X(initNativeAds, QVSDK_CLASS, "initNativeAds", "([Ljava/lang/String;)V")                               \
    X(isCanShowNativeAds, QVSDK_CLASS, "isCanShowNativeAds", "()I")                                        \
    X(showNativeAds, QVSDK_CLASS, "showNativeAds", "(IIII)V")                                              \
    X(hideNativeAds, QVSDK_CLASS, "hideNativeAds", "()V")                                                  \
    X(hideAndRefreshNativeAds, QVSDK_CLASS, "hideAndRefreshNativeAds", "()V")                              \
    X(hideAndRefreshNativeAdsInterval, QVSDK_CLASS, "hideAndRefreshNativeAdsInterval", "(I)V")             \
    X(setAdLoadingViewText, QVSDK_CLASS, "setAdLoadingViewText", "(Ljava/lang/String;)V")                  \
    X(reachPlacementBanner, QVSDK_CLASS, "reachPlacementBanner", "(Ljava/lang/String;)V")                  \
    X(reachPlacementInterstitial, QVSDK_CLASS, "reachPlacementInterstitial", "(Ljava/lang/String;)V")      \
    X(reachPlacementRewardVideo, QVSDK_CLASS, "reachPlacementRewardVideo", "(Ljava/lang/String;)V")        \
    X(triggerPlacementInterstitial, QVSDK_CLASS, "triggerPlacementInterstitial", "(Ljava/lang/String;)V")  \
    X(triggerPlacementRewardVideo, QVSDK_CLASS, "triggerPlacementRewardVideo", "(Ljava/lang/String;)V")    \
    X(isFacebookAlreadyLogin, QVSDK_CLASS, "isFacebookAlreadyLogin", "()I")                                \
    X(loginFacebook, QVSDK_CLASS, "loginFacebook", "()V")                                                  \
    X(loginFacebookWithFriends, QVSDK_CLASS, "loginFacebookWithFriends", "()V")                            \
    X(logoutFacebook, QVSDK_CLASS, "logoutFacebook", "()V")                                                \
    X(shareFacebook, QVSDK_CLASS, "shareFacebook",                                                         \
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")                       \
    X(inviteFacebook, QVSDK_CLASS, "inviteFacebook", "(Ljava/lang/String;Ljava/lang/String;)V")            \
    X(requestPublishPermission, QVSDK_CLASS, "requestPublishPermission", "()V")                            \
    X(getFacebookFriendsImage, QVSDK_CLASS, "getFacebookFriendsImage", "(Ljava/lang/String;)V")            \
    X(getFacebookUserGameFriends, QVSDK_CLASS, "getFacebookUserGameFriends", "()V")                        \
    X(getFacebookUserID, QVSDK_CLASS, "getFacebookUserID", "()Ljava/lang/String;")                         \
    X(getFacebookUserName, QVSDK_CLASS, "getFacebookUserName", "()Ljava/lang/String;")                     \
    X(isGoogleAlreadyLogin, QVSDK_CLASS, "isGoogleAlreadyLogin", "()I")                                    \
    X(loginGoogle, QVSDK_CLASS, "loginGoogle", "()V")                                                      \
    X(logoutGoogle, QVSDK_CLASS, "logoutGoogle", "()V")                                                    \
    X(getGoogleUserID, QVSDK_CLASS, "getGoogleUserID", "()Ljava/lang/String;")                             \
    X(getGoogleUserName, QVSDK_CLASS, "getGoogleUserName", "()Ljava/lang/String;")                         \
    X(shareAppAllUrl, QVSDK_CLASS, "shareAppAllUrl", "(Ljava/lang/String;Ljava/lang/String;)V")            \
    X(mailWithAttach, QVSDK_CLASS, "mailWithAttach",                                                       \
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")                       \
    X(oneLink, QVSDK_CLASS, "oneLink", "(Ljava/lang/String;)V")                                            \
    X(copyToClipboard, QVSDK_CLASS, "copyToClipboard", "(Ljava/lang/String;)V")                            \
    X(tenjinEvent, QVSDK_CLASS, "tenjinEvent", "(Ljava/lang/String;)V")                                    \
    X(tenjinEventWithValue, QVSDK_CLASS, "tenjinEventWithValue", "(Ljava/lang/String;I)V")                 \
    X(firebaseEvent, QVSDK_CLASS, "firebaseEvent", "(Ljava/lang/String;)V")                                \
    X(firebaseEventWithValue, QVSDK_CLASS, "firebaseEventWithValue",                                       \
      "(Ljava/lang/String;Ljava/lang/String;)V")                                                           \
    X(firebaseSetUserProperty, QVSDK_CLASS, "firebaseSetUserProperty",                                     \
      "(Ljava/lang/String;Ljava/lang/String;)V")                                                           \
    X(FacebookEvent, QVSDK_CLASS, "FacebookEvent", "(Ljava/lang/String;)V")                                \
    X(addEventSentCountry, QVSDK_CLASS, "addEventSentCountry", "(Ljava/lang/String;)V")                    \
    X(sendLevelEventToFB, QVSDK_CLASS, "sendLevelEventToFB", "(I)V")                                       \
    X(sendAdEventToFB, QVSDK_CLASS, "sendAdEventToFB", "(Ljava/lang/String;)V")                            \
    X(addDayStartLevel, QVSDK_CLASS, "addDayStartLevel", "()V")                                            \
    X(startLevel, QVSDK_CLASS, "startLevel", "(I)V")                                                       \
    X(finishLevel, QVSDK_CLASS, "finishLevel", "(I)V")                                                     \
    X(gameLoadFinish, QVSDK_CLASS, "gameLoadFinish", "()V")                                                \
    X(irateEvent, QVSDK_CLASS, "irateEvent", "()V")                                                        \
    X(KDSEvent, QVSDK_CLASS, "KDSEvent", "(Ljava/lang/String;Ljava/lang/String;)V")                        \
    X(setKDSEventPublicProperties, QVSDK_CLASS, "setKDSEventPublicProperties", "(Ljava/lang/String;)V")    \
    X(setKDSUserProperties, QVSDK_CLASS, "setKDSUserProperties", "(Ljava/lang/String;)V")                  \
    X(getFireBaseCfgString, QVSDK_CLASS, "getFireBaseCfgString", "(Ljava/lang/String;)Ljava/lang/String;") \
    X(getFireBaseCfgLong, QVSDK_CLASS, "getFireBaseCfgLong", "(Ljava/lang/String;)J")                      \
    X(getFirebaseTestVaule1, QVSDK_CLASS, "getFirebaseTestVaule1", "()Ljava/lang/String;")                 \
    X(getFirebaseTestVaule2, QVSDK_CLASS, "getFirebaseTestVaule2", "()Ljava/lang/String;")                 \
    X(getFirebaseTestGroupID, QVSDK_CLASS, "getFirebaseTestGroupID", "()I")                                \
    X(getFirebaseTestTestID, QVSDK_CLASS, "getFirebaseTestTestID", "()I")                                  \
    X(getInfoboxVersion, QVSDK_CLASS, "getInfoboxVersion", "()I")                                          \
    X(getFirebaseRankID, QVSDK_CLASS, "getFirebaseRankID", "()Ljava/lang/String;")                         \
    X(getFireBaseDBData, QVSDK_CLASS, "getFireBaseDBData", "(Ljava/lang/String;)V")                        \
    X(submitFireBaseScore, QVSDK_CLASS, "submitFireBaseScore", "(Ljava/lang/String;I)V")                   \
    X(getFireBaseScores, QVSDK_CLASS, "getFireBaseScores", "(Ljava/lang/String;I)V")                       \
    X(getFireBaseScoreByFBUserID, QVSDK_CLASS, "getFireBaseScoreByFBUserID", "(Ljava/lang/String;)V")      \
    X(getFireBaseInfoboxVersion, QVSDK_CLASS, "getFireBaseInfoboxVersion", "()V")                          \
    X(getFireBaseInfoboxUpdate, QVSDK_CLASS, "getFireBaseInfoboxUpdate", "()V")                            \
    X(uploadFirebaseFile, QVSDK_CLASS, "uploadFirebaseFile", "(Ljava/lang/String;)V")                      \
    X(forceUploadFirebaseFile, QVSDK_CLASS, "forceUploadFirebaseFile", "(Ljava/lang/String;)V")            \
    X(downloadFirebaseFile, QVSDK_CLASS, "downloadFirebaseFile", "(Ljava/lang/String;)V")                  \
    X(forceDownloadFirebaseFile, QVSDK_CLASS, "forceDownloadFirebaseFile", "(Ljava/lang/String;)V")        \
    X(setFirebaseReplaceDataComplete, QVSDK_CLASS, "setFirebaseReplaceDataComplete", "()V")                \
    X(getFirebaseMetaData, QVSDK_CLASS, "getFirebaseMetaData", "(Ljava/lang/String;)V")                    \
    X(cancelDownloadFirebaseFile, QVSDK_CLASS, "cancelDownloadFirebaseFile", "()V")                        \
    X(isNeedDownloadFirebaseFile, QVSDK_CLASS, "isNeedDownloadFirebaseFile", "(Ljava/lang/String;)V")      \
    X(renameFile, QVSDK_CLASS, "renameFile", "(Ljava/lang/String;Ljava/lang/String;)I")                    \
    X(deleteFirebaseFile, QVSDK_CLASS, "deleteFirebaseFile", "(Ljava/lang/String;)V")                      \
    X(setSyncType, QVSDK_CLASS, "setSyncType", "(I)V")                                                     \
    X(reportAchievement, QVSDK_CLASS, "reportAchievement", "(Ljava/lang/String;I)V")                       \
    X(getGameCenterPlayerCenteredScores, QVSDK_CLASS, "getGameCenterPlayerCenteredScores",                 \
      "(Ljava/lang/String;)V")                                                                             \
    X(getGameCenterTopScores, QVSDK_CLASS, "getGameCenterTopScores", "(Ljava/lang/String;)V")              \
    X(getPlayerScore, QVSDK_CLASS, "getPlayerScore", "(Ljava/lang/String;)I")                              \
    X(startNotification, QVSDK_CLASS, "startNotification", "(Ljava/lang/String;II)V")                      \
    X(startNotificationNew, QVSDK_CLASS, "startNotificationNew",                                           \
      "([Ljava/lang/String;[Ljava/lang/String;)V")                                                         \
    X(cancelAllNotifications, QVSDK_CLASS, "cancelAllNotifications", "()V")                                \
    X(cancelNotificationById, QVSDK_CLASS, "cancelNotificationById", "(I)V")                               \
    X(isNotificationEnabled, QVSDK_CLASS, "isNotificationEnabled", "()I")                                  \
    X(goToSet, QVSDK_CLASS, "goToSet", "()V")                                                              \
    X(getTotalMemory, QVSDK_CLASS, "getTotalMemory", "()J")                                                \
    X(getAvailMemory, QVSDK_CLASS, "getAvailMemory", "()J")                                                \
    X(isLangZh, QVSDK_CLASS, "isLangZh", "()I")                                                            \
    X(getVersionName, QVSDK_CLASS, "getVersionName", "()Ljava/lang/String;")                               \
    X(getLocalLanguage, QVSDK_CLASS, "getLocalLanguage", "()Ljava/lang/String;")                           \
    X(getAllLocalLanguage, QVSDK_CLASS, "getAllLocalLanguage", "()Ljava/lang/String;")                     \
    X(getNetUTCTimeSec, QVSDK_CLASS, "getNetUTCTimeSec", "()J")                                            \
    X(isNetworkConnected, QVSDK_CLASS, "isNetworkConnected", "()I")                                        \
    X(isPad, QVSDK_CLASS, "isPad", "()I")                                                                  \
    X(vibrate, QVSDK_CLASS, "vibrate", "(J)V")                                                             \
    X(requestCamera, QVSDK_CLASS, "requestCamera", "()V")                                                  \
    X(requestAlbum, QVSDK_CLASS, "requestAlbum", "()V")                                                    \
    X(isPermissionCameraGranted, QVSDK_CLASS, "isPermissionCameraGranted", "()I")                          \
    X(isPermissionAlbumGranted, QVSDK_CLASS, "isPermissionAlbumGranted", "()I")                            \
    X(requestPermission, QVSDK_CLASS, "requestPermission", "(Ljava/lang/String;)V")                        \
    X(isPermissionGranted, QVSDK_CLASS, "isPermissionGranted", "(Ljava/lang/String;)I")                    \
    X(saveImageToPhotoAlbum, QVSDK_CLASS, "saveImageToPhotoAlbum", "(Ljava/lang/String;)V")                \
    X(selectFromAlbum, QVSDK_CLASS, "selectFromAlbum", "()V")                                              \
    X(ifInstallSoftware, QVSDK_CLASS, "ifInstallSoftware", "(Ljava/lang/String;)I")                        \
    X(openStore, QVSDK_CLASS, "openStore", "(Ljava/lang/String;)V")                                        \
    X(openStoreApp, QVSDK_CLASS, "openStoreApp", "(Ljava/lang/String;)V")                                  \
    X(requestImpressionUrl, QVSDK_CLASS, "requestImpressionUrl", "(Ljava/lang/String;)V")                  \
    X(getIsGDPROK, QVSDK_CLASS, "getIsGDPROK", "()I")                                                      \
    X(isGDPRRegion, QVSDK_CLASS, "isGDPRRegion", "()I")

// Turns one table row into a constant, for example const BridgeJavaMethod
// k_showBanner{QVSDK_CLASS, "shB", "()V"}. The wrapper name is pasted into an identifier, so a
// duplicate row is a redefinition and does not compile. The name in quotes is the one looked up in
// Java and often differs from the wrapper's.
#define BRIDGE_DEFINE_METHOD(wrapper, cls, name, signature) \
    const BridgeJavaMethod k_##wrapper{cls, name, signature};
// Creates the constants at namespace scope, which gives them the program-long lifetime that
// waiting calls rely on. A new wrapper starts with a row in the table; without it the k_ name it
// uses does not exist.
BRIDGE_JAVA_METHODS(BRIDGE_DEFINE_METHOD)

}  // namespace

// Gives other code the same descriptors that the wrappers use, in table order. Because both come
// from one table, a method added there appears in this list without further work.
const std::vector<BridgeJavaMethod>& bridgeJavaMethods() {
// The second expansion of the table keeps just the constant's name and a comma; the comma after
// the last row is allowed in a braced list.
#define BRIDGE_LIST_METHOD(wrapper, cls, name, signature) k_##wrapper,
    // Built once, on the first call, with initialisation that C++ guards against concurrent first
    // calls. It holds copies of the descriptors, and the returned reference stays valid after the
    // function returns.
    static const std::vector<BridgeJavaMethod> methods = {BRIDGE_JAVA_METHODS(BRIDGE_LIST_METHOD)};
    return methods;
}

#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {

// The wrappers below follow one pattern: the template argument must agree with the end of the
// row's signature (void with V, int with I, int64_t with J, std::string with String), and the
// arguments must come in the signature's order. C linkage leaves the names unmangled and rules out
// overloads, so each wrapper needs a name of its own.
void openPrivacyWeb(const char* a, const char* b, const char* c, const char* d) {
    callStatic<void>(k_openPrivacyWeb, a, b, c, d);
}
// This and openPrivacyWeb are the two wrappers whose rows name PRIVACY_WEB_CLASS; the rows of the
// others name QVSDK_CLASS.
void closeHtml() { callStatic<void>(k_closeHtml); }

void initAmazon(const char* appId, const char* bannerId, const char* interstitialId) {
    callStatic<void>(k_initAmazon, appId, bannerId, interstitialId);
}
// The count travels twice: as the length of the Java array and as the first of the five ints that
// the signature asks for after it. The int is passed as given while the array length is limited to
// zero or more, so ids of null with a count of 3 arrive as an empty array and a 3.
void initBannerAndSetHeight(const char** ids, int count, int a, int b, int c, int height) {
    callStatic<void>(k_initBannerAndSetHeight, TextList{ids, count}, count, a, b, c, height);
}
// Here Java gets the array alone and can take the number of ids from its length, so count serves
// only to build it.
void initInterstitialGroup(const char** ids, int count) {
    callStatic<void>(k_initInterstitialGroup, TextList{ids, count});
}
void initRewardVideoGroup(const char** ids, int count) {
    callStatic<void>(k_initRewardVideoGroup, TextList{ids, count});
}
// Calls such as these made during startup are queued one by one and not merged: a show followed by
// a hide is replayed as both, in that order.
void showBanner() { callStatic<void>(k_showBanner); }
void hideBanner() { callStatic<void>(k_hideBanner); }
void removeBanner() { callStatic<void>(k_removeBanner); }
// A 0 can be Java's own answer, but it is also what comes back while the VM starts, when the
// method is not found or when it throws. The caller cannot tell these apart from the result.
int isCanShowInterstitial() { return callStatic<int>(k_isCanShowInterstitial); }
int isCanShowInterstitialGroup() { return callStatic<int>(k_isCanShowInterstitialGroup); }
int isCanShowInterstitialGroupInterval(int placement) {
    return callStatic<int>(k_isCanShowInterstitialGroupInterval, placement);
}
// Although it asks for an action, this returns text and so follows the rule for calls with a
// result: made during startup, it answers an empty string and is not carried out later.
std::string showInterstitialGroup() { return callStatic<std::string>(k_showInterstitialGroup); }
std::string showInterstitialGroupInterval(int placement) {
    return callStatic<std::string>(k_showInterstitialGroupInterval, placement);
}
int isCanShowRewardVideoGroup() { return callStatic<int>(k_isCanShowRewardVideoGroup); }
void showRewardVideoGroup() { callStatic<void>(k_showRewardVideoGroup); }
void authenticateLocalPlayer() { callStatic<void>(k_authenticateLocalPlayer); }
// The number comes first and the text second, as in (ILjava/lang/String;)V. submitFireBaseScore
// has them the other way round, so the two cannot share a signature.
void submitScoreToCatagory(int score, const char* category) {
    callStatic<void>(k_submitScoreToCatagory, score, category);
}
void showLeaderboard(const char* board) { callStatic<void>(k_showLeaderboard, board); }
void showGameCenter() { callStatic<void>(k_showGameCenter); }
void showAchievements() { callStatic<void>(k_showAchievements); }
void rateAppSystem(const char* packageName, const char* appId) {
    callStatic<void>(k_rateAppSystem, packageName, appId);
}
void dianZan() { callStatic<void>(k_dianZan); }
// The four shareApp wrappers that take a text and a picture have the same signature, SIG_TTTT, and
// differ in the Java method alone. A mixed-up k_ constant among them would compile and run but
// reach the wrong method.
void shareApp(const char* text, const char* picture, const char* a, const char* b) {
    callStatic<void>(k_shareApp, text, picture, a, b);
}
void shareAppFacebook(const char* text, const char* picture, const char* a, const char* b) {
    callStatic<void>(k_shareAppFacebook, text, picture, a, b);
}
void shareAppTwitter(const char* text, const char* picture, const char* a, const char* b) {
    callStatic<void>(k_shareAppTwitter, text, picture, a, b);
}
void shareAppInstagram(const char* text, const char* picture, const char* a, const char* b) {
    callStatic<void>(k_shareAppInstagram, text, picture, a, b);
}
// Also the path that emailTo takes, so a change in the meaning or order of these four texts has to
// be carried over there.
void sendMailUrl(const char* recipient, const char* second, const char* subject, const char* body) {
    callStatic<void>(k_sendMailUrl, recipient, second, subject, body);
}
std::string getEmailBody() { return callStatic<std::string>(k_getEmailBody); }
void faceBook(const char* pageName, const char* pageId) { callStatic<void>(k_faceBook, pageName, pageId); }
void instagram(const char* account) { callStatic<void>(k_instagram, account); }
void twitter(const char* account) { callStatic<void>(k_twitter, account); }
// Has no result, so the caller is not told whether the copy worked, and during startup the copy
// has not yet been made when this returns.
void copyFileFromAssetsToSDCard(const char* from, const char* to) {
    callStatic<void>(k_copyFileFromAssetsToSDCard, from, to);
}
int getVersion() { return callStatic<int>(k_getVersion); }
void requestExternalStorage() { callStatic<void>(k_requestExternalStorage); }
void openUrl(const char* url) { callStatic<void>(k_openUrl, url); }
int isIphoneX() { return callStatic<int>(k_isIphoneX); }
// Both texts go to Java unparsed and unchecked. If the call has to wait, keep has copied them, so
// the caller may release its buffers as soon as this returns.
void TGAEvent(const char* name, const char* properties) { callStatic<void>(k_TGAEvent, name, properties); }
void setTGAEventPublicProperties(const char* json) { callStatic<void>(k_setTGAEventPublicProperties, json); }
void setTGAUserProperties(const char* json) { callStatic<void>(k_setTGAUserProperties, json); }
void setTGAUserPropertiesOnce(const char* json) { callStatic<void>(k_setTGAUserPropertiesOnce, json); }
void addTGAUserProperties(const char* json) { callStatic<void>(k_addTGAUserProperties, json); }
// The flag is passed as an int because the signature says I; a Java boolean would need Z and a
// toJava overload that fills another member of the union.
void setIsNewUser(int isNew) { callStatic<void>(k_setIsNewUser, isNew); }
void addDayCompleteLevel() { callStatic<void>(k_addDayCompleteLevel); }
void setGDPRResult(int result) { callStatic<void>(k_setGDPRResult, result); }
void clearQVSDKAllData() { callStatic<void>(k_clearQVSDKAllData); }
void sucPassLevel() { callStatic<void>(k_sucPassLevel); }

// --- further wrappers --------------------------------------------------------------------------
void initAmazonVideo(const char* t1) { callStatic<void>(k_initAmazonVideo, t1); }
// Uses the same folding of pointer and count as the group wrappers, so a null list still reaches
// Java as an empty array.
void initBanner(const char** list1, int count1) { callStatic<void>(k_initBanner, TextList{list1, count1}); }
void initBannerNav(const char** list1, int count1) {
    callStatic<void>(k_initBannerNav, TextList{list1, count1});
}
int ifSucFetchBanner() { return callStatic<int>(k_ifSucFetchBanner); }
int getBannerHeightPx() { return callStatic<int>(k_getBannerHeightPx); }
int getBannerHeightPxHavePad() { return callStatic<int>(k_getBannerHeightPxHavePad); }
void initInterstitial(const char** list1, int count1) {
    callStatic<void>(k_initInterstitial, TextList{list1, count1});
}
int isCanShowInterstitialInterval(int i1) { return callStatic<int>(k_isCanShowInterstitialInterval, i1); }
std::string showInterstitial() { return callStatic<std::string>(k_showInterstitial); }
std::string showInterstitialInterval(int i1) {
    return callStatic<std::string>(k_showInterstitialInterval, i1);
}
// Handles references in both directions: the argument's string is freed through refs, while the
// returned string is freed on its own after its text has been copied.
std::string showInterstitialGroupWithName(const char* t1) {
    return callStatic<std::string>(k_showInterstitialGroupWithName, t1);
}
void initRewardVideo(const char** list1, int count1) {
    callStatic<void>(k_initRewardVideo, TextList{list1, count1});
}
int isRewardVideoHP() { return callStatic<int>(k_isRewardVideoHP); }
int isCanShowRewardvideo() { return callStatic<int>(k_isCanShowRewardvideo); }
void showRewardvideo() { callStatic<void>(k_showRewardvideo); }
void showRewardVideoGroupWithName(const char* t1) { callStatic<void>(k_showRewardVideoGroupWithName, t1); }
void initLocalVideo(const char* t1) { callStatic<void>(k_initLocalVideo, t1); }
int ifSucFetchLocalVideo() { return callStatic<int>(k_ifSucFetchLocalVideo); }
void showLocalVideo() { callStatic<void>(k_showLocalVideo); }
void initNativeAds(const char** list1, int count1) {
    callStatic<void>(k_initNativeAds, TextList{list1, count1});
}
int isCanShowNativeAds() { return callStatic<int>(k_isCanShowNativeAds); }
// Four values of the same type, so the compiler cannot notice a swap; their order here is the
// order in which Java receives them.
void showNativeAds(int i1, int i2, int i3, int i4) { callStatic<void>(k_showNativeAds, i1, i2, i3, i4); }
void hideNativeAds() { callStatic<void>(k_hideNativeAds); }
void hideAndRefreshNativeAds() { callStatic<void>(k_hideAndRefreshNativeAds); }
void hideAndRefreshNativeAdsInterval(int i1) { callStatic<void>(k_hideAndRefreshNativeAdsInterval, i1); }
void setAdLoadingViewText(const char* t1) { callStatic<void>(k_setAdLoadingViewText, t1); }
void reachPlacementBanner(const char* t1) { callStatic<void>(k_reachPlacementBanner, t1); }
void reachPlacementInterstitial(const char* t1) { callStatic<void>(k_reachPlacementInterstitial, t1); }
void reachPlacementRewardVideo(const char* t1) { callStatic<void>(k_reachPlacementRewardVideo, t1); }
void triggerPlacementInterstitial(const char* t1) { callStatic<void>(k_triggerPlacementInterstitial, t1); }
void triggerPlacementRewardVideo(const char* t1) { callStatic<void>(k_triggerPlacementRewardVideo, t1); }
int isFacebookAlreadyLogin() { return callStatic<int>(k_isFacebookAlreadyLogin); }
void loginFacebook() { callStatic<void>(k_loginFacebook); }
void loginFacebookWithFriends() { callStatic<void>(k_loginFacebookWithFriends); }
void logoutFacebook() { callStatic<void>(k_logoutFacebook); }
// The row spells its signature out, but it is the same text as SIG_TTTT.
void shareFacebook(const char* t1, const char* t2, const char* t3, const char* t4) {
    callStatic<void>(k_shareFacebook, t1, t2, t3, t4);
}
void inviteFacebook(const char* t1, const char* t2) { callStatic<void>(k_inviteFacebook, t1, t2); }
void requestPublishPermission() { callStatic<void>(k_requestPublishPermission); }
void getFacebookFriendsImage(const char* t1) { callStatic<void>(k_getFacebookFriendsImage, t1); }
// Despite its name this returns nothing: the row's signature ends in V, so whatever Java obtains
// does not come back through this call.
void getFacebookUserGameFriends() { callStatic<void>(k_getFacebookUserGameFriends); }
std::string getFacebookUserID() { return callStatic<std::string>(k_getFacebookUserID); }
std::string getFacebookUserName() { return callStatic<std::string>(k_getFacebookUserName); }
int isGoogleAlreadyLogin() { return callStatic<int>(k_isGoogleAlreadyLogin); }
void loginGoogle() { callStatic<void>(k_loginGoogle); }
void logoutGoogle() { callStatic<void>(k_logoutGoogle); }
std::string getGoogleUserID() { return callStatic<std::string>(k_getGoogleUserID); }
std::string getGoogleUserName() { return callStatic<std::string>(k_getGoogleUserName); }
void shareAppAllUrl(const char* t1, const char* t2) { callStatic<void>(k_shareAppAllUrl, t1, t2); }
void mailWithAttach(const char* t1, const char* t2, const char* t3, const char* t4) {
    callStatic<void>(k_mailWithAttach, t1, t2, t3, t4);
}
void oneLink(const char* t1) { callStatic<void>(k_oneLink, t1); }
void copyToClipboard(const char* t1) { callStatic<void>(k_copyToClipboard, t1); }
void tenjinEvent(const char* t1) { callStatic<void>(k_tenjinEvent, t1); }
// Text first, then the number, as in (Ljava/lang/String;I)V. The two argument types go through
// different toJava overloads within the same call.
void tenjinEventWithValue(const char* t1, int i2) { callStatic<void>(k_tenjinEventWithValue, t1, i2); }
void firebaseEvent(const char* t1) { callStatic<void>(k_firebaseEvent, t1); }
void firebaseEventWithValue(const char* t1, const char* t2) {
    callStatic<void>(k_firebaseEventWithValue, t1, t2);
}
void firebaseSetUserProperty(const char* t1, const char* t2) {
    callStatic<void>(k_firebaseSetUserProperty, t1, t2);
}
void FacebookEvent(const char* t1) { callStatic<void>(k_FacebookEvent, t1); }
void addEventSentCountry(const char* t1) { callStatic<void>(k_addEventSentCountry, t1); }
void sendLevelEventToFB(int i1) { callStatic<void>(k_sendLevelEventToFB, i1); }
void sendAdEventToFB(const char* t1) { callStatic<void>(k_sendAdEventToFB, t1); }
void addDayStartLevel() { callStatic<void>(k_addDayStartLevel); }
void startLevel(int i1) { callStatic<void>(k_startLevel, i1); }
void finishLevel(int i1) { callStatic<void>(k_finishLevel, i1); }
void gameLoadFinish() { callStatic<void>(k_gameLoadFinish); }
void irateEvent() { callStatic<void>(k_irateEvent); }
void KDSEvent(const char* t1, const char* t2) { callStatic<void>(k_KDSEvent, t1, t2); }
void setKDSEventPublicProperties(const char* t1) { callStatic<void>(k_setKDSEventPublicProperties, t1); }
void setKDSUserProperties(const char* t1) { callStatic<void>(k_setKDSUserProperties, t1); }
// An empty string stands for every failure as well as for a value that is really empty, so a
// caller that needs its own fallback has to supply it on seeing empty text.
std::string getFireBaseCfgString(const char* t1) {
    return callStatic<std::string>(k_getFireBaseCfgString, t1);
}
// The result type must stay int64_t, because it selects CallStaticLongMethodA; asking for int
// would call a method that returns J through the int form.
int64_t getFireBaseCfgLong(const char* t1) { return callStatic<int64_t>(k_getFireBaseCfgLong, t1); }
// The spelling is part of the contract: the row looks up a Java method with exactly this name, so
// correcting it in the table alone would make the lookup fail and the answer permanently empty.
std::string getFirebaseTestVaule1() { return callStatic<std::string>(k_getFirebaseTestVaule1); }
std::string getFirebaseTestVaule2() { return callStatic<std::string>(k_getFirebaseTestVaule2); }
int getFirebaseTestGroupID() { return callStatic<int>(k_getFirebaseTestGroupID); }
int getFirebaseTestTestID() { return callStatic<int>(k_getFirebaseTestTestID); }
int getInfoboxVersion() { return callStatic<int>(k_getInfoboxVersion); }
std::string getFirebaseRankID() { return callStatic<std::string>(k_getFirebaseRankID); }
// Like the other wrappers here named get that return void, this hands over a request and brings no
// data back, and during startup the request itself waits.
void getFireBaseDBData(const char* t1) { callStatic<void>(k_getFireBaseDBData, t1); }
void submitFireBaseScore(const char* t1, int i2) { callStatic<void>(k_submitFireBaseScore, t1, i2); }
void getFireBaseScores(const char* t1, int i2) { callStatic<void>(k_getFireBaseScores, t1, i2); }
void getFireBaseScoreByFBUserID(const char* t1) { callStatic<void>(k_getFireBaseScoreByFBUserID, t1); }
void getFireBaseInfoboxVersion() { callStatic<void>(k_getFireBaseInfoboxVersion); }
void getFireBaseInfoboxUpdate() { callStatic<void>(k_getFireBaseInfoboxUpdate); }
// The path is text to the bridge, which neither opens nor checks the file. With no result, a
// failed transfer is not visible to the caller from this call.
void uploadFirebaseFile(const char* t1) { callStatic<void>(k_uploadFirebaseFile, t1); }
void forceUploadFirebaseFile(const char* t1) { callStatic<void>(k_forceUploadFirebaseFile, t1); }
void downloadFirebaseFile(const char* t1) { callStatic<void>(k_downloadFirebaseFile, t1); }
void forceDownloadFirebaseFile(const char* t1) { callStatic<void>(k_forceDownloadFirebaseFile, t1); }
void setFirebaseReplaceDataComplete() { callStatic<void>(k_setFirebaseReplaceDataComplete); }
void getFirebaseMetaData(const char* t1) { callStatic<void>(k_getFirebaseMetaData, t1); }
void cancelDownloadFirebaseFile() { callStatic<void>(k_cancelDownloadFirebaseFile); }
// The name reads like a question, but unlike the other wrappers beginning with is, this one
// returns nothing and so may be queued during startup.
void isNeedDownloadFirebaseFile(const char* t1) { callStatic<void>(k_isNeedDownloadFirebaseFile, t1); }
// As it returns an int, this call does not wait for the VM: during startup it answers 0 and no
// rename takes place later, while file calls without a result made around it are still queued.
int renameFile(const char* t1, const char* t2) { return callStatic<int>(k_renameFile, t1, t2); }
void deleteFirebaseFile(const char* t1) { callStatic<void>(k_deleteFirebaseFile, t1); }
void setSyncType(int i1) { callStatic<void>(k_setSyncType, i1); }
void reportAchievement(const char* t1, int i2) { callStatic<void>(k_reportAchievement, t1, i2); }
void getGameCenterPlayerCenteredScores(const char* t1) {
    callStatic<void>(k_getGameCenterPlayerCenteredScores, t1);
}
void getGameCenterTopScores(const char* t1) { callStatic<void>(k_getGameCenterTopScores, t1); }
int getPlayerScore(const char* t1) { return callStatic<int>(k_getPlayerScore, t1); }
// The text and the two numbers are passed in signature order, (Ljava/lang/String;II)V; swapping i2
// and i3 would compile without a word.
void startNotification(const char* t1, int i2, int i3) { callStatic<void>(k_startNotification, t1, i2, i3); }
// Each list becomes a String[] of its own with its own length; with counts of 3 and 2 Java gets
// arrays of 3 and 2, as nothing here compares them. When the call waits, each list is kept in a
// separate KeptTextList, so filling the pointers of one does not disturb the other.
void startNotificationNew(const char** list1, int count1, const char** list2, int count2) {
    callStatic<void>(k_startNotificationNew, TextList{list1, count1}, TextList{list2, count2});
}
void cancelAllNotifications() { callStatic<void>(k_cancelAllNotifications); }
void cancelNotificationById(int i1) { callStatic<void>(k_cancelNotificationById, i1); }
int isNotificationEnabled() { return callStatic<int>(k_isNotificationEnabled); }
void goToSet() { callStatic<void>(k_goToSet); }
// The J result carries values above 2147483647, the largest an int can hold. A failed call gives
// 0, so a caller that divides by this or compares against it has to allow for that.
int64_t getTotalMemory() { return callStatic<int64_t>(k_getTotalMemory); }
int64_t getAvailMemory() { return callStatic<int64_t>(k_getAvailMemory); }
int isLangZh() { return callStatic<int>(k_isLangZh); }
std::string getVersionName() { return callStatic<std::string>(k_getVersionName); }
std::string getLocalLanguage() { return callStatic<std::string>(k_getLocalLanguage); }
std::string getAllLocalLanguage() { return callStatic<std::string>(k_getAllLocalLanguage); }
// Returns 0 when the call cannot be made or throws, so a caller should not take 0 for a real time.
int64_t getNetUTCTimeSec() { return callStatic<int64_t>(k_getNetUTCTimeSec); }
int isNetworkConnected() { return callStatic<int>(k_isNetworkConnected); }
int isPad() { return callStatic<int>(k_isPad); }
// The one wrapper with a 64-bit argument. Its parameter type is what selects the int64_t overloads
// of toJava, keep and pass, in line with (J)V; as an int it would fill the wrong member of the
// jvalue.
void vibrate(int64_t l1) { callStatic<void>(k_vibrate, l1); }
void requestCamera() { callStatic<void>(k_requestCamera); }
void requestAlbum() { callStatic<void>(k_requestAlbum); }
int isPermissionCameraGranted() { return callStatic<int>(k_isPermissionCameraGranted); }
int isPermissionAlbumGranted() { return callStatic<int>(k_isPermissionAlbumGranted); }
// Returns nothing, so the request waits if it is made during startup. isPermissionGranted, asked
// straight after it, does not wait and answers 0 in that phase.
void requestPermission(const char* t1) { callStatic<void>(k_requestPermission, t1); }
int isPermissionGranted(const char* t1) { return callStatic<int>(k_isPermissionGranted, t1); }
void saveImageToPhotoAlbum(const char* t1) { callStatic<void>(k_saveImageToPhotoAlbum, t1); }
void selectFromAlbum() { callStatic<void>(k_selectFromAlbum); }
int ifInstallSoftware(const char* t1) { return callStatic<int>(k_ifInstallSoftware, t1); }
void openStore(const char* t1) { callStatic<void>(k_openStore, t1); }
void openStoreApp(const char* t1) { callStatic<void>(k_openStoreApp, t1); }
void requestImpressionUrl(const char* t1) { callStatic<void>(k_requestImpressionUrl, t1); }
int getIsGDPROK() { return callStatic<int>(k_getIsGDPROK); }
int isGDPRRegion() { return callStatic<int>(k_isGDPRRegion); }
// A shorthand with no Java method or table row of its own, so it does not appear in
// bridgeJavaMethods. The text goes in third place, as sendMailUrl's subject, and the second and
// fourth places are empty strings and not null, so real Java strings are made for them. Waiting
// during startup is handled by sendMailUrl.
void emailTo(const char* recipient, const char* text) { sendMailUrl(recipient, "", text, ""); }

}  // extern "C"
