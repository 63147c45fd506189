#pragma once
// The facade through which game code reaches the app's Java part: analytics, ads, sharing and the
// rest. This is its first piece: the analytics calls, the game-event hooks and the random menu
// music. The Java side is not connected yet: every call that would cross to it goes through one
// seam (callJava), which records the call and does nothing else until the native bridge exists.
#include <string>
#include <vector>

class MySdkTool {
  public:
    static MySdkTool* getMySdkTool();  // created on first use
    ~MySdkTool();                      // clears the singleton

    // --- analytics ---------------------------------------------------------------------------
    // `properties` is a JSON object text, or empty.
    void myTGAEvent(std::string name, std::string properties);
    void mySetTGAEventPublicProperties(std::string json);
    void mySetTGAUserProperties(std::string json);
    void myAddTGAUserProperties(std::string json);
    // The compact JSON text of the object {key: value} (value as a JSON string).
    static std::string getJsonString(std::string key, std::string value);

    // Hooks for plain game events and missions; they send nothing (only recorded).
    void myGameAnalyticsEvent(const char* text);
    void myGameAnalyticsMissionBegin(const char* name);
    void myGameAnalyticsMissionComplete(const char* name);
    void myGameAnalyticsMissionFailed(const char* name);

    // --- device and ads (seams until the bridge and the ad policy exist) ---------------------
    bool myIsIphoneX();
    void myShowBanner();
    // Seam: the consent dialog comes with the rest of the facade; nothing is shown yet.
    void addGDPR();

    // --- music -------------------------------------------------------------------------------
    // A tournament game: "match.mp3"; otherwise the menu music at (microseconds of the clock)
    // mod 3. Both loop, and both honour the music switch.
    static void RandPlayBackGoundSound(bool tournament);

    // --- what was called (tests and logs) ------------------------------------------------------
    struct Call {
        std::string function;  // the Java-side function or the hook's own name
        std::vector<std::string> args;
    };
    // The most recent calls, oldest first (at most kMaxCalls kept).
    const std::vector<Call>& getCalls() const { return m_vecCalls; }
    void clearCalls() { m_vecCalls.clear(); }
    // The last call of `function`, or null.
    const Call* findLastCall(const std::string& function) const;
    static constexpr size_t kMaxCalls = 256;

  private:
    MySdkTool();
    // Seam for the native bridge: records the call. The bridge will make this a real call of
    // the matching static Java method.
    void callJava(const char* function, std::vector<std::string> args);
    void record(const char* function, std::vector<std::string> args);

    std::vector<Call> m_vecCalls;
};
