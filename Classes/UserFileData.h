#pragma once
// The key/value store of small persistent values (coins, first-time flags, gift timers, the state
// of a running tournament or challenge, consent, per-launch analytics flags). Every value is text
// under a text key; the whole store is rewritten to "Game.dat" after every saving write.
//
// File text: one record per entry in byte order of the keys: key "#" value CR LF.
#include <map>
#include <memory>
#include <string>
#include <vector>

class MyUserDefault;

class UserFileData {
  public:
    // The first call creates the store and loads "Game.dat".
    static UserFileData* GetInstance();
    // Deletes the store (the application object does this at exit; the next GetInstance loads
    // the file again, as a new launch would).
    static void DestroyInstance();

    // The stored value decoded, or the default when the key is absent (which is not added).
    std::string GetStringForKey(const std::string& key, const std::string& defaultValue = "");
    int GetIntForKey(const std::string& key, int defaultValue = 0);
    bool GetBoolForKey(const std::string& key, bool defaultValue = false);
    float GetFloatForKey(const std::string& key, float defaultValue = 0);
    double GetDoubleForKey(const std::string& key, double defaultValue = 0);
    std::vector<std::string> GetVectorStringForKey(const std::string& key);
    bool CheckDataFromVectorStringForKey(const std::string& key, std::string item);

    // Replace or add, then save.
    void SetStringForKey(const std::string& key, const std::string& value);
    void SetIntForKey(const std::string& key, int value);  // "GoalNum" also goes to analytics
    void SetFloatForKey(const std::string& key, float value);
    void SetDoubleForKey(const std::string& key, double value);
    // Replace or add; saves only when asked (flags changed in bulk ride on a later save).
    void SetBoolForKey(const std::string& key, bool value, bool save = true);
    // Appends an item (and saves) unless the list already holds it.
    void AddVectorStringForKey(const std::string& key, const std::string& item);

    // While one lives, saving writes only mark the store changed; the last one to end saves it in
    // one write. Values that belong together (coins and what they paid for) reach the file
    // together or not at all.
    class SaveTogether {
      public:
        SaveTogether();
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
    };

    // The log line of a coin movement, once it is saved: "coins: +45 match gift (balance 245,
    // pending 45)". Earned coins count when they are earned (a match's gift when it appears), so
    // the lines add up to the balance and the pending coins together.
    static void LogCoinMovement(int delta, const char* what);

    bool Save();  // false when the file could not be written (logged); the values stay in memory
    std::string Seriasize();
    void InitData();

    static const std::string m_strKeyValueSplit;  // "#"
    static const std::string m_strDataSplit;      // CR LF
    static const int m_nMaxLoadFileSize;          // 2048: the least read at start
    static const char* const ERROR_TEXT;          // "UserFileData has some error!"

  private:
    friend std::default_delete<UserFileData>;
    UserFileData();
    ~UserFileData();
    UserFileData(const UserFileData&) = delete;
    UserFileData& operator=(const UserFileData&) = delete;

    // Stores the value unless the key holds "#" or the value a CR or LF, which the file could not
    // carry (logged); false when refused.
    bool setValue(const std::string& key, const std::string& value);

    std::unique_ptr<MyUserDefault> m_pUserDefault;
    std::map<std::string, std::string> m_mapData;
    int m_nSavesHeld = 0;         // live SaveTogether objects
    bool m_bSaveWaiting = false;  // a save was asked for while they held it
};
