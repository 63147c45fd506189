/*
 * Implements the Rijndael block cipher for keys and blocks of 16, 24 or 32 bytes, with table
 * lookups that merge the byte substitution and column mixing of a round. MakeKey must succeed
 * first: it expands the key into one set of round keys for each direction and loads the chain
 * block. Encrypt and Decrypt then walk the data block by block, apply the chaining mode and hand
 * each block to EncryptBlock or DecryptBlock, which choose the four-column routine or the wide
 * one. Both directions share m_chainBlock, and the wide routines also share m_state and
 * m_nextState, so one object can't serve two threads at once.
 */
#include "CRijndael.h"

#include <cstring>

namespace {

// --- tables, computed by the compiler from the field arithmetic ---------------------------------

constexpr uint8_t xtime(uint8_t x) { return uint8_t((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00)); }

// Shift-and-add multiplication: a is doubled once per bit of b, and the doublings whose bit is set
// are XORed together. For gmul(0x80, 3), p takes 0x80, a becomes 0x1B, and the result is 0x80 ^
// 0x1B = 0x9B.
constexpr uint8_t gmul(uint8_t a, uint8_t b) {
    uint8_t p = 0;
    while (b) {
        if (b & 1) p ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return p;
}

// Multiplicative inverse in GF(2^8) as a^254 (0 maps to 0).
constexpr uint8_t ginv(uint8_t a) {
    uint8_t result = 1;
    uint8_t base = a;
    // Square-and-multiply: 254 is 11111110 in binary, so the lowest bit is skipped and the result
    // gathers a^2, a^4 and so on up to a^128.
    for (int e = 254; e; e >>= 1) {
        if (e & 1) result = gmul(result, base);
        base = gmul(base, base);
    }
    return a ? result : 0;
}

constexpr uint8_t rotl8(uint8_t x, int n) { return uint8_t((x << n) | (x >> (8 - n))); }

constexpr std::array<uint8_t, 256> makeS() {
    std::array<uint8_t, 256> s{};
    for (int x = 0; x < 256; ++x) {
        uint8_t b = ginv(uint8_t(x));
        // XORing b with its four rotations and 0x63 gives the S-box entry. For x = 0, b is 0 and
        // the entry is 0x63; for x = 1 the rotations combine to 0x1F and the entry is 0x7C.
        s[x] = uint8_t(b ^ rotl8(b, 1) ^ rotl8(b, 2) ^ rotl8(b, 3) ^ rotl8(b, 4) ^ 0x63);
    }
    return s;
}

constexpr std::array<uint8_t, 256> kS = makeS();

constexpr std::array<uint8_t, 256> makeSi() {
    std::array<uint8_t, 256> si{};
    // The S-box is a permutation, so this fills every slot exactly once.
    for (int x = 0; x < 256; ++x) si[kS[x]] = uint8_t(x);
    return si;
}

constexpr std::array<uint8_t, 256> kSi = makeSi();

// The first argument lands in the top byte: pack(1, 2, 3, 4) is 0x01020304. The tables, the key
// words and byteOf all rely on this order.
constexpr uint32_t pack(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return (uint32_t(a) << 24) | (uint32_t(b) << 16) | (uint32_t(c) << 8) | uint32_t(d);
}

constexpr uint32_t ror8(uint32_t w, int bytes) {
    // Zero needs its own case because shifting a 32-bit value by 32 is undefined. With one byte,
    // 0x01020304 becomes 0x04010203.
    return bytes == 0 ? w : (w >> (8 * bytes)) | (w << (32 - 8 * bytes));
}

// Column (2s, s, s, 3s): the MixColumns contribution of row 0; rotations give rows 1..3.
constexpr std::array<uint32_t, 256> makeT(int rotation) {
    std::array<uint32_t, 256> t{};
    for (int x = 0; x < 256; ++x) {
        uint8_t s = kS[x];
        // Substitution and mixing are folded into one entry, so a round gets an output column from
        // four lookups and XORs.
        t[x] = ror8(pack(gmul(s, 2), s, s, gmul(s, 3)), rotation);
    }
    return t;
}

// Column (14v, 9v, 13v, 11v) of InvMixColumns, with v = Si(x) for decryption rounds or v = x
// for turning encryption round keys into those of the equivalent inverse cipher.
constexpr std::array<uint32_t, 256> makeInv(int rotation, bool throughSi) {
    std::array<uint32_t, 256> t{};
    for (int x = 0; x < 256; ++x) {
        uint8_t v = throughSi ? kSi[x] : uint8_t(x);
        t[x] = ror8(pack(gmul(v, 14), gmul(v, 9), gmul(v, 13), gmul(v, 11)), rotation);
    }
    return t;
}

// Successive doublings of 1: entries 0 to 7 run from 0x01 to 0x80, then the reduction gives 0x1B.
// The longest schedule, a 16-byte key with 32-byte blocks, needs 15 * 8 = 120 words; 4 come from
// the key and the other 116 take 29 groups, so 30 entries are enough.
constexpr std::array<uint8_t, 30> makeRcon() {
    std::array<uint8_t, 30> r{};
    r[0] = 1;
    for (int i = 1; i < 30; ++i) r[i] = xtime(r[i - 1]);
    return r;
}

// Reads big-endian whatever the byte order of the host, and needs no alignment of p.
inline uint32_t loadWord(const char* p) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return pack(u[0], u[1], u[2], u[3]);
}

inline void storeWord(char* p, uint32_t w) {
    p[0] = char(w >> 24);
    p[1] = char(w >> 16);
    p[2] = char(w >> 8);
    p[3] = char(w);
}

// Byte 0 is the most significant one, which is row 0 of a state column.
inline uint8_t byteOf(uint32_t w, int k) { return uint8_t(w >> (24 - 8 * k)); }

}  // namespace

const CRijndael::Bytes CRijndael::sm_S = kS;
const CRijndael::Bytes CRijndael::sm_Si = kSi;
const CRijndael::Words CRijndael::sm_T1 = makeT(0);
const CRijndael::Words CRijndael::sm_T2 = makeT(1);
const CRijndael::Words CRijndael::sm_T3 = makeT(2);
const CRijndael::Words CRijndael::sm_T4 = makeT(3);
const CRijndael::Words CRijndael::sm_T5 = makeInv(0, true);
const CRijndael::Words CRijndael::sm_T6 = makeInv(1, true);
const CRijndael::Words CRijndael::sm_T7 = makeInv(2, true);
const CRijndael::Words CRijndael::sm_T8 = makeInv(3, true);
const CRijndael::Words CRijndael::sm_U1 = makeInv(0, false);
const CRijndael::Words CRijndael::sm_U2 = makeInv(1, false);
const CRijndael::Words CRijndael::sm_U3 = makeInv(2, false);
const CRijndael::Words CRijndael::sm_U4 = makeInv(3, false);
const std::array<uint8_t, 30> CRijndael::sm_rcon = makeRcon();
// Indexed by block size (16, 24, 32 bytes), then row, then direction (0 encrypts, 1 decrypts).
// Each value is how many columns ahead a row's byte is fetched. In rows 1 to 3 the two directions
// add up to the column count, such as 1 + 5 = 6, so one undoes the other.
const int CRijndael::sm_shifts[3][4][2] = {
    {{0, 0}, {1, 3}, {2, 2}, {3, 1}},
    {{0, 0}, {1, 5}, {2, 4}, {3, 3}},
    {{0, 0}, {1, 7}, {3, 5}, {4, 4}},
};

// Until MakeKey has set m_keyReady, the block routines and Encrypt and Decrypt return without
// writing to the result.
CRijndael::CRijndael() : m_keyReady(false), m_keyBytes(0), m_blockBytes(0), m_roundCount(0) {
    std::memset(m_encryptKeys, 0, sizeof m_encryptKeys);
    std::memset(m_decryptKeys, 0, sizeof m_decryptKeys);
    std::memset(m_startChain, 0, sizeof m_startChain);
    std::memset(m_chainBlock, 0, sizeof m_chainBlock);
    std::memset(m_keyWork, 0, sizeof m_keyWork);
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_nextState, 0, sizeof m_nextState);
}

CRijndael::~CRijndael() = default;

void CRijndael::MakeKey(const char* key, const char* chain, int keyLength, int blockSize) {
    auto supported = [](int n) { return n == 16 || n == 24 || n == 32; };
    // A rejected call changes nothing, so an earlier key stays usable. An accepted one reads
    // blockSize bytes from chain, whichever mode is used later.
    if (!key || !supported(keyLength) || !supported(blockSize)) return;

    m_keyReady = false;
    m_keyBytes = keyLength;
    m_blockBytes = blockSize;
    std::memcpy(m_startChain, chain, size_t(blockSize));
    std::memcpy(m_chainBlock, chain, size_t(blockSize));

    const int kc = keyLength / 4;
    const int bc = blockSize / 4;
    // The longer of key and block decides the rounds: 4 words give 10, 6 give 12 and 8 give 14. A
    // 16-byte key with 32-byte blocks therefore runs 14.
    m_roundCount = (kc > bc ? kc : bc) + 6;
    const int rounds = m_roundCount;

    for (int r = 0; r <= rounds; ++r) {
        for (int j = 0; j < bc; ++j) {
            m_encryptKeys[r][j] = 0;
            m_decryptKeys[r][j] = 0;
        }
    }

    for (int i = 0; i < kc; ++i) m_keyWork[i] = loadWord(key + 4 * i);

    // Copy the key words out, then keep expanding group by group until every round has its key.
    const int total = (rounds + 1) * bc;
    int done = 0;
    // Stores each word twice: in order for encryption, and with the rounds reversed for
    // decryption. With 10 rounds and 4 columns, word 5 goes to round 1, column 1 of the first set
    // and round 9, column 1 of the second.
    auto emit = [&](uint32_t w) {
        m_encryptKeys[done / bc][done % bc] = w;
        m_decryptKeys[rounds - done / bc][done % bc] = w;
        ++done;
    };
    for (int i = 0; i < kc && done < total; ++i) emit(m_keyWork[i]);

    int rconIndex = 0;
    auto subWord = [](uint32_t w) {
        return pack(sm_S[byteOf(w, 0)], sm_S[byteOf(w, 1)], sm_S[byteOf(w, 2)], sm_S[byteOf(w, 3)]);
    };
    while (done < total) {
        uint32_t last = m_keyWork[kc - 1];
        // Rotating right by three bytes is rotating left by one: 0x01020304 becomes 0x02030401
        // before the substitution. The round constant enters the top byte only.
        m_keyWork[0] ^= subWord(ror8(last, 3)) ^ (uint32_t(sm_rcon[rconIndex++]) << 24);
        if (kc != 8) {
            // Ascending order matters: each word takes in its predecessor's new value, not the old
            // one.
            for (int i = 1; i < kc; ++i) m_keyWork[i] ^= m_keyWork[i - 1];
        } else {
            for (int i = 1; i < kc / 2; ++i) m_keyWork[i] ^= m_keyWork[i - 1];
            // Eight-word keys get a second substitution halfway through the group, without
            // rotation or round constant.
            m_keyWork[kc / 2] ^= subWord(m_keyWork[kc / 2 - 1]);
            for (int i = kc / 2 + 1; i < kc; ++i) m_keyWork[i] ^= m_keyWork[i - 1];
        }
        // The last group may be cut short: a 24-byte key with 16-byte blocks needs 13 * 4 = 52
        // words, so after eight full groups of 6 just 4 more are taken.
        for (int i = 0; i < kc && done < total; ++i) emit(m_keyWork[i]);
    }

    // The equivalent inverse cipher wants InvMixColumns applied to the inner round keys.
    for (int r = 1; r < rounds; ++r) {
        // The decryption tables mix the columns before the round key is XORed in, so the key has
        // to be mixed the same way. The first and last keys are left alone because no mixing takes
        // place where they are applied.
        for (int j = 0; j < bc; ++j) {
            uint32_t w = m_decryptKeys[r][j];
            m_decryptKeys[r][j] =
                sm_U1[byteOf(w, 0)] ^ sm_U2[byteOf(w, 1)] ^ sm_U3[byteOf(w, 2)] ^ sm_U4[byteOf(w, 3)];
        }
    }
    m_keyReady = true;
}

// The unrolled form for 16-byte blocks. The whole input is loaded before anything is stored, so in
// and result may be the same buffer.
void CRijndael::DefEncryptBlock(const char* in, char* result) {
    if (!m_keyReady) return;
    const uint32_t* k = m_encryptKeys[0];
    uint32_t t0 = loadWord(in) ^ k[0];
    uint32_t t1 = loadWord(in + 4) ^ k[1];
    uint32_t t2 = loadWord(in + 8) ^ k[2];
    uint32_t t3 = loadWord(in + 12) ^ k[3];
    for (int r = 1; r < m_roundCount; ++r) {
        k = m_encryptKeys[r];
        // Column j takes its rows from columns j, j+1, j+2 and j+3, wrapping at 4; that choice of
        // source words is the row shift.
        uint32_t a0 =
            sm_T1[t0 >> 24] ^ sm_T2[(t1 >> 16) & 0xFF] ^ sm_T3[(t2 >> 8) & 0xFF] ^ sm_T4[t3 & 0xFF] ^ k[0];
        uint32_t a1 =
            sm_T1[t1 >> 24] ^ sm_T2[(t2 >> 16) & 0xFF] ^ sm_T3[(t3 >> 8) & 0xFF] ^ sm_T4[t0 & 0xFF] ^ k[1];
        uint32_t a2 =
            sm_T1[t2 >> 24] ^ sm_T2[(t3 >> 16) & 0xFF] ^ sm_T3[(t0 >> 8) & 0xFF] ^ sm_T4[t1 & 0xFF] ^ k[2];
        uint32_t a3 =
            sm_T1[t3 >> 24] ^ sm_T2[(t0 >> 16) & 0xFF] ^ sm_T3[(t1 >> 8) & 0xFF] ^ sm_T4[t2 & 0xFF] ^ k[3];
        // The old columns are replaced only now, since all four new ones are computed from them.
        t0 = a0;
        t1 = a1;
        t2 = a2;
        t3 = a3;
    }
    k = m_encryptKeys[m_roundCount];
    // The final round substitutes and shifts but doesn't mix, so it uses the plain S-box instead
    // of the T tables.
    auto last = [](uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3, uint32_t key) {
        return pack(sm_S[w0 >> 24], sm_S[(w1 >> 16) & 0xFF], sm_S[(w2 >> 8) & 0xFF], sm_S[w3 & 0xFF]) ^ key;
    };
    storeWord(result, last(t0, t1, t2, t3, k[0]));
    storeWord(result + 4, last(t1, t2, t3, t0, k[1]));
    storeWord(result + 8, last(t2, t3, t0, t1, k[2]));
    storeWord(result + 12, last(t3, t0, t1, t2, k[3]));
}

void CRijndael::DefDecryptBlock(const char* in, char* result) {
    if (!m_keyReady) return;
    const uint32_t* k = m_decryptKeys[0];
    uint32_t t0 = loadWord(in) ^ k[0];
    uint32_t t1 = loadWord(in + 4) ^ k[1];
    uint32_t t2 = loadWord(in + 8) ^ k[2];
    uint32_t t3 = loadWord(in + 12) ^ k[3];
    for (int r = 1; r < m_roundCount; ++r) {
        k = m_decryptKeys[r];
        // Rows shift the other way here: column j reads from j, j+3, j+2 and j+1. Apart from that
        // and the inverse tables, the round has the same shape as in encryption, which is what the
        // reversed and premixed keys make possible.
        uint32_t a0 =
            sm_T5[t0 >> 24] ^ sm_T6[(t3 >> 16) & 0xFF] ^ sm_T7[(t2 >> 8) & 0xFF] ^ sm_T8[t1 & 0xFF] ^ k[0];
        uint32_t a1 =
            sm_T5[t1 >> 24] ^ sm_T6[(t0 >> 16) & 0xFF] ^ sm_T7[(t3 >> 8) & 0xFF] ^ sm_T8[t2 & 0xFF] ^ k[1];
        uint32_t a2 =
            sm_T5[t2 >> 24] ^ sm_T6[(t1 >> 16) & 0xFF] ^ sm_T7[(t0 >> 8) & 0xFF] ^ sm_T8[t3 & 0xFF] ^ k[2];
        uint32_t a3 =
            sm_T5[t3 >> 24] ^ sm_T6[(t2 >> 16) & 0xFF] ^ sm_T7[(t1 >> 8) & 0xFF] ^ sm_T8[t0 & 0xFF] ^ k[3];
        t0 = a0;
        t1 = a1;
        t2 = a2;
        t3 = a3;
    }
    k = m_decryptKeys[m_roundCount];
    auto last = [](uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3, uint32_t key) {
        return pack(sm_Si[w0 >> 24], sm_Si[(w1 >> 16) & 0xFF], sm_Si[(w2 >> 8) & 0xFF], sm_Si[w3 & 0xFF]) ^
               key;
    };
    storeWord(result, last(t0, t3, t2, t1, k[0]));
    storeWord(result + 4, last(t1, t0, t3, t2, k[1]));
    storeWord(result + 8, last(t2, t1, t0, t3, k[2]));
    storeWord(result + 12, last(t3, t2, t1, t0, k[3]));
}

// The same rounds as DefEncryptBlock for any supported column count, with the row shifts looked up
// and the working columns held in members.
void CRijndael::encryptWide(const char* in, char* result) {
    const int bc = m_blockBytes / 4;
    const int(*shifts)[2] = sm_shifts[bc == 4 ? 0 : bc == 6 ? 1 : 2];
    const int s1 = shifts[1][0], s2 = shifts[2][0], s3 = shifts[3][0];
    for (int j = 0; j < bc; ++j) m_state[j] = loadWord(in + 4 * j) ^ m_encryptKeys[0][j];
    for (int r = 1; r < m_roundCount; ++r) {
        for (int j = 0; j < bc; ++j) {
            // Source columns wrap at the block's width: with 8 columns, row 3 of column 6 comes
            // from (6 + 4) % 8 = column 2.
            m_nextState[j] = sm_T1[byteOf(m_state[j], 0)] ^ sm_T2[byteOf(m_state[(j + s1) % bc], 1)] ^
                             sm_T3[byteOf(m_state[(j + s2) % bc], 2)] ^
                             sm_T4[byteOf(m_state[(j + s3) % bc], 3)] ^ m_encryptKeys[r][j];
        }
        // Copied back only after the full round, because later columns still read the old state.
        std::memcpy(m_state, m_nextState, sizeof(uint32_t) * size_t(bc));
    }
    const uint32_t* k = m_encryptKeys[m_roundCount];
    for (int j = 0; j < bc; ++j) {
        for (int b = 0; b < 4; ++b) {
            uint8_t v = sm_S[byteOf(m_state[(j + shifts[b][0]) % bc], b)] ^ byteOf(k[j], b);
            result[4 * j + b] = char(v);
        }
    }
}

void CRijndael::decryptWide(const char* in, char* result) {
    const int bc = m_blockBytes / 4;
    const int(*shifts)[2] = sm_shifts[bc == 4 ? 0 : bc == 6 ? 1 : 2];
    // The second entry of each pair is the decrypting shift; using the first would not undo
    // encryptWide.
    const int s1 = shifts[1][1], s2 = shifts[2][1], s3 = shifts[3][1];
    for (int j = 0; j < bc; ++j) m_state[j] = loadWord(in + 4 * j) ^ m_decryptKeys[0][j];
    for (int r = 1; r < m_roundCount; ++r) {
        for (int j = 0; j < bc; ++j) {
            m_nextState[j] = sm_T5[byteOf(m_state[j], 0)] ^ sm_T6[byteOf(m_state[(j + s1) % bc], 1)] ^
                             sm_T7[byteOf(m_state[(j + s2) % bc], 2)] ^
                             sm_T8[byteOf(m_state[(j + s3) % bc], 3)] ^ m_decryptKeys[r][j];
        }
        std::memcpy(m_state, m_nextState, sizeof(uint32_t) * size_t(bc));
    }
    const uint32_t* k = m_decryptKeys[m_roundCount];
    for (int j = 0; j < bc; ++j) {
        for (int b = 0; b < 4; ++b) {
            uint8_t v = sm_Si[byteOf(m_state[(j + shifts[b][1]) % bc], b)] ^ byteOf(k[j], b);
            result[4 * j + b] = char(v);
        }
    }
}

void CRijndael::EncryptBlock(const char* in, char* result) {
    if (!m_keyReady) return;
    if (m_blockBytes == 16) {
        DefEncryptBlock(in, result);
    } else {
        encryptWide(in, result);
    }
}

void CRijndael::DecryptBlock(const char* in, char* result) {
    if (!m_keyReady) return;
    if (m_blockBytes == 16) {
        DefDecryptBlock(in, result);
    } else {
        decryptWide(in, result);
    }
}

// Works on exactly one block and leaves the outcome in buf.
void CRijndael::Xor(char* buf, const char* data) const {
    for (int i = 0; i < m_blockBytes; ++i) buf[i] ^= data[i];
}

void CRijndael::Encrypt(const char* in, char* result, size_t n, int mode) {
    // There is no padding: with 16-byte blocks, n = 20 writes nothing at all, not even the first
    // block.
    if (!m_keyReady || n == 0 || n % size_t(m_blockBytes) != 0) return;
    const size_t b = size_t(m_blockBytes);
    char work[MAX_BLOCK];
    for (size_t i = 0; i < n; i += b) {
        const char* src = in + i;
        char* dst = result + i;
        switch (mode) {
            case CBC:
                // The chain block doubles as work space: it takes in the plaintext, is encrypted
                // into dst and is then replaced by that ciphertext. It outlives the call, so
                // encrypting 32 bytes at once or as two calls of 16 gives the same output.
                Xor(m_chainBlock, src);
                EncryptBlock(m_chainBlock, dst);
                std::memcpy(m_chainBlock, dst, b);
                break;
            case CFB:
                // The cipher runs on the previous ciphertext, and its output is XORed onto the
                // plaintext.
                EncryptBlock(m_chainBlock, work);
                Xor(work, src);
                std::memcpy(dst, work, b);
                std::memcpy(m_chainBlock, work, b);
                break;
            // Any other mode value treats each block on its own and neither reads nor changes the
            // chain block, so equal input blocks give equal output.
            default:
                EncryptBlock(src, dst);
                break;
        }
    }
}

// Continues from whatever chain block the last call left, including one by Encrypt. To decrypt a
// message from its start, the chain must hold its starting value again, as it does right after
// MakeKey.
void CRijndael::Decrypt(const char* in, char* result, size_t n, int mode) {
    if (!m_keyReady || n == 0 || n % size_t(m_blockBytes) != 0) return;
    const size_t b = size_t(m_blockBytes);
    char work[MAX_BLOCK];
    char input[MAX_BLOCK];  // the ciphertext block, kept in case result overwrites it
    for (size_t i = 0; i < n; i += b) {
        const char* src = in + i;
        char* dst = result + i;
        switch (mode) {
            case CBC:
                std::memcpy(input, src, b);
                DecryptBlock(input, work);
                // The chain block still holds the previous ciphertext here; it moves on to the
                // current one only after this XOR.
                Xor(work, m_chainBlock);
                std::memcpy(dst, work, b);
                std::memcpy(m_chainBlock, input, b);
                break;
            case CFB:
                std::memcpy(input, src, b);
                // Encryption is right here too: CFB XORs the same cipher output in both
                // directions, so the inverse cipher isn't used.
                EncryptBlock(m_chainBlock, work);
                Xor(work, input);
                std::memcpy(dst, work, b);
                std::memcpy(m_chainBlock, input, b);
                break;
            default:
                DecryptBlock(src, dst);
                break;
        }
    }
}
