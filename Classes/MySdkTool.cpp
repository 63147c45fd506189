#include "MySdkTool.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Constants.h"
#include "SoundManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"

namespace {
MySdkTool* s_sdkTool = nullptr;  // owned; lives for the whole run
}

MySdkTool* MySdkTool::getMySdkTool() {
    if (!s_sdkTool) s_sdkTool = new MySdkTool();
    return s_sdkTool;
}

// Seam: registering the native callbacks, the new-user flag and the ad groups come with the
// native bridge.
MySdkTool::MySdkTool() {}

MySdkTool::~MySdkTool() {
    if (s_sdkTool == this) s_sdkTool = nullptr;
}

void MySdkTool::record(const char* function, std::vector<std::string> args) {
    if (m_vecCalls.size() >= kMaxCalls) m_vecCalls.erase(m_vecCalls.begin());
    m_vecCalls.push_back({function, std::move(args)});
}

void MySdkTool::callJava(const char* function, std::vector<std::string> args) {
    record(function, std::move(args));
}

const MySdkTool::Call* MySdkTool::findLastCall(const std::string& function) const {
    for (auto it = m_vecCalls.rbegin(); it != m_vecCalls.rend(); ++it)
        if (it->function == function) return &*it;
    return nullptr;
}

void MySdkTool::myTGAEvent(std::string name, std::string properties) {
    eng::log("send Event  ====  event_name = %s   properties=%s ", name.c_str(), properties.c_str());
    callJava("TGAEvent", {name, properties});
}

void MySdkTool::mySetTGAEventPublicProperties(std::string json) {
    eng::log("set Pubilc Properties  ====   %s", json.c_str());
    callJava("setTGAEventPublicProperties", {json});
}

void MySdkTool::mySetTGAUserProperties(std::string json) {
    eng::log("set User Properties  ====   %s", json.c_str());
    callJava("setTGAUserProperties", {json});
}

void MySdkTool::myAddTGAUserProperties(std::string json) {
    eng::log("add User Properties  ====   %s", json.c_str());
    callJava("addTGAUserProperties", {json});
}

std::string MySdkTool::getJsonString(std::string key, std::string value) {
    rapidjson::Document doc;
    doc.SetObject();
    auto& alloc = doc.GetAllocator();
    doc.AddMember(rapidjson::Value(key.c_str(), static_cast<rapidjson::SizeType>(key.size()), alloc),
                  rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), alloc),
                  alloc);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

void MySdkTool::myGameAnalyticsEvent(const char* text) { record("myGameAnalyticsEvent", {text ? text : ""}); }

void MySdkTool::myGameAnalyticsMissionBegin(const char* name) {
    record("myGameAnalyticsMissionBegin", {name ? name : ""});
}

void MySdkTool::myGameAnalyticsMissionComplete(const char* name) {
    record("myGameAnalyticsMissionComplete", {name ? name : ""});
}

void MySdkTool::myGameAnalyticsMissionFailed(const char* name) {
    record("myGameAnalyticsMissionFailed", {name ? name : ""});
}

// Seam: the bridge's isIphoneX. No desktop or test screen is one.
bool MySdkTool::myIsIphoneX() {
    callJava("isIphoneX", {});
    return false;
}

void MySdkTool::myShowBanner() {
    callJava("showBanner", {});
    eng::log("myShowBanner");
}

void MySdkTool::addGDPR() { record("addGDPR", {}); }

void MySdkTool::RandPlayBackGoundSound(bool tournament) {
    if (tournament) {
        SoundManager::getSoundManager()->playBG(MATCH_MUSIC_FILE, true);
        return;
    }
    auto index = static_cast<int>(eng::getTimeOfDay().microseconds % MENU_MUSIC_COUNT);
    if (index < 0) index += MENU_MUSIC_COUNT;  // a clock set before the epoch must not index out
    SoundManager::getSoundManager()->playBG(MENU_MUSIC_FILES[index], true);
}
