#pragma once
// The persistent settings store: small typed values under string keys, kept in "settings.txt"
// in the writable folder. Every write rewrites the file atomically. A missing file reads as
// defaults; a damaged one keeps every line that still reads, and only the keys of the damaged
// lines take their defaults.
#include <map>
#include <string>

namespace eng {

class Settings {
  public:
    static Settings* getInstance();
    static void destroyInstance();  // the next getInstance() reloads from the writable folder

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    void flush() {}  // every set is already written

    std::string getFilePath() const;

  private:
    Settings();
    void load();
    void save() const;
    void set(const std::string& key, const std::string& value);
    std::string m_path;  // fixed when the store is created
    std::map<std::string, std::string> m_values;
};

}  // namespace eng
