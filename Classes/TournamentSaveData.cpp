/*
 * Keeps one bracket in memory and mirrors it to the save file. The first getTournamentSaveData
 * loads it; after that, reads come from memory and saveTournamentTeamsData rewrites the file.
 */
#include "TournamentSaveData.h"

#include "MyUserDefault.h"
#include "Singletons.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
std::unique_ptr<TournamentSaveData> s_saveData;  // until destroyTournamentSaveData

std::string savePath() { return eng::FileUtils::getInstance()->getWritablePath() + TOURNAMENT_SAVE_FILE; }
}  // namespace

TournamentSaveData* TournamentSaveData::getTournamentSaveData() {
    if (!s_saveData) {
        s_saveData.reset(new TournamentSaveData());
        Singletons::Made(destroyTournamentSaveData);
        s_saveData->initData();
    }
    return s_saveData.get();
}

void TournamentSaveData::destroyTournamentSaveData() { s_saveData.reset(); }

TournamentSaveData::TournamentSaveData() = default;
// Defined here because unique_ptr needs the complete MyUserDefault to destroy it, and the header
// only declares that class.
TournamentSaveData::~TournamentSaveData() = default;

void TournamentSaveData::initData() {
    m_pUserDefault = std::make_unique<MyUserDefault>();
    m_TeamsData = TournamentTeamsData();
    loadData();
}

void TournamentSaveData::saveTournamentTeamsData(const TournamentTeamsData& data) {
    // Memory changes first, so after a failed write the running game still has the new bracket.
    m_TeamsData = data;
    saveData();
}

void TournamentSaveData::saveData() {
    const std::string text = m_TeamsData.toText();
    if (!m_pUserDefault->saveFile(text.data(), int(text.size()), savePath()))
        eng::log("TournamentSaveData: %s could not be saved", TOURNAMENT_SAVE_FILE);
}

void TournamentSaveData::loadData() {
    // Zero-filled, so the first zero byte marks the end of the text; a completely full buffer has
    // none and is taken whole.
    std::string buffer(size_t(TOURNAMENT_LOAD_SIZE), '\0');
    if (!m_pUserDefault->LoadFile(&buffer[0], TOURNAMENT_LOAD_SIZE, savePath())) return;  // none yet
    m_TeamsData = TournamentTeamsData::fromText(buffer.substr(0, buffer.find('\0')));
}
