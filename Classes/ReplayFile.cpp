/*
 * Turns a ReplayFile into bytes and back. EncodeReplay pushes the fields through a Writer in a
 * fixed order and ends with a checksum. DecodeReplay takes them in the same order through a
 * Reader, which notes faults instead of stopping, and works out the reason for a failure once the
 * fields are read. The two functions and the team helpers must change together, and a changed
 * layout needs a new kFormatVersion.
 */
#include "ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ChallengeData.h"
#include "Constants.h"

namespace {

const char kMagic[] = "BootBrawl replay\n";
constexpr size_t kMagicSize = sizeof(kMagic) - 1;
// More frames than a day of play, or more runs than frames could hold, is no recording of ours.
constexpr uint64_t kMaxFrames = 60ull * 60 * 60 * 24;
// EncodeReplay cuts the text to this length and Reader::text refuses a longer one, so both sides
// must use one limit.
constexpr size_t kMaxText = 64;

uint32_t crc32(const std::string& bytes, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise flip the
        // upper 24 bits too.
        crc ^= uint8_t(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

class Writer {
  public:
    // Seven bits go into each byte, lowest first, with the top bit saying that more follow: 300
    // becomes 0xAC 0x02.
    void unsignedNumber(uint64_t v) {
        while (v >= 0x80) {
            m_bytes += char(uint8_t(v | 0x80));
            v >>= 7;
        }
        m_bytes += char(uint8_t(v));
    }
    // Puts the sign in the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0,
    // 1, 2, 3.
    void signedNumber(int64_t v) { unsignedNumber((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
    void real(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        unsignedNumber(bits);
    }
    void text(const std::string& s) {
        unsignedNumber(s.size());
        m_bytes += s;
    }
    void raw(const char* p, size_t n) { m_bytes.append(p, n); }
    std::string& bytes() { return m_bytes; }

  private:
    std::string m_bytes;
};

// Reads until the first fault; every later read gives 0 and the fault stays.
class Reader {
  public:
    Reader(const std::string& bytes, size_t begin, size_t end) : m_bytes(bytes), m_at(begin), m_end(end) {}
    uint64_t unsignedNumber() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_at >= m_end) {
                m_truncated = true;
                return 0;
            }
            const uint8_t b = uint8_t(m_bytes[m_at++]);
            v |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        // Ten bytes reach shift 63; a tenth that still asks for more cannot belong to a 64-bit
        // number.
        m_bad = true;
        return 0;
    }
    int64_t signedNumber() {
        const uint64_t u = unsignedNumber();
        return int64_t(u >> 1) ^ -int64_t(u & 1);
    }
    // A number that must lie in [lo, hi].
    int inRange(int64_t lo, int64_t hi, bool isSigned = false) {
        // An unsigned value of 2^63 or more turns negative here and so fails a range that starts
        // at 0.
        const int64_t v = isSigned ? signedNumber() : int64_t(unsignedNumber());
        if (v < lo || v > hi) m_bad = true;
        return m_bad ? 0 : int(v);
    }
    float real() {
        const uint64_t u = unsignedNumber();
        if (u > 0xFFFFFFFFu) m_bad = true;
        const uint32_t bits = uint32_t(u);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    std::string text() {
        const uint64_t n = unsignedNumber();
        if (n > kMaxText) m_bad = true;
        if (m_bad || m_truncated) return {};
        if (n > m_end - m_at) {
            m_truncated = true;
            return {};
        }
        std::string s = m_bytes.substr(m_at, size_t(n));
        m_at += size_t(n);
        return s;
    }
    size_t left() const { return m_end - m_at; }
    bool truncated() const { return m_truncated; }
    bool bad() const { return m_bad; }
    void markBad() { m_bad = true; }

  private:
    const std::string& m_bytes;
    size_t m_at, m_end;
    bool m_truncated = false, m_bad = false;
};

void writeTeam(Writer& w, const ReplayTeam& t) {
    w.unsignedNumber(uint64_t(t.front));
    w.unsignedNumber(uint64_t(t.back));
    w.unsignedNumber(uint64_t(t.country));
}

ReplayTeam readTeam(Reader& r) {
    ReplayTeam t;
    t.front = r.inRange(0, SKIN_COUNT - 1);
    t.back = r.inRange(0, SKIN_COUNT - 1);
    t.country = r.inRange(0, COUNTRY_COUNT - 1);
    return t;
}

bool sensibleSize(float v) { return std::isfinite(v) && v >= 100 && v <= 100000; }

}  // namespace

uint64_t ReplayFile::frameCount() const {
    uint64_t n = 0;
    for (const ReplayRun& run : runs) n += run.frames;
    return n;
}

std::string EncodeReplay(const ReplayFile& replay) {
    Writer w;
    w.raw(kMagic, kMagicSize);
    w.unsignedNumber(ReplayFile::kFormatVersion);
    w.text(replay.gameVersion.substr(0, kMaxText));
    w.unsignedNumber(replay.seeds.random);
    w.signedNumber(replay.seeds.clockMicros);
    w.unsignedNumber(uint64_t(replay.mode));
    writeTeam(w, replay.red);
    writeTeam(w, replay.blue);
    // Two yes-or-no fields share one number: endless alone gives 1, twoButton alone 2, both 3,
    // hence the range 0 to 3 in DecodeReplay.
    w.unsignedNumber((replay.endless ? 1u : 0u) | (replay.twoButton ? 2u : 0u));
    w.signedNumber(replay.challenge);
    w.signedNumber(replay.tournamentTier);
    w.signedNumber(replay.tournamentGame);
    w.unsignedNumber(uint64_t(replay.demoLevelLeft));
    w.unsignedNumber(uint64_t(replay.demoLevelRight));
    w.real(replay.visibleWidth);
    w.real(replay.visibleHeight);
    w.unsignedNumber(replay.runs.size());
    for (const ReplayRun& run : replay.runs) {
        w.unsignedNumber(run.buttons);
        w.unsignedNumber(run.frames);
    }
    w.unsignedNumber(uint64_t(replay.scoreRed));
    w.unsignedNumber(uint64_t(replay.scoreBlue));
    w.unsignedNumber(uint64_t(replay.winner));
    const uint32_t crc = crc32(w.bytes(), w.bytes().size());
    for (int i = 0; i < 4; ++i) w.bytes() += char(uint8_t(crc >> (8 * i)));
    return w.bytes();
}

// Checks run from the outside in: magic, version, length, then the fields, and only then
// truncation, checksum and values. out is assigned at the very end, so a failed decode leaves it
// as it was.
ReplayError DecodeReplay(const std::string& bytes, ReplayFile& out, std::string& error, uint32_t& version) {
    version = 0;
    if (bytes.size() < kMagicSize || bytes.compare(0, kMagicSize, kMagic) != 0) {
        // Most of the magic is there: a replay cut short in its first bytes.
        if (bytes.size() < kMagicSize && !bytes.empty() &&
            std::string(kMagic).compare(0, bytes.size(), bytes) == 0) {
            error = "the replay is cut short";
            return ReplayError::TRUNCATED;
        }
        error = "not a BootBrawl replay";
        return ReplayError::NOT_A_REPLAY;
    }
    Reader head(bytes, kMagicSize, bytes.size());
    const uint64_t v = head.unsignedNumber();
    if (head.truncated()) {
        error = "the replay is cut short";
        return ReplayError::TRUNCATED;
    }
    // Clamped rather than cut, as 2^32 + 1 would otherwise be reported as version 1.
    version = uint32_t(std::min<uint64_t>(v, 0xFFFFFFFFu));
    // Tested ahead of the checksum, because another version may lay out the rest differently.
    if (head.bad() || v != ReplayFile::kFormatVersion) {
        error = "a BootBrawl replay of format version " + std::to_string(v) + "; this game plays version " +
                std::to_string(ReplayFile::kFormatVersion);
        return ReplayError::OTHER_VERSION;
    }
    // One byte of version and four of checksum are the least that must follow the magic; with
    // fewer, body would end before the version does.
    if (bytes.size() < kMagicSize + 5) {
        error = "the replay is cut short";
        return ReplayError::TRUNCATED;
    }
    const size_t body = bytes.size() - 4;
    uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= uint32_t(uint8_t(bytes[body + size_t(i)])) << (8 * i);

    Reader r(bytes, kMagicSize, body);
    ReplayFile f;
    r.unsignedNumber();  // the version, read above
    f.gameVersion = r.text();
    const uint64_t seed = r.unsignedNumber();
    if (seed > 0xFFFFFFFFu) r.markBad();
    f.seeds.random = uint32_t(seed);
    f.seeds.clockMicros = r.signedNumber();
    f.mode = r.inRange(GAME_MODE_ONE_PLAYER, GAME_MODE_CHALLENGE);
    f.red = readTeam(r);
    f.blue = readTeam(r);
    const int flags = r.inRange(0, 3);
    f.endless = flags & 1;
    f.twoButton = flags & 2;
    f.challenge = r.inRange(-1, CHALLENGE_COUNT - 1, true);
    f.tournamentTier = r.inRange(-1, TOURNAMENT_NONE, true);
    f.tournamentGame = r.inRange(-1, 1000, true);
    f.demoLevelLeft = r.inRange(0, 3);
    f.demoLevelRight = r.inRange(0, 3);
    f.visibleWidth = r.real();
    f.visibleHeight = r.real();
    if (!sensibleSize(f.visibleWidth) || !sensibleSize(f.visibleHeight)) r.markBad();
    const uint64_t runs = r.unsignedNumber();
    uint64_t frames = 0;
    // The count itself has no limit, but the first fault ends the loop and the vector grows only
    // by runs really read, so a false count costs no more than the bytes present.
    for (uint64_t i = 0; i < runs && !r.bad() && !r.truncated(); ++i) {
        ReplayRun run;
        run.buttons = uint8_t(r.inRange(0, kReplayButtonsAll));
        // Each run and the sum of them must stay within one day of frames, 5184000, so a run fits
        // its 32 bits.
        run.frames = uint32_t(r.inRange(0, int64_t(kMaxFrames)));
        frames += run.frames;
        if (frames > kMaxFrames) r.markBad();
        f.runs.push_back(run);
    }
    f.scoreRed = r.inRange(0, 1000000);
    f.scoreBlue = r.inRange(0, 1000000);
    f.winner = r.inRange(TEAM_NONE, TEAM_BLUE);
    // Comes before the checksum: a file short of one byte has its body end one byte early, so the
    // last field runs out and the reason given is truncation, not damage. It also comes before
    // bad(), since a size read as 0 past the end fails sensibleSize.
    if (r.truncated()) {
        error = "the replay is cut short";
        return ReplayError::TRUNCATED;
    }
    if (crc32(bytes, body) != stored) {
        error = "the replay is damaged (its checksum does not match)";
        return ReplayError::DAMAGED;
    }
    // Reached only with a matching checksum. Bytes left over after the winner count as a fault as
    // well.
    if (r.bad() || r.left() != 0) {
        error = "the replay holds values no match has";
        return ReplayError::DAMAGED;
    }
    out = std::move(f);
    return ReplayError::NONE;
}
