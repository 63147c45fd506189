/*
 * Holds the fixed game rules and tier cards and keeps the bracket's books. Lookups fall back to
 * the junior row for a value that is no tier. The bracket is a list of tiers; writing by index
 * adds the tiers it needs, and getTier and at answer for an index that does not exist. toText and
 * fromText turn it into the saved text and back. fromText only brings entries into range, so
 * isSound has to pass before the result is played.
 */
#include "TournamentData.h"

#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"

namespace {

using Game = TournamentGameDataOne;

// A tier has as many games as its bracket has rounds: two for the 4 entrants of junior, three for
// 8. Rows follow the TournamentMode values.
const TournamentGameData kGames[TOURNAMENT_TIER_COUNT] = {
    TournamentGameData({
        Game{{2}, {0}, AI_NUM_1, GOAL_LIMIT_FREE},
        Game{{2, 1}, {1, 0}, AI_NUM_1, GOAL_LIMIT_RIGHT_SMALLER},
    }),
    TournamentGameData({
        Game{{2, 1}, {1, 0}, AI_NUM_1, GOAL_LIMIT_RIGHT_SMALLER},
        Game{{0, 1, 2}, {0, 1, 2}, AI_NUM_2, GOAL_LIMIT_FREE},
        Game{{0, 1, 2}, {0, 1, 2}, AI_NUM_2, GOAL_LIMIT_SAME_SIZE},
    }),
    TournamentGameData({
        Game{{2, 1, 0}, {1, 0, 2}, AI_NUM_2, GOAL_LIMIT_FREE},
        Game{{1, 0}, {2, 1}, AI_NUM_3, GOAL_LIMIT_RIGHT_LARGER},
        Game{{0}, {2}, AI_NUM_3, GOAL_LIMIT_FREE},
    }),
};

// One prize per game of the tier: two games won in senior point at prizes[1], 400.
const TournamentEntryFreeDataOnce kCards[TOURNAMENT_TIER_COUNT] = {
    {"junior", "tournament", {100, 260}, 100},
    {"senior", "tournament", {200, 400, 650}, 300},
    {"super", "tournament", {300, 600, 1000}, 500},
};

// A lasting object, because getTier returns a reference even when the tier does not exist.
const TournamentTeamsData::Tier kNoTier;

// Sign and leading digits after blanks; 0 without digits; clamped to int.
int toInt(const std::string& text) {
    // On overflow strtoll returns the nearest end of long long, so a very long run of digits is
    // still clamped correctly.
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

}  // namespace

const TournamentGameData& tournamentGames(TournamentMode tier) {
    return kGames[isTournamentTier(tier) ? tier : TOURNAMENT_JUNIOR];
}

const TournamentEntryFreeDataOnce& tournamentCard(TournamentMode tier) {
    return kCards[isTournamentTier(tier) ? tier : TOURNAMENT_JUNIOR];
}

void TournamentTeamsData::setTeamsDataTier1(const Tier& list) {
    if (m_vecTiers.empty())
        m_vecTiers.push_back(list);
    else
        m_vecTiers[0] = list;
}

void TournamentTeamsData::addTeamsDataTier(int value, int tier) {
    if (tier < 0) return;
    if (int(m_vecTiers.size()) <= tier) m_vecTiers.resize(size_t(tier) + 1);
    m_vecTiers[size_t(tier)].push_back(value);
}

// In place: appending after a longer tier would put the winner at the wrong position, and a
// later pair decided first would then make the final look played.
void TournamentTeamsData::setTeamsDataTierIndex(int value, int tier, int position) {
    if (tier < 0 || position < 0) return;
    if (int(m_vecTiers.size()) <= tier) m_vecTiers.resize(size_t(tier) + 1);
    Tier& t = m_vecTiers[size_t(tier)];
    // If pair 1 is decided first, the next tier becomes {-1, winner}, and position 0 stays open
    // for pair 0.
    if (int(t.size()) <= position) t.resize(size_t(position) + 1, -1);
    t[size_t(position)] = value;
}

const TournamentTeamsData::Tier& TournamentTeamsData::getTier(int tier) const {
    // The reference holds only until the tiers next change; a caller that writes while reading
    // needs a copy.
    return tier >= 0 && tier < int(m_vecTiers.size()) ? m_vecTiers[size_t(tier)] : kNoTier;
}

int TournamentTeamsData::at(int tier, int position) const {
    const Tier& t = getTier(tier);
    return position >= 0 && position < int(t.size()) ? t[size_t(position)] : -1;
}

bool TournamentTeamsData::isSound(int teams, int person, std::string* why) const {
    auto fault = [why](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    // 4 entrants give 2 rounds, 8 give 3. One tier more than that is allowed, for the champion
    // alone.
    int rounds = 0;
    while ((1 << rounds) < teams) ++rounds;
    if (m_vecTiers.empty() || int(m_vecTiers[0].size()) != teams)
        return fault("tier 0 does not hold " + std::to_string(teams) + " entrants");
    if (int(m_vecTiers.size()) > rounds + 1) return fault("more tiers than rounds");
    std::vector<bool> seen(size_t(COUNTRY_COUNT), false);
    bool personFound = false;
    for (int t = 0; t < int(m_vecTiers.size()); ++t) {
        const Tier& tier = m_vecTiers[size_t(t)];
        // For 8 entrants the longest tiers allowed are 8, 4, 2 and 1.
        if (int(tier.size()) > (teams >> t)) return fault("tier " + std::to_string(t) + " is too long");
        for (int i = 0; i < int(tier.size()); ++i) {
            const int entry = tier[size_t(i)];
            if (entry < -1 || entry >= COUNTRY_COUNT) return fault("an entry is no country");
            // Later tiers hold -1 for places not decided yet as well.
            if (entry < 0) {
                if (t > 0) continue;
                // Position i sends its winner to i / 2 of tier 1, and i ^ 1 is its opponent: 4 and
                // 5 form the pair that feeds position 2.
                if (int(getTier(1).size()) <= i / 2) return fault("a winner gone through to no place");
                if (at(0, i ^ 1) < 0) return fault("both of a pair gone through");
                continue;
            }
            // One set serves all tiers, since a winner moving up leaves -1 behind.
            if (seen[size_t(entry)]) return fault("country " + std::to_string(entry) + " stands twice");
            seen[size_t(entry)] = true;
            personFound = personFound || entry == person;
        }
    }
    if (!personFound) return fault("the person's country " + std::to_string(person) + " is not in it");
    return true;
}

std::string TournamentTeamsData::toText() const {
    std::string text;
    for (const Tier& tier : m_vecTiers) {
        for (int entry : tier) text += std::to_string(entry) + ",";
        text += "|";
    }
    return text;
}

TournamentTeamsData TournamentTeamsData::fromText(const std::string& text) {
    TournamentTeamsData data;
    int tier = 0;
    size_t from = 0;
    // "3,7,|5,|" gives the tiers {3, 7} and {5}. A tier without entries still counts in the
    // numbering, but it is created only when a later one receives an entry.
    for (size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1, ++tier) {
        const std::string piece = text.substr(from, bar - from);
        size_t start = 0;
        for (size_t comma; (comma = piece.find(',', start)) != std::string::npos; start = comma + 1) {
            if (comma == start) continue;  // an empty piece adds no entry
            int value = toInt(piece.substr(start, comma - start));
            // Nothing but a country or -1 may stand in the bracket: the screens index the flag
            // table with its entries.
            if (value < -1 || value >= COUNTRY_COUNT) {
                eng::log("TournamentSaveData: entry %d of tier %d is no country, read as -1", value, tier);
                value = -1;
            }
            data.addTeamsDataTier(value, tier);
        }
    }
    return data;
}
