// The block cipher: published known answers, OpenSSL for every AES combination and mode, a
// plain byte-by-byte Rijndael written here from the cipher's definition for the wide blocks, and
// the calls that must leave their output alone.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CRijndael.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads two digits at a time, so "69c4" becomes the bytes 0x69 and 0xc4. An odd last digit is
// ignored, and text that is not hex makes std::stoi throw.
Bytes fromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Writes the high four bits first, in lower case, so 0x5A gives "5a". The known answers are
// compared in this form because a mismatch is then readable.
std::string toHex(const Bytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t v : b) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

// The cipher takes char pointers while the tests hold unsigned bytes. The const overload serves
// inputs and the other one outputs; both point into the vector, so it must not be resized while
// they are in use.
const char* c(const Bytes& b) { return reinterpret_cast<const char*>(b.data()); }
char* c(Bytes& b) { return reinterpret_cast<char*>(b.data()); }

// Keeps the low 8 bits of each draw. With the fixed seeds used by the tests the bytes are the same
// in each run, as long as the order of the calls stays the same.
Bytes randomBytes(std::mt19937& rng, size_t n) {
    Bytes b(n);
    for (auto& v : b) v = uint8_t(rng());
    return b;
}

// Uses a new object per call, so the chain starts at the given block each time. The length of
// chain also sets the block size, so it must be 16, 24 or 32 bytes even for ECB, where its content
// has no effect.
Bytes encrypt(const Bytes& key, const Bytes& chain, const Bytes& in, int mode) {
    CRijndael r;
    r.MakeKey(c(key), c(chain), int(key.size()), int(chain.size()));
    Bytes out(in.size());
    r.Encrypt(c(in), c(out), in.size(), mode);
    return out;
}

// Counterpart of encrypt: it needs the same key, the same starting chain and the same mode to get
// the plaintext back.
Bytes decrypt(const Bytes& key, const Bytes& chain, const Bytes& in, int mode) {
    CRijndael r;
    r.MakeKey(c(key), c(chain), int(key.size()), int(chain.size()));
    Bytes out(in.size());
    r.Decrypt(c(in), c(out), in.size(), mode);
    return out;
}

// --- OpenSSL for 16-byte blocks -------------------------------------------------------------------

const EVP_CIPHER* opensslCipher(size_t keyBytes, int mode) {
    // Mode 1 selects CBC, 2 selects CFB with full-block feedback, and anything else ECB. The tests
    // pass the CRijndael constants straight in, so those must keep matching these numbers. A key
    // length other than 16 or 24 is taken as 32.
    switch (keyBytes) {
        case 16:
            return mode == 1 ? EVP_aes_128_cbc() : mode == 2 ? EVP_aes_128_cfb128() : EVP_aes_128_ecb();
        case 24:
            return mode == 1 ? EVP_aes_192_cbc() : mode == 2 ? EVP_aes_192_cfb128() : EVP_aes_192_ecb();
        default:
            return mode == 1 ? EVP_aes_256_cbc() : mode == 2 ? EVP_aes_256_cfb128() : EVP_aes_256_ecb();
    }
}

Bytes openssl(bool enc, const Bytes& key, const Bytes& iv, const Bytes& in, int mode) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // ECB has no starting block, so none is passed for mode 0.
    EXPECT_EQ(1, EVP_CipherInit_ex(ctx, opensslCipher(key.size(), mode), nullptr, key.data(),
                                   mode == 0 ? nullptr : iv.data(), enc ? 1 : 0));
    // Without this, OpenSSL would append a padding block when encrypting and expect one when
    // decrypting, and the lengths would no longer match those of CRijndael, which adds none.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    Bytes out(in.size() + 32);
    int len = 0, tail = 0;
    EXPECT_EQ(1, EVP_CipherUpdate(ctx, out.data(), &len, in.data(), int(in.size())));
    // The final call writes after the bytes already produced, and the two lengths together give
    // the real size to cut the buffer to.
    EXPECT_EQ(1, EVP_CipherFinal_ex(ctx, out.data() + len, &tail));
    EVP_CIPHER_CTX_free(ctx);
    out.resize(size_t(len + tail));
    return out;
}

// --- Rijndael byte by byte, straight from its definition ------------------------------------------
// State bytes in columns, SubBytes/ShiftRows/MixColumns/AddRoundKey as separate steps, the S-box
// built by walking the multiplicative group with generator 3.

struct PlainRijndael {
    uint8_t sbox[256], inv[256];
    // Block and key size in 4-byte words, and the number of rounds.
    int nb, nk, nr;
    std::vector<uint8_t> w;  // expanded key, (nr + 1) * nb * 4 bytes

    // Multiplies in the cipher's byte field: shift and add, where adding is XOR and a bit shifted
    // out at the top is folded back with 0x1B. For example mul(0x80, 2) shifts to 0 with the top
    // bit lost, so the result is 0x1B.
    static uint8_t mul(uint8_t a, uint8_t b) {
        uint8_t p = 0;
        for (int i = 0; i < 8; ++i) {
            if (b & 1) p ^= a;
            bool hi = a & 0x80;
            a = uint8_t(a << 1);
            if (hi) a ^= 0x1B;
            b >>= 1;
        }
        return p;
    }

    PlainRijndael(const Bytes& key, int blockBytes) {
        uint8_t p = 1, q = 1;
        // p walks through all 255 non-zero bytes while q stays its inverse. After the first pass p
        // is 3 and q is 0xF6; XORing q with its four rotations and 0x63 gives sbox[3] = 0x7B.
        do {
            p = uint8_t(p ^ (p << 1) ^ ((p & 0x80) ? 0x1B : 0));  // p *= 3
            q ^= uint8_t(q << 1);                                 // q /= 3
            q ^= uint8_t(q << 2);
            q ^= uint8_t(q << 4);
            if (q & 0x80) q ^= 0x09;
            auto rotl = [](uint8_t x, int s) { return uint8_t((x << s) | (x >> (8 - s))); };
            sbox[p] = uint8_t(q ^ rotl(q, 1) ^ rotl(q, 2) ^ rotl(q, 3) ^ rotl(q, 4) ^ 0x63);
        } while (p != 1);
        // Zero has no inverse and the walk never reaches it, so its entry is set by hand.
        sbox[0] = 0x63;
        // The S-box maps each byte to a different one, so swapping index and value fills the whole
        // inverse table.
        for (int i = 0; i < 256; ++i) inv[sbox[i]] = uint8_t(i);

        nb = blockBytes / 4;
        nk = int(key.size()) / 4;
        // The larger of the two sizes decides: a 16-byte key with a 32-byte block gives max(8, 4)
        // + 6 = 14 rounds.
        nr = std::max(nb, nk) + 6;
        // One round key of block size is needed before the first round and one after each round.
        w.assign(size_t((nr + 1) * nb * 4), 0);
        // The key itself forms the first nk words; each later word is derived from the ones before
        // it.
        std::copy(key.begin(), key.end(), w.begin());
        uint8_t rcon = 1;
        for (int i = nk; i < (nr + 1) * nb; ++i) {
            uint8_t t[4];
            for (int k = 0; k < 4; ++k) t[k] = w[size_t(4 * (i - 1) + k)];
            if (i % nk == 0) {
                // t[0] is overwritten by the next line but is still needed for t[3], so it is kept
                // here.
                uint8_t first = t[0];
                t[0] = uint8_t(sbox[t[1]] ^ rcon);
                t[1] = sbox[t[2]];
                t[2] = sbox[t[3]];
                t[3] = sbox[first];
                // The doubling has to happen in the field, since the value can pass 0x80. A
                // 16-byte key with a 32-byte block needs 120 words and takes this branch 29 times.
                rcon = mul(rcon, 2);
            } else if (nk > 6 && i % nk == 4) {
                // Only a 32-byte key, with nk of 8, gets this extra substitution, halfway between
                // two full steps.
                for (auto& v : t) v = sbox[v];
            }
            for (int k = 0; k < 4; ++k) w[size_t(4 * i + k)] = w[size_t(4 * (i - nk) + k)] ^ t[k];
        }
    }

    // Row offsets depend on the block width: the 32-byte block moves its last two rows by 3 and 4
    // columns instead of 2 and 3.
    int shift(int row) const {
        static const int s[3][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 3, 4}};
        return s[nb == 4 ? 0 : nb == 6 ? 1 : 2][row];
    }
    // XOR undoes itself, so the same step serves encryption and decryption.
    void addKey(uint8_t* s, int round) const {
        for (int i = 0; i < 4 * nb; ++i) s[i] ^= w[size_t(round * nb * 4 + i)];
    }
    void shiftRows(uint8_t* s, bool inverse) const {
        // The rows are collected in a copy, because writing into s directly would destroy columns
        // that are still to be read. 32 bytes hold the widest block.
        uint8_t t[32];
        for (int col = 0; col < nb; ++col)
            for (int row = 0; row < 4; ++row) {
                // Adding nb keeps the left side of % from going negative: for column 0, shift 1
                // and nb 4 the source is (0 - 1 + 4) % 4 = 3.
                int from = inverse ? (col - shift(row) + nb) % nb : (col + shift(row)) % nb;
                t[4 * col + row] = s[4 * from + row];
            }
        std::memcpy(s, t, size_t(4 * nb));
    }
    void mixColumns(uint8_t* s, bool inverse) const {
        // Only the first row of each matrix is stored; the second set of factors undoes the first.
        const uint8_t m[2][4] = {{2, 3, 1, 1}, {14, 11, 13, 9}};
        const uint8_t* row0 = m[inverse ? 1 : 0];
        for (int col = 0; col < nb; ++col) {
            uint8_t a[4], r[4];
            std::memcpy(a, s + 4 * col, 4);
            for (int i = 0; i < 4; ++i) {
                r[i] = 0;
                // Each further row is the first one rotated right. For i = 1 the factors are taken
                // at positions 3, 0, 1, 2, which gives 1, 2, 3, 1.
                for (int j = 0; j < 4; ++j) r[i] ^= mul(row0[(j - i + 4) % 4], a[j]);
            }
            std::memcpy(s + 4 * col, r, 4);
        }
    }
    // Takes exactly one block of the size given to the constructor. The last round leaves out the
    // column mixing, and decrypt relies on that.
    Bytes encrypt(const Bytes& in) const {
        Bytes s = in;
        addKey(s.data(), 0);
        for (int round = 1; round <= nr; ++round) {
            for (auto& v : s) v = sbox[v];
            shiftRows(s.data(), false);
            if (round != nr) mixColumns(s.data(), false);
            addKey(s.data(), round);
        }
        return s;
    }
    // Undoes encrypt from the last round key to the first. Each round key is removed before the
    // columns are unmixed, because encryption added it after mixing. Round 0 has no unmixing, as
    // only the key was added there.
    Bytes decrypt(const Bytes& in) const {
        Bytes s = in;
        addKey(s.data(), nr);
        for (int round = nr - 1; round >= 0; --round) {
            shiftRows(s.data(), true);
            for (auto& v : s) v = inv[v];
            addKey(s.data(), round);
            if (round != 0) mixColumns(s.data(), true);
        }
        return s;
    }
};

// These three sizes are valid both as key and as block length, so the tests use the list for
// either.
const int kSizes[] = {16, 24, 32};
const int kModes[] = {CRijndael::ECB, CRijndael::CBC, CRijndael::CFB};

}  // namespace

// FIPS-197 (appendices B and C), and for the wider blocks Brian Gladman's published Rijndael
// examples (every key and plaintext is a prefix of the same two strings).
TEST(CipherKnownAnswer, PublishedVectors) {
    const std::string gkey = "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe";
    const std::string gpt = "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8";
    const std::string fpt = "00112233445566778899aabbccddeeff";
    const std::string fkey = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
    struct Case {
        std::string key, plain, cipher;
    } cases[] = {
        {fkey.substr(0, 32), fpt, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {fkey.substr(0, 48), fpt, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {fkey, fpt, "8ea2b7ca516745bfeafc49904b496089"},
        {gkey.substr(0, 32), gpt.substr(0, 32), "3925841d02dc09fbdc118597196a0b32"},
        {gkey.substr(0, 32), gpt.substr(0, 48), "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
        {gkey.substr(0, 48), gpt.substr(0, 48), "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
        {gkey, gpt.substr(0, 48), "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
        {gkey.substr(0, 32), gpt, "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
        {gkey.substr(0, 48), gpt, "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
        {gkey, gpt, "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    };
    for (const auto& tc : cases) {
        Bytes key = fromHex(tc.key), plain = fromHex(tc.plain), cipher = fromHex(tc.cipher);
        SCOPED_TRACE("key " + std::to_string(key.size()) + " block " + std::to_string(plain.size()));
        // The length of chain sets the block size; its content is arbitrary, since ECB must give
        // the published answer whatever it holds.
        Bytes chain(plain.size(), 0x5A);
        EXPECT_EQ(toHex(cipher), toHex(encrypt(key, chain, plain, CRijndael::ECB)));
        EXPECT_EQ(toHex(plain), toHex(decrypt(key, chain, cipher, CRijndael::ECB)));

        // The single-block calls give the same answers.
        CRijndael r;
        r.MakeKey(c(key), c(chain), int(key.size()), int(plain.size()));
        // Checks the round rule on each pair of sizes: a 16-byte key with a 24-byte block gives 24
        // / 4 + 6 = 12.
        EXPECT_EQ(std::max(key.size(), plain.size()) / 4 + 6, size_t(r.getRounds()));
        Bytes out(plain.size());
        r.EncryptBlock(c(plain), c(out));
        EXPECT_EQ(cipher, out);
        r.DecryptBlock(c(cipher), c(out));
        EXPECT_EQ(plain, out);
    }
}

// Every AES key size in every mode against OpenSSL, over several buffer lengths, with the chain
// carried across calls that split the buffer.
TEST(CipherOpenSSL, AllKeySizesAndModes) {
    std::mt19937 rng(1234);
    for (int keyBytes : kSizes) {
        for (int mode : kModes) {
            for (size_t blocks : {1u, 2u, 7u, 64u}) {
                SCOPED_TRACE("key " + std::to_string(keyBytes) + " mode " + std::to_string(mode) +
                             " blocks " + std::to_string(blocks));
                Bytes key = randomBytes(rng, size_t(keyBytes)), iv = randomBytes(rng, 16);
                Bytes plain = randomBytes(rng, 16 * blocks);
                Bytes expected = openssl(true, key, iv, plain, mode);
                EXPECT_EQ(expected, encrypt(key, iv, plain, mode));
                EXPECT_EQ(plain, decrypt(key, iv, expected, mode));
                // OpenSSL also has to read what CRijndael wrote, which checks the exchange in the
                // other direction.
                EXPECT_EQ(plain, openssl(false, key, iv, encrypt(key, iv, plain, mode), mode));

                // Split into two calls on one object: the second continues the chain.
                size_t cut = 16 * (blocks / 2);
                if (cut == 0) continue;
                CRijndael r;
                r.MakeKey(c(key), c(iv), keyBytes, 16);
                Bytes out(plain.size());
                r.Encrypt(c(plain), c(out), cut, mode);
                // No MakeKey stands between the two calls, so the chaining modes match the unsplit
                // result only if the object keeps the last chain block.
                r.Encrypt(c(plain) + cut, c(out) + cut, plain.size() - cut, mode);
                EXPECT_EQ(expected, out);
                CRijndael d;
                d.MakeKey(c(key), c(iv), keyBytes, 16);
                Bytes back(plain.size());
                d.Decrypt(c(out), c(back), cut, mode);
                d.Decrypt(c(out) + cut, c(back) + cut, plain.size() - cut, mode);
                EXPECT_EQ(plain, back);
            }
        }
    }
}

// Wide blocks, which OpenSSL lacks: every key size against the byte-by-byte Rijndael, and the
// chaining modes against their definitions over the block operation.
TEST(CipherWideBlocks, MatchPlainRijndaelInEveryMode) {
    std::mt19937 rng(99);
    for (int blockBytes : kSizes) {
        for (int keyBytes : kSizes) {
            SCOPED_TRACE("key " + std::to_string(keyBytes) + " block " + std::to_string(blockBytes));
            Bytes key = randomBytes(rng, size_t(keyBytes)), iv = randomBytes(rng, size_t(blockBytes));
            PlainRijndael ref(key, blockBytes);
            const size_t b = size_t(blockBytes), blocks = 5;
            Bytes plain = randomBytes(rng, b * blocks);

            Bytes ecb, cbc, cfb;
            Bytes cbcChain = iv, cfbChain = iv;
            for (size_t i = 0; i < blocks; ++i) {
                Bytes p(plain.begin() + long(i * b), plain.begin() + long((i + 1) * b));
                Bytes e = ref.encrypt(p);
                // Stops early if the reference cannot undo its own encryption, as the comparisons
                // below would then mean nothing.
                ASSERT_EQ(p, ref.decrypt(e));
                ecb.insert(ecb.end(), e.begin(), e.end());
                // CBC: the plaintext is XORed into the previous ciphertext block before
                // encryption, and the result is both the output and the next chain.
                for (size_t k = 0; k < b; ++k) cbcChain[k] ^= p[k];
                cbcChain = ref.encrypt(cbcChain);
                cbc.insert(cbc.end(), cbcChain.begin(), cbcChain.end());
                // CFB: the previous ciphertext block is encrypted first and the plaintext is XORed
                // in afterwards, so the block operation never sees the plaintext itself.
                Bytes f = ref.encrypt(cfbChain);
                for (size_t k = 0; k < b; ++k) f[k] ^= p[k];
                cfbChain = f;
                cfb.insert(cfb.end(), f.begin(), f.end());
            }
            EXPECT_EQ(ecb, encrypt(key, iv, plain, CRijndael::ECB));
            EXPECT_EQ(cbc, encrypt(key, iv, plain, CRijndael::CBC));
            EXPECT_EQ(cfb, encrypt(key, iv, plain, CRijndael::CFB));
            EXPECT_EQ(plain, decrypt(key, iv, ecb, CRijndael::ECB));
            EXPECT_EQ(plain, decrypt(key, iv, cbc, CRijndael::CBC));
            EXPECT_EQ(plain, decrypt(key, iv, cfb, CRijndael::CFB));
        }
    }
}

// The plain Rijndael above must itself be right: it meets OpenSSL on 16-byte blocks.
TEST(CipherWideBlocks, PlainRijndaelAgreesWithOpenSSL) {
    std::mt19937 rng(7);
    for (int keyBytes : kSizes) {
        Bytes key = randomBytes(rng, size_t(keyBytes)), p = randomBytes(rng, 16);
        // The zero block only fills the parameter; mode 0 does not pass it on.
        EXPECT_EQ(openssl(true, key, Bytes(16), p, 0), PlainRijndael(key, 16).encrypt(p));
    }
}

// Round trips of every size and mode, out of place and in place, at many lengths.
TEST(CipherRoundTrip, EverySizeAndModeInAndOutOfPlace) {
    std::mt19937 rng(5);
    for (int keyBytes : kSizes)
        for (int blockBytes : kSizes)
            for (int mode : kModes) {
                SCOPED_TRACE("key " + std::to_string(keyBytes) + " block " + std::to_string(blockBytes) +
                             " mode " + std::to_string(mode));
                Bytes key = randomBytes(rng, size_t(keyBytes)), iv = randomBytes(rng, size_t(blockBytes));
                // Between 1 and 40 whole blocks, since a partial block would be refused.
                Bytes plain = randomBytes(rng, size_t(blockBytes) * (1 + rng() % 40));
                Bytes enc = encrypt(key, iv, plain, mode);
                EXPECT_NE(plain, enc);
                EXPECT_EQ(plain, decrypt(key, iv, enc, mode));

                CRijndael r;
                r.MakeKey(c(key), c(iv), keyBytes, blockBytes);
                Bytes inPlace = plain;
                // Source and target are the same buffer. For decryption in the chaining modes this
                // only works if each ciphertext block is kept for the chain before it is
                // overwritten.
                r.Encrypt(c(inPlace), c(inPlace), inPlace.size(), mode);
                EXPECT_EQ(enc, inPlace);
                CRijndael d;
                d.MakeKey(c(key), c(iv), keyBytes, blockBytes);
                d.Decrypt(c(inPlace), c(inPlace), inPlace.size(), mode);
                EXPECT_EQ(plain, inPlace);
            }
}

// A mode number outside the known ones behaves as ECB in both directions, and the chain lives on
// in the object between calls until MakeKey sets it again.
TEST(CipherModes, UnknownModeIsEcbAndChainCarriesOver) {
    std::mt19937 rng(11);
    Bytes key = randomBytes(rng, 16), iv = randomBytes(rng, 16), plain = randomBytes(rng, 64);
    EXPECT_EQ(encrypt(key, iv, plain, 0), encrypt(key, iv, plain, 7));
    EXPECT_EQ(encrypt(key, iv, plain, 0), encrypt(key, iv, plain, -1));
    EXPECT_EQ(plain, decrypt(key, iv, encrypt(key, iv, plain, 7), 7));

    // A second MakeKey starts the chain again from the given block.
    CRijndael r;
    r.MakeKey(c(key), c(iv), 16, 16);
    Bytes first(64), second(64);
    r.Encrypt(c(plain), c(first), 64, CRijndael::CBC);
    r.Encrypt(c(plain), c(second), 64, CRijndael::CBC);
    // The second call starts from the last ciphertext block of the first, so the same plaintext
    // gives other bytes.
    EXPECT_NE(first, second);
    r.MakeKey(c(key), c(iv), 16, 16);
    r.Encrypt(c(plain), c(second), 64, CRijndael::CBC);
    EXPECT_EQ(first, second);

    // ECB never reads the chain block: any chain gives the same file bytes.
    EXPECT_EQ(encrypt(key, iv, plain, 0), encrypt(key, Bytes(16, 0), plain, 0));
}

// A refused call reports nothing, so a target filled with a known value is the way to see that no
// byte was written.
TEST(CipherFailure, RefusedCallsLeaveOutputUntouched) {
    std::mt19937 rng(3);
    Bytes key = randomBytes(rng, 32), iv = randomBytes(rng, 32), plain = randomBytes(rng, 96);
    const Bytes sentinel(96, 0xEE);
    // Tries both directions on the same buffer. The first result is stored before the second call,
    // so a write by either one makes the answer false.
    auto untouchedAfter = [&](CRijndael& r, size_t n, int mode) {
        Bytes out = sentinel;
        r.Encrypt(c(plain), c(out), n, mode);
        bool ok = out == sentinel;
        r.Decrypt(c(plain), c(out), n, mode);
        return ok && out == sentinel;
    };

    CRijndael fresh;
    EXPECT_FALSE(fresh.isReady());
    for (int mode : kModes) EXPECT_TRUE(untouchedAfter(fresh, 32, mode));
    Bytes out = sentinel;
    fresh.EncryptBlock(c(plain), c(out));
    fresh.DecryptBlock(c(plain), c(out));
    fresh.DefEncryptBlock(c(plain), c(out));
    fresh.DefDecryptBlock(c(plain), c(out));
    EXPECT_EQ(sentinel, out);

    // Each row breaks one rule: a key or block length other than 16, 24 or 32, or a null key.
    // After that the object must not be ready and must write nothing.
    struct Bad {
        const char* key;
        int keyLength, blockSize;
    } bad[] = {{c(key), 20, 16}, {c(key), 16, 20},  {c(key), 0, 16},
               {c(key), 64, 32}, {c(key), 16, -16}, {nullptr, 16, 16}};
    for (const auto& b : bad) {
        CRijndael r;
        r.MakeKey(b.key, c(iv), b.keyLength, b.blockSize);
        EXPECT_FALSE(r.isReady()) << b.keyLength << "/" << b.blockSize;
        EXPECT_TRUE(untouchedAfter(r, 32, CRijndael::ECB));
    }

    // Ready, but empty or partial buffers.
    for (int blockBytes : kSizes) {
        CRijndael r;
        r.MakeKey(c(key), c(iv), 16, blockBytes);
        ASSERT_TRUE(r.isReady());
        for (int mode : kModes) {
            EXPECT_TRUE(untouchedAfter(r, 0, mode));
            // One byte more or less than a block is no whole number of blocks, and neither is 95
            // for any of the three sizes. The whole call is refused, so not even the complete
            // blocks at the front are written.
            EXPECT_TRUE(untouchedAfter(r, size_t(blockBytes) + 1, mode));
            EXPECT_TRUE(untouchedAfter(r, size_t(blockBytes) - 1, mode));
            EXPECT_TRUE(untouchedAfter(r, 95, mode));
        }
    }

    // A refused MakeKey on a ready object keeps its keys, sizes and chain.
    CRijndael r;
    r.MakeKey(c(key), c(iv), 24, 32);
    // The length 20 and the null key are both refused. Had either call changed something first,
    // the sizes or the ciphertext below would differ.
    r.MakeKey(c(key), c(iv), 20, 16);
    r.MakeKey(nullptr, c(iv), 16, 16);
    EXPECT_TRUE(r.isReady());
    EXPECT_EQ(24, r.getKeyLength());
    EXPECT_EQ(32, r.getBlockSize());
    Bytes got(96);
    r.Encrypt(c(plain), c(got), 96, CRijndael::CBC);
    // A new object with the first 24 key bytes and the original chain gives the expected result,
    // so neither key nor chain has moved.
    EXPECT_EQ(encrypt(Bytes(key.begin(), key.begin() + 24), iv, plain, CRijndael::CBC), got);
}

// The length comes from the configured block size, not from the buffers: with 24-byte blocks, 0x0F
// ^ 0xF0 = 0xFF fills the first 24 bytes and the last 8 of the 32 stay 0x0F.
TEST(CipherXor, XorsOneConfiguredBlock) {
    Bytes key(16, 1), chain(24, 0);
    CRijndael r;
    r.MakeKey(c(key), c(chain), 16, 24);
    Bytes buf(32, 0x0F), data(32, 0xF0);
    r.Xor(c(buf), c(data));
    EXPECT_EQ(Bytes(24, 0xFF), Bytes(buf.begin(), buf.begin() + 24));
    EXPECT_EQ(Bytes(8, 0x0F), Bytes(buf.begin() + 24, buf.end()));
}
