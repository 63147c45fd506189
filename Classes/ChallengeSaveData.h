#pragma once
// Where the person stands with each challenge, and which challenge countries are still locked,
// kept across launches in the encrypted file "challenge.dat" (see MyUserDefault) and rewritten
// after every change. Four lists: the ids of challenges paid for and not yet judged, won and not
// yet claimed, claimed; and the locked country indices.
//
// File text: each list as its values, each followed by ",", closed by "?", in the order entry,
// award, got award, locked countries: a fresh start is "???11,12,13,14,15,?".
#include <memory>
#include <string>
#include <vector>

class MyUserDefault;

inline constexpr const char* CHALLENGE_SAVE_FILE = "challenge.dat";
inline constexpr int CHALLENGE_SAVE_LOAD_SIZE = 1024;
// Locked on the very first start (the countries the challenges award).
inline constexpr int CHALLENGE_LOCKED_COUNTRIES[] = {11, 12, 13, 14, 15};

class ChallengeSaveData {
  public:
    // The first call creates the store and runs initData.
    static ChallengeSaveData* getChallengeSaveData();
    static void destroyChallengeSaveData();  // the application object's clean-up

    std::vector<int> getEntryIndex() const { return m_vecEntryIndex; }
    std::vector<int> getAwardIndex() const { return m_vecAwardIndex; }
    std::vector<int> getGotAwardIndex() const { return m_vecGotAwardIndex; }
    std::vector<int> getNotOpenCountry() const { return m_vecNotOpenCountry; }

    // Replace the list and save.
    void setEntryIndex(std::vector<int> list);
    void setAwardIndex(std::vector<int> list);
    void setGotAwardIndex(std::vector<int> list);

    // Append and save, unless the list already holds the id.
    void addEntryIndex(int id);
    void addAwardIndex(int id);
    void addGotAwardIndex(int id);

    // Remove the first occurrence and save; an absent value changes and saves nothing.
    void removeFromEntryIndex(int id);
    void removeFromAwardIndex(int id);
    void removeFromGotAwardIndex(int id);
    void removeFromNotOpenCountry(int country);

    // Won: from the entry list to the award list. Claimed: from the award list to the got-award
    // list. Nothing changes when the id is not in the first list or already in the second.
    void moveIndexFormEntryIndexToAwardIndex(int id);
    void moveIndexFormAwardIndexToGotAwardIndex(int id);

    // Position of the first occurrence of value, or -1.
    static int findIndex(const std::vector<int>& list, int value);

    void saveData();
    static std::string dataToString(const std::vector<int>& list);
    void loadData();
    void initData();

  private:
    ChallengeSaveData();
    ~ChallengeSaveData();
    ChallengeSaveData(const ChallengeSaveData&) = delete;
    ChallengeSaveData& operator=(const ChallengeSaveData&) = delete;
    friend struct std::default_delete<ChallengeSaveData>;

    void add(std::vector<int>& list, int value);
    void remove(std::vector<int>& list, int value, const char* missing);
    void move(std::vector<int>& from, std::vector<int>& to, int id, const char* missing, const char* already);
    std::string path() const;

    std::unique_ptr<MyUserDefault> m_pUserDefault;
    std::vector<int> m_vecEntryIndex;
    std::vector<int> m_vecAwardIndex;
    std::vector<int> m_vecGotAwardIndex;
    std::vector<int> m_vecNotOpenCountry;
    bool m_bLoadedDamaged = false;  // the last load found a damaged file (garbage, or cut short)
    bool m_bLoadedNothing = false;  // the file was missing or empty
};
