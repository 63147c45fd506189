#pragma once
// The encrypted whole-file format under every save file: the writer's bytes, zero padded to a
// multiple of 16, AES-128 in ECB mode. No header, no length, no checksum. Writes go through a
// temporary file that replaces the target in one rename, so the target is always complete.
#include <string>

// File names in the writable folder.
inline constexpr const char* SAVE_FILE_GAME = "Game.dat";
inline constexpr const char* SAVE_FILE_TEMP = "tmpdata.dat";
inline constexpr const char* SAVE_FILE_GAME_DAMAGED = "Game.dat.damaged";  // kept for a look
inline constexpr const char* SAVE_FILE_TEMP_NAMED = "xxxtmp";              // of the named-file constructor

class MyUserDefault {
  public:
    MyUserDefault();                               // "Game.dat", temporary "tmpdata.dat"
    explicit MyUserDefault(const char* fileName);  // fileName, temporary "xxxtmp"
    ~MyUserDefault();

    // The path building of the two constructors; nothing happens once the paths are built.
    void initSaveFilePath();
    void initSaveFilePath(const char* fileName);

    const std::string& getSaveFilePath() const { return m_strSaveFilePath; }
    const std::string& getTmpFilePath() const { return m_strTmpFilePath; }

    // n bytes, a multiple of 16, with the save key; any other n leaves `out` untouched.
    void encrypt(char* in, char* out, int n);
    void decrypt(char* in, char* out, int n);

    // Writes `length` bytes of `data` to the full path `path`. True only when the new content is
    // in place and on disk; on false the target keeps its old content.
    bool saveFile(const char* data, int length, std::string path);
    // Fills `length` bytes of `buffer` from the file at `path`: the deciphered content of the
    // file, then zeros. False when the file cannot be opened; `buffer` is then left as it was.
    bool LoadFile(char* buffer, int length, std::string path);

    // The 16 bytes every save file is enciphered with: the BB_SAVE_KEY build setting, or the
    // default key when that is empty.
    static const char* saveKey();

  private:
    std::string m_strSaveFilePath;
    std::string m_strTmpFilePath;
    bool m_bIsFilePathInit = false;
};
