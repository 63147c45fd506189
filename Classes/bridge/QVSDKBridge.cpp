// The outgoing half of the bridge: each wrapper looks its static Java method up (nothing is
// cached), converts the arguments, calls, frees every local reference it made and converts the
// result. A missing VM, class or method, or a method that throws, yields the default.
#include "bridge/QVSDKBridge.h"

#include <type_traits>
#include <vector>

#include "engine/platform/JniHelper.h"

using eng::JniHelper;
using eng::JniMethodInfo;

namespace {

struct TextList {
    const char** items;
    int count;
};

// The Java value of one argument; texts and lists become local references kept in `refs`.
jvalue toJava(JNIEnv* env, std::vector<jobject>& refs, const char* text) {
    jvalue v;
    v.l = JniHelper::newStringUTF(env, text);
    refs.push_back(v.l);
    return v;
}

jvalue toJava(JNIEnv*, std::vector<jobject>&, int number) {
    jvalue v;
    v.i = number;
    return v;
}

jvalue toJava(JNIEnv* env, std::vector<jobject>& refs, TextList list) {
    jvalue v;
    v.l = nullptr;
    int count = list.items && list.count > 0 ? list.count : 0;
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) {
        env->ExceptionClear();
        return v;
    }
    jobjectArray array = env->NewObjectArray(count, stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!array) {
        JniHelper::clearException(env, "making a text list");
        return v;
    }
    for (int i = 0; i < count; ++i) {
        jstring item = JniHelper::newStringUTF(env, list.items[i]);
        env->SetObjectArrayElement(array, i, item);
        if (item) env->DeleteLocalRef(item);
    }
    refs.push_back(array);
    v.l = array;
    return v;
}

// Calls the static method and returns its result as R (void, int or std::string).
template <typename R, typename... Args>
R callStatic(const char* className, const char* method, const char* signature, Args... args) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, className, method, signature)) return R();
    JNIEnv* env = info.env;
    std::vector<jobject> refs;
    jvalue values[sizeof...(Args) + 1] = {toJava(env, refs, args)...};
    std::conditional_t<std::is_void_v<R>, int, R> result{};  // a void call keeps an unused int
    if constexpr (std::is_void_v<R>) {
        env->CallStaticVoidMethodA(info.classID, info.methodID, values);
        JniHelper::clearException(env, method);
    } else if constexpr (std::is_same_v<R, int>) {
        jint got = env->CallStaticIntMethodA(info.classID, info.methodID, values);
        if (!JniHelper::clearException(env, method)) result = got;
    } else {
        static_assert(std::is_same_v<R, std::string>);
        auto text = static_cast<jstring>(env->CallStaticObjectMethodA(info.classID, info.methodID, values));
        if (!JniHelper::clearException(env, method)) result = JniHelper::jstring2string(env, text);
        if (text) env->DeleteLocalRef(text);
    }
    for (jobject ref : refs)
        if (ref) env->DeleteLocalRef(ref);
    env->DeleteLocalRef(info.classID);
    if constexpr (!std::is_void_v<R>) return result;
}

#define SIG_T "(Ljava/lang/String;)V"
#define SIG_TT "(Ljava/lang/String;Ljava/lang/String;)V"
#define SIG_TTT "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"
#define SIG_TTTT "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"

}  // namespace

#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {

void openPrivacyWeb(const char* a, const char* b, const char* c, const char* d) {
    callStatic<void>(PRIVACY_WEB_CLASS, "openPrivacyWeb", SIG_TTTT, a, b, c, d);
}
void closeHtml() { callStatic<void>(PRIVACY_WEB_CLASS, "closeHtml", "()V"); }

void initAmazon(const char* appId, const char* bannerId, const char* interstitialId) {
    callStatic<void>(QVSDK_CLASS, "iAzn", SIG_TTT, appId, bannerId, interstitialId);
}
void initBannerAndSetHeight(const char** ids, int count, int a, int b, int c, int height) {
    callStatic<void>(QVSDK_CLASS, "iBNavpx", "([Ljava/lang/String;IIIII)V", TextList{ids, count}, count, a, b,
                     c, height);
}
void initInterstitialGroup(const char** ids, int count) {
    callStatic<void>(QVSDK_CLASS, "iIG", "([Ljava/lang/String;)V", TextList{ids, count});
}
void initRewardVideoGroup(const char** ids, int count) {
    callStatic<void>(QVSDK_CLASS, "iRVG", "([Ljava/lang/String;)V", TextList{ids, count});
}
void showBanner() { callStatic<void>(QVSDK_CLASS, "shB", "()V"); }
void hideBanner() { callStatic<void>(QVSDK_CLASS, "hdB", "()V"); }
void removeBanner() { callStatic<void>(QVSDK_CLASS, "rvB", "()V"); }
int isCanShowInterstitial() { return callStatic<int>(QVSDK_CLASS, "iCSIWA", "()I"); }
int isCanShowInterstitialGroup() { return callStatic<int>(QVSDK_CLASS, "iCSIG", "()I"); }
int isCanShowInterstitialGroupInterval(int placement) {
    return callStatic<int>(QVSDK_CLASS, "iCSIGI", "(I)I", placement);
}
std::string showInterstitialGroup() {
    return callStatic<std::string>(QVSDK_CLASS, "shIG", "()Ljava/lang/String;");
}
std::string showInterstitialGroupInterval(int placement) {
    return callStatic<std::string>(QVSDK_CLASS, "shIGI", "(I)Ljava/lang/String;", placement);
}
int isCanShowRewardVideoGroup() { return callStatic<int>(QVSDK_CLASS, "iCSRVG", "()I"); }
void showRewardVideoGroup() { callStatic<void>(QVSDK_CLASS, "shRVG", "()V"); }
void authenticateLocalPlayer() { callStatic<void>(QVSDK_CLASS, "gcahLP", "()V"); }
void submitScoreToCatagory(int score, const char* category) {
    callStatic<void>(QVSDK_CLASS, "sbScTC", "(ILjava/lang/String;)V", score, category);
}
void showLeaderboard(const char* board) { callStatic<void>(QVSDK_CLASS, "shLb", SIG_T, board); }
void showGameCenter() { callStatic<void>(QVSDK_CLASS, "shGC", "()V"); }
void showAchievements() { callStatic<void>(QVSDK_CLASS, "shAm", "()V"); }
void rateAppSystem(const char* packageName, const char* appId) {
    callStatic<void>(QVSDK_CLASS, "sRaAp", SIG_TT, packageName, appId);
}
void dianZan() { callStatic<void>(QVSDK_CLASS, "QVDZn", "()V"); }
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
void sendMailUrl(const char* recipient, const char* second, const char* subject, const char* body) {
    callStatic<void>(QVSDK_CLASS, "sdMaU", SIG_TTTT, recipient, second, subject, body);
}
std::string getEmailBody() { return callStatic<std::string>(QVSDK_CLASS, "gElBd", "()Ljava/lang/String;"); }
void faceBook(const char* pageName, const char* pageId) {
    callStatic<void>(QVSDK_CLASS, "QVFB", SIG_TT, pageName, pageId);
}
void instagram(const char* account) { callStatic<void>(QVSDK_CLASS, "QVIg", SIG_T, account); }
void twitter(const char* account) { callStatic<void>(QVSDK_CLASS, "QVTt", SIG_T, account); }
void copyFileFromAssetsToSDCard(const char* from, const char* to) {
    callStatic<void>(QVSDK_CLASS, "cFFATSDC", SIG_TT, from, to);
}
int getVersion() { return callStatic<int>(QVSDK_CLASS, "QVgVe", "()I"); }
void requestExternalStorage() { callStatic<void>(QVSDK_CLASS, "QVRqES", "()V"); }
void openUrl(const char* url) { callStatic<void>(QVSDK_CLASS, "QVOnU", SIG_T, url); }
int isIphoneX() { return callStatic<int>(QVSDK_CLASS, "iIneX", "()I"); }
void TGAEvent(const char* name, const char* properties) {
    callStatic<void>(QVSDK_CLASS, "TGE", SIG_TT, name, properties);
}
void setTGAEventPublicProperties(const char* json) { callStatic<void>(QVSDK_CLASS, "setTGEPP", SIG_T, json); }
void setTGAUserProperties(const char* json) { callStatic<void>(QVSDK_CLASS, "setTGUP", SIG_T, json); }
void setTGAUserPropertiesOnce(const char* json) { callStatic<void>(QVSDK_CLASS, "setTGUPO", SIG_T, json); }
void addTGAUserProperties(const char* json) { callStatic<void>(QVSDK_CLASS, "addTGUP", SIG_T, json); }
void setIsNewUser(int isNew) { callStatic<void>(QVSDK_CLASS, "setIsNeUr", "(I)V", isNew); }
void addDayCompleteLevel() { callStatic<void>(QVSDK_CLASS, "aDClLl", "()V"); }
void setGDPRResult(int result) { callStatic<void>(QVSDK_CLASS, "sGRRlt", "(I)V", result); }
void clearQVSDKAllData() { callStatic<void>(QVSDK_CLASS, "crAlDt", "()V"); }
void sucPassLevel() { callStatic<void>(QVSDK_CLASS, "SPLl", "()V"); }

}  // extern "C"
