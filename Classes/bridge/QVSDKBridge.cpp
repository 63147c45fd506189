// The outgoing half of the bridge: each wrapper looks its static Java method up (JniHelper keeps
// what it found), converts the arguments, calls, frees every local reference it made and converts the
// result. A missing VM, class or method, or a method that throws, yields the default.
#include "bridge/QVSDKBridge.h"

#include <type_traits>
#include <vector>

#include "engine/platform/JniHelper.h"

using eng::JniHelper;
using eng::JniMethodInfo;

namespace {

// A borrowed pointer and its length, joined so that overload resolution finds the list form of
// toJava; a bare const char** matches none of the overloads and would not compile. Nothing is
// copied here, so the array and its texts must stay valid until the wrapper returns.
struct TextList {
    const char** items;
    int count;
};

// The Java value of one argument; texts and lists become local references kept in `refs`.
jvalue toJava(JNIEnv* env, std::vector<jobject>& refs, const char* text) {
    // The new string has to outlive this function, because the Java call happens later; callStatic
    // deletes it from refs afterwards. A null result is pushed too, which is harmless since the
    // cleanup loop skips nulls.
    jvalue v;
    v.l = JniHelper::newStringUTF(env, text);
    refs.push_back(v.l);
    return v;
}

// A jvalue is a union and the VM reads the member that the signature names, so an int argument
// must stand against an I. The unused parameters keep the overloads callable in the same way from
// the pack expansion in callStatic.
jvalue toJava(JNIEnv*, std::vector<jobject>&, int number) {
    jvalue v;
    v.i = number;
    return v;
}

// The 64-bit form, for a J in the signature. Passing an int where the signature says J would fill
// only half of the union and leave the rest undefined, so wrappers for such methods take int64_t
// parameters.
jvalue toJava(JNIEnv*, std::vector<jobject>&, int64_t number) {
    jvalue v;
    v.j = number;
    return v;
}

// Builds a Java String[] from the list. {ids, 3} becomes an array of three, while {nullptr, 5} or
// a negative count becomes an array of length zero, not null. Java receives a null array only when
// the String class or the array itself cannot be obtained; the call still goes ahead then.
jvalue toJava(JNIEnv* env, std::vector<jobject>& refs, TextList list) {
    jvalue v;
    v.l = nullptr;
    // NewObjectArray throws on a negative length, and a null items pointer must not be read in the
    // loop, so both cases fall to zero.
    int count = list.items && list.count > 0 ? list.count : 0;
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) {
        // A failed FindClass leaves an exception pending, and most JNI functions may not be called
        // in that state. It is cleared here so the remaining arguments and the call itself can
        // proceed.
        env->ExceptionClear();
        return v;
    }
    jobjectArray array = env->NewObjectArray(count, stringClass, nullptr);
    // The array knows its element type by itself, so the class reference can go at once, before
    // the null check, which covers both the success and the failure path.
    env->DeleteLocalRef(stringClass);
    if (!array) {
        JniHelper::clearException(env, "making a text list");
        return v;
    }
    for (int i = 0; i < count; ++i) {
        // Each string is released as soon as the array holds it, so a list costs one temporary
        // reference at a time instead of one for each element; the local reference table is
        // limited. A null item is stored as a null element, which keeps the later indexes in
        // place.
        jstring item = JniHelper::newStringUTF(env, list.items[i]);
        env->SetObjectArrayElement(array, i, item);
        if (item) env->DeleteLocalRef(item);
    }
    // Registered only once it is filled; from here on callStatic owns the reference and frees it
    // after the Java call.
    refs.push_back(array);
    v.l = array;
    return v;
}

// Calls the static method and returns its result as R (void, int, int64_t or std::string).
template <typename R, typename... Args>
R callStatic(const char* className, const char* method, const char* signature, Args... args) {
    JniMethodInfo info;
    // The lookup comes before any argument is converted, so this early return has nothing to free.
    // R() is 0 for the number types, an empty string for std::string, and a valid void expression
    // for void. A wrong name or signature also ends here, so the compiler gives no warning of one.
    if (!JniHelper::getStaticMethodInfo(info, className, method, signature)) return R();
    JNIEnv* env = info.env;
    std::vector<jobject> refs;
    // Each argument picks its toJava overload by its C++ type, and the braces guarantee evaluation
    // from left to right. The extra element avoids an array of length zero when there are no
    // arguments: closeHtml gets one zeroed value that the VM does not read, openPrivacyWeb gets
    // five with four in use.
    jvalue values[sizeof...(Args) + 1] = {toJava(env, refs, args)...};
    std::conditional_t<std::is_void_v<R>, int, R> result{};  // a void call keeps an unused int
    if constexpr (std::is_void_v<R>) {
        env->CallStaticVoidMethodA(info.classID, info.methodID, values);
        JniHelper::clearException(env, method);
    } else if constexpr (std::is_same_v<R, int>) {
        jint got = env->CallStaticIntMethodA(info.classID, info.methodID, values);
        // After a throw the returned number is meaningless, so it is taken over only when
        // clearException reports nothing; otherwise result keeps its zero.
        if (!JniHelper::clearException(env, method)) result = got;
    } else if constexpr (std::is_same_v<R, int64_t>) {
        jlong got = env->CallStaticLongMethodA(info.classID, info.methodID, values);
        if (!JniHelper::clearException(env, method)) result = got;
    } else {
        // Stops the build for a result type without a branch, such as bool or float, instead of
        // letting it be treated as a Java string.
        static_assert(std::is_same_v<R, std::string>);
        auto text = static_cast<jstring>(env->CallStaticObjectMethodA(info.classID, info.methodID, values));
        // The exception check has to come before the text is read, since reading a string makes
        // further JNI calls. The characters are copied into the std::string, after which the Java
        // reference is no longer needed.
        if (!JniHelper::clearException(env, method)) result = JniHelper::jstring2string(env, text);
        if (text) env->DeleteLocalRef(text);
    }
    // The VM frees local references by itself only when native code returns to Java. On an
    // attached thread that stays in native code they would pile up with each call until the table
    // is full, so the strings and arrays are released here.
    for (jobject ref : refs)
        if (ref) env->DeleteLocalRef(ref);
    // The class reference in info belongs to this call, so it is deleted exactly once and info
    // must not be used after this line.
    env->DeleteLocalRef(info.classID);
    if constexpr (!std::is_void_v<R>) return result;
}

// The number of T's is the number of String parameters, and all four return void. Nothing at
// compile time compares a signature with the arguments that follow it, so both must be changed
// together: SIG_TT goes with exactly two texts, as in rateAppSystem.
#define SIG_T "(Ljava/lang/String;)V"
#define SIG_TT "(Ljava/lang/String;Ljava/lang/String;)V"
#define SIG_TTT "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"
#define SIG_TTTT "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"

}  // namespace

#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {

// This wrapper and closeHtml are the ones that call PRIVACY_WEB_CLASS; the other Java calls below
// go to QVSDK_CLASS. The four texts are passed on in the order given.
void openPrivacyWeb(const char* a, const char* b, const char* c, const char* d) {
    callStatic<void>(PRIVACY_WEB_CLASS, "openPrivacyWeb", SIG_TTTT, a, b, c, d);
}
void closeHtml() { callStatic<void>(PRIVACY_WEB_CLASS, "closeHtml", "()V"); }

// In this first group the Java method has a short name of its own, here iAzn, so a search on the
// Java side must use the string and not the C++ name. C linkage also rules out overloads: a
// variant with other parameters needs a new function name.
void initAmazon(const char* appId, const char* bannerId, const char* interstitialId) {
    callStatic<void>(QVSDK_CLASS, "iAzn", SIG_TTT, appId, bannerId, interstitialId);
}
// The count travels twice, as the length of the array and as the first of the five ints, followed
// by a, b, c and height. The number is passed as given while the array is empty for null ids, so
// the caller must keep ids and count in step.
void initBannerAndSetHeight(const char** ids, int count, int a, int b, int c, int height) {
    callStatic<void>(QVSDK_CLASS, "iBNavpx", "([Ljava/lang/String;IIIII)V", TextList{ids, count}, count, a, b,
                     c, height);
}
// Only the array crosses to Java, which can take the count from its length. The caller may release
// ids after the return, because every text has been copied into a Java string by then.
void initInterstitialGroup(const char** ids, int count) {
    callStatic<void>(QVSDK_CLASS, "iIG", "([Ljava/lang/String;)V", TextList{ids, count});
}
void initRewardVideoGroup(const char** ids, int count) {
    callStatic<void>(QVSDK_CLASS, "iRVG", "([Ljava/lang/String;)V", TextList{ids, count});
}
void showBanner() { callStatic<void>(QVSDK_CLASS, "shB", "()V"); }
void hideBanner() { callStatic<void>(QVSDK_CLASS, "hdB", "()V"); }
void removeBanner() { callStatic<void>(QVSDK_CLASS, "rvB", "()V"); }
// The yes-or-no questions are declared as int on both sides; a Java method returning boolean would
// have the signature ()Z and not be found. A failed call gives 0, the same as a Java answer of 0.
int isCanShowInterstitial() { return callStatic<int>(QVSDK_CLASS, "iCSIWA", "()I"); }
int isCanShowInterstitialGroup() { return callStatic<int>(QVSDK_CLASS, "iCSIG", "()I"); }
int isCanShowInterstitialGroupInterval(int placement) {
    return callStatic<int>(QVSDK_CLASS, "iCSIGI", "(I)I", placement);
}
// C linkage only keeps the symbol name plain; a std::string result still needs a C++ caller. An
// empty text can be the answer of the Java method or the sign of a failed call, and the caller
// cannot tell which.
std::string showInterstitialGroup() {
    return callStatic<std::string>(QVSDK_CLASS, "shIG", "()Ljava/lang/String;");
}
std::string showInterstitialGroupInterval(int placement) {
    return callStatic<std::string>(QVSDK_CLASS, "shIGI", "(I)Ljava/lang/String;", placement);
}
int isCanShowRewardVideoGroup() { return callStatic<int>(QVSDK_CLASS, "iCSRVG", "()I"); }
void showRewardVideoGroup() { callStatic<void>(QVSDK_CLASS, "shRVG", "()V"); }
void authenticateLocalPlayer() { callStatic<void>(QVSDK_CLASS, "gcahLP", "()V"); }
// Here the number comes first and the text second, in the signature as in the arguments.
// reportAchievement further down has them the other way round, so neither line can serve as a
// template for the other unchanged.
void submitScoreToCatagory(int score, const char* category) {
    callStatic<void>(QVSDK_CLASS, "sbScTC", "(ILjava/lang/String;)V", score, category);
}
void showLeaderboard(const char* board) { callStatic<void>(QVSDK_CLASS, "shLb", SIG_T, board); }
void showGameCenter() { callStatic<void>(QVSDK_CLASS, "shGC", "()V"); }
void showAchievements() { callStatic<void>(QVSDK_CLASS, "shAm", "()V"); }
// Both parameters are texts, so swapping them would pass the compiler and the JNI lookup alike;
// only the order given here protects the meaning.
void rateAppSystem(const char* packageName, const char* appId) {
    callStatic<void>(QVSDK_CLASS, "sRaAp", SIG_TT, packageName, appId);
}
void dianZan() { callStatic<void>(QVSDK_CLASS, "QVDZn", "()V"); }
// This and the three share wrappers after it have the same signature and differ only in the Java
// method name, so that string decides which one runs.
void shareApp(const char* text, const char* picture, const char* a, const char* b) {
    callStatic<void>(QVSDK_CLASS, "saA", SIG_TTTT, text, picture, a, b);
}
void shareAppFacebook(const char* text, const char* picture, const char* a, const char* b) {
    callStatic<void>(QVSDK_CLASS, "saAF", SIG_TTTT, text, picture, a, b);
}
void shareAppTwitter(const char* text, const char* picture, const char* a, const char* b) {
    callStatic<void>(QVSDK_CLASS, "saAT", SIG_TTTT, text, picture, a, b);
}
void shareAppInstagram(const char* text, const char* picture, const char* a, const char* b) {
    callStatic<void>(QVSDK_CLASS, "saAI", SIG_TTTT, text, picture, a, b);
}
// emailTo at the end of the file also goes through here, so a change to the order or meaning of
// the parameters reaches its callers too.
void sendMailUrl(const char* recipient, const char* second, const char* subject, const char* body) {
    callStatic<void>(QVSDK_CLASS, "sdMaU", SIG_TTTT, recipient, second, subject, body);
}
std::string getEmailBody() { return callStatic<std::string>(QVSDK_CLASS, "gElBd", "()Ljava/lang/String;"); }
void faceBook(const char* pageName, const char* pageId) {
    callStatic<void>(QVSDK_CLASS, "QVFB", SIG_TT, pageName, pageId);
}
void instagram(const char* account) { callStatic<void>(QVSDK_CLASS, "QVIg", SIG_T, account); }
void twitter(const char* account) { callStatic<void>(QVSDK_CLASS, "QVTt", SIG_T, account); }
// Returns nothing, so the caller does not learn whether the copy worked: an exception thrown by
// the Java method is cleared in callStatic and goes no further.
void copyFileFromAssetsToSDCard(const char* from, const char* to) {
    callStatic<void>(QVSDK_CLASS, "cFFATSDC", SIG_TT, from, to);
}
int getVersion() { return callStatic<int>(QVSDK_CLASS, "QVgVe", "()I"); }
void requestExternalStorage() { callStatic<void>(QVSDK_CLASS, "QVRqES", "()V"); }
void openUrl(const char* url) { callStatic<void>(QVSDK_CLASS, "QVOnU", SIG_T, url); }
int isIphoneX() { return callStatic<int>(QVSDK_CLASS, "iIneX", "()I"); }
// Both texts go to Java unchanged. Neither this wrapper nor the property setters below it parse or
// check them, so badly formed content would first show on the Java side.
void TGAEvent(const char* name, const char* properties) {
    callStatic<void>(QVSDK_CLASS, "TGE", SIG_TT, name, properties);
}
void setTGAEventPublicProperties(const char* json) { callStatic<void>(QVSDK_CLASS, "setTGEPP", SIG_T, json); }
void setTGAUserProperties(const char* json) { callStatic<void>(QVSDK_CLASS, "setTGUP", SIG_T, json); }
void setTGAUserPropertiesOnce(const char* json) { callStatic<void>(QVSDK_CLASS, "setTGUPO", SIG_T, json); }
void addTGAUserProperties(const char* json) { callStatic<void>(QVSDK_CLASS, "addTGUP", SIG_T, json); }
// The flag crosses as an int, not as a Java boolean, and any value is passed through without being
// reduced to 0 or 1.
void setIsNewUser(int isNew) { callStatic<void>(QVSDK_CLASS, "setIsNeUr", "(I)V", isNew); }
void addDayCompleteLevel() { callStatic<void>(QVSDK_CLASS, "aDClLl", "()V"); }
void setGDPRResult(int result) { callStatic<void>(QVSDK_CLASS, "sGRRlt", "(I)V", result); }
void clearQVSDKAllData() { callStatic<void>(QVSDK_CLASS, "crAlDt", "()V"); }
void sucPassLevel() { callStatic<void>(QVSDK_CLASS, "SPLl", "()V"); }

// --- further wrappers --------------------------------------------------------------------------
void initAmazonVideo(const char* t1) {
    // From here to isGDPRRegion the Java method has the same name as the C++ function, so renaming
    // one side alone breaks the lookup. The signatures are written out in full, but the all-text
    // ones are the same strings as the SIG_ macros.
    callStatic<void>(QVSDK_CLASS, "initAmazonVideo", "(Ljava/lang/String;)V", t1);
}
void initBanner(const char** list1, int count1) {
    callStatic<void>(QVSDK_CLASS, "initBanner", "([Ljava/lang/String;)V", TextList{list1, count1});
}
void initBannerNav(const char** list1, int count1) {
    callStatic<void>(QVSDK_CLASS, "initBannerNav", "([Ljava/lang/String;)V", TextList{list1, count1});
}
int ifSucFetchBanner() { return callStatic<int>(QVSDK_CLASS, "ifSucFetchBanner", "()I"); }
int getBannerHeightPx() { return callStatic<int>(QVSDK_CLASS, "getBannerHeightPx", "()I"); }
int getBannerHeightPxHavePad() { return callStatic<int>(QVSDK_CLASS, "getBannerHeightPxHavePad", "()I"); }
void initInterstitial(const char** list1, int count1) {
    callStatic<void>(QVSDK_CLASS, "initInterstitial", "([Ljava/lang/String;)V", TextList{list1, count1});
}
int isCanShowInterstitialInterval(int i1) {
    return callStatic<int>(QVSDK_CLASS, "isCanShowInterstitialInterval", "(I)I", i1);
}
std::string showInterstitial() {
    return callStatic<std::string>(QVSDK_CLASS, "showInterstitial", "()Ljava/lang/String;");
}
std::string showInterstitialInterval(int i1) {
    return callStatic<std::string>(QVSDK_CLASS, "showInterstitialInterval", "(I)Ljava/lang/String;", i1);
}
// The parameter type stands inside the brackets and the result type after them. Both are String
// here, so leaving out the last part would make the lookup fail.
std::string showInterstitialGroupWithName(const char* t1) {
    return callStatic<std::string>(QVSDK_CLASS, "showInterstitialGroupWithName",
                                   "(Ljava/lang/String;)Ljava/lang/String;", t1);
}
void initRewardVideo(const char** list1, int count1) {
    callStatic<void>(QVSDK_CLASS, "initRewardVideo", "([Ljava/lang/String;)V", TextList{list1, count1});
}
int isRewardVideoHP() { return callStatic<int>(QVSDK_CLASS, "isRewardVideoHP", "()I"); }
int isCanShowRewardvideo() { return callStatic<int>(QVSDK_CLASS, "isCanShowRewardvideo", "()I"); }
void showRewardvideo() { callStatic<void>(QVSDK_CLASS, "showRewardvideo", "()V"); }
void showRewardVideoGroupWithName(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "showRewardVideoGroupWithName", "(Ljava/lang/String;)V", t1);
}
void initLocalVideo(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "initLocalVideo", "(Ljava/lang/String;)V", t1);
}
int ifSucFetchLocalVideo() { return callStatic<int>(QVSDK_CLASS, "ifSucFetchLocalVideo", "()I"); }
void showLocalVideo() { callStatic<void>(QVSDK_CLASS, "showLocalVideo", "()V"); }
void initNativeAds(const char** list1, int count1) {
    callStatic<void>(QVSDK_CLASS, "initNativeAds", "([Ljava/lang/String;)V", TextList{list1, count1});
}
int isCanShowNativeAds() { return callStatic<int>(QVSDK_CLASS, "isCanShowNativeAds", "()I"); }
// Four ints in a row: the signature fixes their number but not their order, so an exchange of two
// would go unnoticed.
void showNativeAds(int i1, int i2, int i3, int i4) {
    callStatic<void>(QVSDK_CLASS, "showNativeAds", "(IIII)V", i1, i2, i3, i4);
}
void hideNativeAds() { callStatic<void>(QVSDK_CLASS, "hideNativeAds", "()V"); }
void hideAndRefreshNativeAds() { callStatic<void>(QVSDK_CLASS, "hideAndRefreshNativeAds", "()V"); }
void hideAndRefreshNativeAdsInterval(int i1) {
    callStatic<void>(QVSDK_CLASS, "hideAndRefreshNativeAdsInterval", "(I)V", i1);
}
void setAdLoadingViewText(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "setAdLoadingViewText", "(Ljava/lang/String;)V", t1);
}
void reachPlacementBanner(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "reachPlacementBanner", "(Ljava/lang/String;)V", t1);
}
void reachPlacementInterstitial(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "reachPlacementInterstitial", "(Ljava/lang/String;)V", t1);
}
void reachPlacementRewardVideo(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "reachPlacementRewardVideo", "(Ljava/lang/String;)V", t1);
}
void triggerPlacementInterstitial(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "triggerPlacementInterstitial", "(Ljava/lang/String;)V", t1);
}
void triggerPlacementRewardVideo(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "triggerPlacementRewardVideo", "(Ljava/lang/String;)V", t1);
}
int isFacebookAlreadyLogin() { return callStatic<int>(QVSDK_CLASS, "isFacebookAlreadyLogin", "()I"); }
void loginFacebook() { callStatic<void>(QVSDK_CLASS, "loginFacebook", "()V"); }
void loginFacebookWithFriends() { callStatic<void>(QVSDK_CLASS, "loginFacebookWithFriends", "()V"); }
void logoutFacebook() { callStatic<void>(QVSDK_CLASS, "logoutFacebook", "()V"); }
void shareFacebook(const char* t1, const char* t2, const char* t3, const char* t4) {
    callStatic<void>(QVSDK_CLASS, "shareFacebook",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", t1, t2,
                     t3, t4);
}
void inviteFacebook(const char* t1, const char* t2) {
    callStatic<void>(QVSDK_CLASS, "inviteFacebook", "(Ljava/lang/String;Ljava/lang/String;)V", t1, t2);
}
void requestPublishPermission() { callStatic<void>(QVSDK_CLASS, "requestPublishPermission", "()V"); }
void getFacebookFriendsImage(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "getFacebookFriendsImage", "(Ljava/lang/String;)V", t1);
}
void getFacebookUserGameFriends() { callStatic<void>(QVSDK_CLASS, "getFacebookUserGameFriends", "()V"); }
// The user id and name getters give an empty text when the call fails, so an empty result does not
// prove that Java had nothing to return.
std::string getFacebookUserID() {
    return callStatic<std::string>(QVSDK_CLASS, "getFacebookUserID", "()Ljava/lang/String;");
}
std::string getFacebookUserName() {
    return callStatic<std::string>(QVSDK_CLASS, "getFacebookUserName", "()Ljava/lang/String;");
}
int isGoogleAlreadyLogin() { return callStatic<int>(QVSDK_CLASS, "isGoogleAlreadyLogin", "()I"); }
void loginGoogle() { callStatic<void>(QVSDK_CLASS, "loginGoogle", "()V"); }
void logoutGoogle() { callStatic<void>(QVSDK_CLASS, "logoutGoogle", "()V"); }
std::string getGoogleUserID() {
    return callStatic<std::string>(QVSDK_CLASS, "getGoogleUserID", "()Ljava/lang/String;");
}
std::string getGoogleUserName() {
    return callStatic<std::string>(QVSDK_CLASS, "getGoogleUserName", "()Ljava/lang/String;");
}
void shareAppAllUrl(const char* t1, const char* t2) {
    callStatic<void>(QVSDK_CLASS, "shareAppAllUrl", "(Ljava/lang/String;Ljava/lang/String;)V", t1, t2);
}
void mailWithAttach(const char* t1, const char* t2, const char* t3, const char* t4) {
    callStatic<void>(QVSDK_CLASS, "mailWithAttach",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", t1, t2,
                     t3, t4);
}
void oneLink(const char* t1) { callStatic<void>(QVSDK_CLASS, "oneLink", "(Ljava/lang/String;)V", t1); }
void copyToClipboard(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "copyToClipboard", "(Ljava/lang/String;)V", t1);
}
void tenjinEvent(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "tenjinEvent", "(Ljava/lang/String;)V", t1);
}
// The value is an int here, while firebaseEventWithValue below takes its value as text; the
// signatures differ accordingly and are not interchangeable.
void tenjinEventWithValue(const char* t1, int i2) {
    callStatic<void>(QVSDK_CLASS, "tenjinEventWithValue", "(Ljava/lang/String;I)V", t1, i2);
}
void firebaseEvent(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "firebaseEvent", "(Ljava/lang/String;)V", t1);
}
void firebaseEventWithValue(const char* t1, const char* t2) {
    callStatic<void>(QVSDK_CLASS, "firebaseEventWithValue", "(Ljava/lang/String;Ljava/lang/String;)V", t1,
                     t2);
}
void firebaseSetUserProperty(const char* t1, const char* t2) {
    callStatic<void>(QVSDK_CLASS, "firebaseSetUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V", t1,
                     t2);
}
void FacebookEvent(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "FacebookEvent", "(Ljava/lang/String;)V", t1);
}
void addEventSentCountry(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "addEventSentCountry", "(Ljava/lang/String;)V", t1);
}
void sendLevelEventToFB(int i1) { callStatic<void>(QVSDK_CLASS, "sendLevelEventToFB", "(I)V", i1); }
void sendAdEventToFB(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "sendAdEventToFB", "(Ljava/lang/String;)V", t1);
}
void addDayStartLevel() { callStatic<void>(QVSDK_CLASS, "addDayStartLevel", "()V"); }
void startLevel(int i1) { callStatic<void>(QVSDK_CLASS, "startLevel", "(I)V", i1); }
void finishLevel(int i1) { callStatic<void>(QVSDK_CLASS, "finishLevel", "(I)V", i1); }
void gameLoadFinish() { callStatic<void>(QVSDK_CLASS, "gameLoadFinish", "()V"); }
void irateEvent() { callStatic<void>(QVSDK_CLASS, "irateEvent", "()V"); }
void KDSEvent(const char* t1, const char* t2) {
    callStatic<void>(QVSDK_CLASS, "KDSEvent", "(Ljava/lang/String;Ljava/lang/String;)V", t1, t2);
}
void setKDSEventPublicProperties(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "setKDSEventPublicProperties", "(Ljava/lang/String;)V", t1);
}
void setKDSUserProperties(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "setKDSUserProperties", "(Ljava/lang/String;)V", t1);
}
std::string getFireBaseCfgString(const char* t1) {
    return callStatic<std::string>(QVSDK_CLASS, "getFireBaseCfgString",
                                   "(Ljava/lang/String;)Ljava/lang/String;", t1);
}
// J together with int64_t selects the long branch of callStatic. A failed call gives 0, which
// cannot be told from a stored value of 0.
int64_t getFireBaseCfgLong(const char* t1) {
    return callStatic<int64_t>(QVSDK_CLASS, "getFireBaseCfgLong", "(Ljava/lang/String;)J", t1);
}
// The spelling Vaule is part of the name looked up in Java. Correcting it in this string alone
// would make the function return an empty text on every call.
std::string getFirebaseTestVaule1() {
    return callStatic<std::string>(QVSDK_CLASS, "getFirebaseTestVaule1", "()Ljava/lang/String;");
}
std::string getFirebaseTestVaule2() {
    return callStatic<std::string>(QVSDK_CLASS, "getFirebaseTestVaule2", "()Ljava/lang/String;");
}
int getFirebaseTestGroupID() { return callStatic<int>(QVSDK_CLASS, "getFirebaseTestGroupID", "()I"); }
int getFirebaseTestTestID() { return callStatic<int>(QVSDK_CLASS, "getFirebaseTestTestID", "()I"); }
int getInfoboxVersion() { return callStatic<int>(QVSDK_CLASS, "getInfoboxVersion", "()I"); }
std::string getFirebaseRankID() {
    return callStatic<std::string>(QVSDK_CLASS, "getFirebaseRankID", "()Ljava/lang/String;");
}
// Returns void in spite of its name, so the data does not come back through this call; the same
// holds for getFireBaseScores and getFireBaseScoreByFBUserID.
void getFireBaseDBData(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "getFireBaseDBData", "(Ljava/lang/String;)V", t1);
}
void submitFireBaseScore(const char* t1, int i2) {
    callStatic<void>(QVSDK_CLASS, "submitFireBaseScore", "(Ljava/lang/String;I)V", t1, i2);
}
void getFireBaseScores(const char* t1, int i2) {
    callStatic<void>(QVSDK_CLASS, "getFireBaseScores", "(Ljava/lang/String;I)V", t1, i2);
}
void getFireBaseScoreByFBUserID(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "getFireBaseScoreByFBUserID", "(Ljava/lang/String;)V", t1);
}
void getFireBaseInfoboxVersion() { callStatic<void>(QVSDK_CLASS, "getFireBaseInfoboxVersion", "()V"); }
void getFireBaseInfoboxUpdate() { callStatic<void>(QVSDK_CLASS, "getFireBaseInfoboxUpdate", "()V"); }
void uploadFirebaseFile(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "uploadFirebaseFile", "(Ljava/lang/String;)V", t1);
}
void forceUploadFirebaseFile(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "forceUploadFirebaseFile", "(Ljava/lang/String;)V", t1);
}
void downloadFirebaseFile(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "downloadFirebaseFile", "(Ljava/lang/String;)V", t1);
}
void forceDownloadFirebaseFile(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "forceDownloadFirebaseFile", "(Ljava/lang/String;)V", t1);
}
void setFirebaseReplaceDataComplete() {
    callStatic<void>(QVSDK_CLASS, "setFirebaseReplaceDataComplete", "()V");
}
void getFirebaseMetaData(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "getFirebaseMetaData", "(Ljava/lang/String;)V", t1);
}
void cancelDownloadFirebaseFile() { callStatic<void>(QVSDK_CLASS, "cancelDownloadFirebaseFile", "()V"); }
// Phrased as a question but declared void on both sides, so there is no result to test here.
void isNeedDownloadFirebaseFile(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "isNeedDownloadFirebaseFile", "(Ljava/lang/String;)V", t1);
}
// Passes on the int that Java returns. A result of 0 also stands for a call that failed, in which
// case the file may not have been touched.
int renameFile(const char* t1, const char* t2) {
    return callStatic<int>(QVSDK_CLASS, "renameFile", "(Ljava/lang/String;Ljava/lang/String;)I", t1, t2);
}
void deleteFirebaseFile(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "deleteFirebaseFile", "(Ljava/lang/String;)V", t1);
}
void setSyncType(int i1) { callStatic<void>(QVSDK_CLASS, "setSyncType", "(I)V", i1); }
void reportAchievement(const char* t1, int i2) {
    callStatic<void>(QVSDK_CLASS, "reportAchievement", "(Ljava/lang/String;I)V", t1, i2);
}
void getGameCenterPlayerCenteredScores(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "getGameCenterPlayerCenteredScores", "(Ljava/lang/String;)V", t1);
}
void getGameCenterTopScores(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "getGameCenterTopScores", "(Ljava/lang/String;)V", t1);
}
int getPlayerScore(const char* t1) {
    return callStatic<int>(QVSDK_CLASS, "getPlayerScore", "(Ljava/lang/String;)I", t1);
}
void startNotification(const char* t1, int i2, int i3) {
    callStatic<void>(QVSDK_CLASS, "startNotification", "(Ljava/lang/String;II)V", t1, i2, i3);
}
// Each list becomes its own array with its own length, and the counts are not sent separately.
// Counts of 3 and 2 give a String[3] and a String[2]; nothing here requires them to match. Both
// arrays are released after the call.
void startNotificationNew(const char** list1, int count1, const char** list2, int count2) {
    callStatic<void>(QVSDK_CLASS, "startNotificationNew", "([Ljava/lang/String;[Ljava/lang/String;)V",
                     TextList{list1, count1}, TextList{list2, count2});
}
void cancelAllNotifications() { callStatic<void>(QVSDK_CLASS, "cancelAllNotifications", "()V"); }
void cancelNotificationById(int i1) { callStatic<void>(QVSDK_CLASS, "cancelNotificationById", "(I)V", i1); }
int isNotificationEnabled() { return callStatic<int>(QVSDK_CLASS, "isNotificationEnabled", "()I"); }
void goToSet() { callStatic<void>(QVSDK_CLASS, "goToSet", "()V"); }
// The memory figures use the 64-bit form because a value such as 4294967296 does not fit a Java
// int.
int64_t getTotalMemory() { return callStatic<int64_t>(QVSDK_CLASS, "getTotalMemory", "()J"); }
int64_t getAvailMemory() { return callStatic<int64_t>(QVSDK_CLASS, "getAvailMemory", "()J"); }
int isLangZh() { return callStatic<int>(QVSDK_CLASS, "isLangZh", "()I"); }
std::string getVersionName() {
    return callStatic<std::string>(QVSDK_CLASS, "getVersionName", "()Ljava/lang/String;");
}
std::string getLocalLanguage() {
    return callStatic<std::string>(QVSDK_CLASS, "getLocalLanguage", "()Ljava/lang/String;");
}
std::string getAllLocalLanguage() {
    return callStatic<std::string>(QVSDK_CLASS, "getAllLocalLanguage", "()Ljava/lang/String;");
}
// Sixty-four bits also hold seconds beyond 2147483647, the int limit reached in 2038. A result of
// 0 can mean that the call failed, so it should not be taken as a time.
int64_t getNetUTCTimeSec() { return callStatic<int64_t>(QVSDK_CLASS, "getNetUTCTimeSec", "()J"); }
int isNetworkConnected() { return callStatic<int>(QVSDK_CLASS, "isNetworkConnected", "()I"); }
int isPad() { return callStatic<int>(QVSDK_CLASS, "isPad", "()I"); }
void vibrate(int64_t l1) { callStatic<void>(QVSDK_CLASS, "vibrate", "(J)V", l1); }
void requestCamera() { callStatic<void>(QVSDK_CLASS, "requestCamera", "()V"); }
void requestAlbum() { callStatic<void>(QVSDK_CLASS, "requestAlbum", "()V"); }
int isPermissionCameraGranted() { return callStatic<int>(QVSDK_CLASS, "isPermissionCameraGranted", "()I"); }
int isPermissionAlbumGranted() { return callStatic<int>(QVSDK_CLASS, "isPermissionAlbumGranted", "()I"); }
void requestPermission(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "requestPermission", "(Ljava/lang/String;)V", t1);
}
// A failed lookup or a throw gives 0 here, so a caller that treats 0 as not granted also covers a
// failed call.
int isPermissionGranted(const char* t1) {
    return callStatic<int>(QVSDK_CLASS, "isPermissionGranted", "(Ljava/lang/String;)I", t1);
}
void saveImageToPhotoAlbum(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "saveImageToPhotoAlbum", "(Ljava/lang/String;)V", t1);
}
void selectFromAlbum() { callStatic<void>(QVSDK_CLASS, "selectFromAlbum", "()V"); }
int ifInstallSoftware(const char* t1) {
    return callStatic<int>(QVSDK_CLASS, "ifInstallSoftware", "(Ljava/lang/String;)I", t1);
}
void openStore(const char* t1) { callStatic<void>(QVSDK_CLASS, "openStore", "(Ljava/lang/String;)V", t1); }
void openStoreApp(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "openStoreApp", "(Ljava/lang/String;)V", t1);
}
void requestImpressionUrl(const char* t1) {
    callStatic<void>(QVSDK_CLASS, "requestImpressionUrl", "(Ljava/lang/String;)V", t1);
}
int getIsGDPROK() { return callStatic<int>(QVSDK_CLASS, "getIsGDPROK", "()I"); }
int isGDPRRegion() { return callStatic<int>(QVSDK_CLASS, "isGDPRRegion", "()I"); }
// Does no JNI work of its own: it reaches the Java method sdMaU through sendMailUrl, with text in
// the third place, the one named subject there.
void emailTo(const char* recipient, const char* text) { sendMailUrl(recipient, "", text, ""); }

}  // extern "C"
