/*
 * Keeps settings as strings in a sorted map and mirrors them to a small text file. The first
 * getInstance() reads the file: load() hands its text to parseFile(), which fills the map line by
 * line and collects what was wrong for a single warning. Getters only consult the map and convert
 * the string on each call, falling back to the caller's default. Setters turn their value into
 * text and go through set(), which updates the map and rewrites the whole file. escape() and
 * parseEntry() must stay exact inverses, or saved values would change on reload.
 */
#include "engine/platform/Settings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

// The file is line based:
//   settings 1
//   <key>=<value>        one line a key, sorted, with \\ \n \r \t \= and \xHH escapes
//   end <number of keys>
// The closing line lets a cut-off file be told from a complete one.

namespace {

Settings* g_settings = nullptr;
const char kHeader[] = "settings 1";
const char kFileName[] = "settings.txt";
// The game keeps a handful of keys; a longer file is damaged or not ours, and only its start is read.
const size_t kMaxFileSize = 64 * 1024;

std::string escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // Unsigned matters here: with a signed char, bytes from 0x80 up would be negative and pass the
    // c < 0x20 test. As it is, UTF-8 text goes through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '=':
                out += "\\=";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Four characters and the terminator: byte 0x1f becomes \x1f.
                    char buf[5];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Callers must test for -1 before combining digits.
    return -1;
}

// Splits "key=value" at the first unescaped '=' and unescapes both halves.
bool parseEntry(const std::string& line, std::string& key, std::string& value) {
    key.clear();
    value.clear();
    std::string* out = &key;
    bool haveSeparator = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Only the first bare '=' separates. The key "a=b" with value "c" is stored as a\=b=c, and
        // its escaped sign is consumed below together with the backslash, so it never reaches this
        // test.
        if (c == '=' && !haveSeparator) {
            haveSeparator = true;
            out = &value;
            continue;
        }
        // A second bare '=' fails the line, since escape() would have written it as \=; so a=b=c
        // is rejected.
        if (static_cast<unsigned char>(c) < 0x20 || c == '=') return false;  // raw bytes never written
        if (c != '\\') {
            *out += c;
            continue;
        }
        // Steps onto the character after the backslash; a line ending in a lone backslash is
        // damaged.
        if (++i >= line.size()) return false;
        switch (line[i]) {
            case '\\':
                *out += '\\';
                break;
            case 'n':
                *out += '\n';
                break;
            case 'r':
                *out += '\r';
                break;
            case 't':
                *out += '\t';
                break;
            case '=':
                *out += '=';
                break;
            case 'x': {
                // Both digits must lie inside the line: i is at the 'x', so i + 2 is the last
                // index read. For \x1f, hi is 1 and lo is 15, which gives 31.
                if (i + 2 >= line.size()) return false;
                int hi = hexDigit(line[i + 1]), lo = hexDigit(line[i + 2]);
                if (hi < 0 || lo < 0) return false;
                *out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    // An empty value is valid ("name=" reads as ""), but an empty key is not, matching set(),
    // which refuses one.
    return haveSeparator && !key.empty();
}

// Reads every well-formed line of `text` into `values`. A damaged line (a bad escape, no "=", a key
// seen before, a last line cut off before its newline) is skipped, so that it costs only its own
// key; what was wrong is added to `problems`.
void parseFile(const std::string& text, std::map<std::string, std::string>& values,
               std::vector<std::string>& problems) {
    bool closed = false;
    int number = 0;
    for (size_t pos = 0; pos < text.size(); ++number) {
        const size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) {  // the last line always ends with a newline
            problems.push_back("line " + std::to_string(number + 1) + " cut off");
            break;
        }
        const std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (number == 0 && line == kHeader) continue;
        // Without the header, the first line is still tried as an entry, so its key isn't lost.
        if (number == 0) problems.push_back("no header");
        if (closed) problems.push_back("line " + std::to_string(number + 1) + " after the closing line");
        if (line.compare(0, 4, "end ") == 0) {
            const char* digits = line.c_str() + 4;
            char* end = nullptr;
            // strtoul sets errno on overflow but never clears it, so an old ERANGE would otherwise
            // condemn a good count.
            errno = 0;
            // The count is compared with the keys read so far, so a skipped line shows up twice:
            // with three entries of which one is bad, "end 3" meets a map of two and adds "wrong
            // number of keys" to "bad line".
            unsigned long count = std::strtoul(digits, &end, 10);
            if (end == digits || *end != '\0' || errno == ERANGE)
                problems.push_back("bad closing line");
            else if (count != values.size())
                problems.push_back("wrong number of keys");
            closed = true;
            continue;
        }
        // emplace leaves an existing key alone, so the first of two equal keys wins.
        std::string key, value;
        if (!parseEntry(line, key, value))
            problems.push_back("bad line " + std::to_string(number + 1));
        else if (!values.emplace(key, value).second)
            problems.push_back("key '" + key + "' twice");
    }
    if (!closed) problems.push_back("no closing line");
}

}  // namespace

Settings* Settings::getInstance() {
    if (!g_settings) g_settings = new Settings();
    return g_settings;
}

void Settings::destroyInstance() {
    // Pointers obtained from getInstance() dangle after this. Nothing needs saving first, because
    // each set has already tried to write.
    delete g_settings;
    g_settings = nullptr;
}

Settings::Settings() {
    const std::string dir = FileUtils::getInstance()->getWritablePath();
    // With no writable folder the path stays empty, which makes load() and save() return early and
    // leaves the store in memory only.
    if (!dir.empty()) m_path = dir + kFileName;
    load();
}

std::string Settings::getFilePath() const { return m_path; }

void Settings::load() {
    m_values.clear();
    if (m_path.empty()) return;
    std::string text;
    bool truncated = false;
    // No file yet (or none that can be read): every key has its default.
    if (readRegularFile(m_path, kMaxFileSize, text, &truncated) != FileRead::Read) return;
    std::vector<std::string> problems;
    if (truncated) problems.push_back("longer than " + std::to_string(kMaxFileSize) + " bytes");
    parseFile(text, m_values, problems);
    if (problems.empty()) return;
    std::string why;
    // At most five problems are spelled out, so a badly damaged file can't flood the log: eight
    // give five and " and 3 more".
    for (size_t i = 0; i < problems.size() && i < 5; ++i) why += (i ? ", " : "") + problems[i];
    if (problems.size() > 5) why += " and " + std::to_string(problems.size() - 5) + " more";
    logWarning(
        "Settings: '%s' is damaged (%s); the %zu readable keys are kept, the others take their defaults",
        m_path.c_str(), why.c_str(), m_values.size());
}

void Settings::save() const {
    if (m_path.empty()) {
        logWarning("Settings: no writable folder; the settings are kept until exit only");
        return;
    }
    std::string text = std::string(kHeader) + "\n";
    // The map iterates in key order, so equal contents give an identical file.
    for (const auto& kv : m_values) text += escape(kv.first) + "=" + escape(kv.second) + "\n";
    text += "end " + std::to_string(m_values.size()) + "\n";
    writeFileAtomically(m_path, text.data(), text.size());  // logs its own failure
}

void Settings::set(const std::string& key, const std::string& value) {
    if (key.empty()) {
        logWarning("Settings: a value without a key is not stored");
        return;
    }
    // The map changes before the write, so a failed save still leaves the new value readable until
    // exit.
    m_values[key] = value;
    save();
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    // Other text counts as a number: "2" is true, "0" is false, and "yes" or "2x" gives the
    // default.
    const char* s = it->second.c_str();
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    return (end != s && *end == '\0') ? v != 0 : defaultValue;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const char* s = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    // The whole string must be a number that fits an int. "12px", an empty string and 3000000000
    // all give the default instead of a cut or wrapped value.
    if (end == s || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return defaultValue;
    return static_cast<int>(v);
}

float Settings::getFloatForKey(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const char* s = it->second.c_str();
    char* end = nullptr;
    float v = std::strtof(s, &end);
    return (end != s && *end == '\0') ? v : defaultValue;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

void Settings::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }

void Settings::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }

void Settings::setFloatForKey(const std::string& key, float value) {
    char buf[32];
    // Nine significant digits are enough for a float to read back exactly: 0.1f is stored as
    // 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    set(key, buf);
}

void Settings::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

}  // namespace eng
