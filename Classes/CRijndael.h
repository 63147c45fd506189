#pragma once
// Rijndael in its full form: keys of 16, 24 or 32 bytes, blocks of 16, 24 or 32 bytes. With
// 16-byte blocks it is AES. ECB, CBC and full-block CFB over buffers of whole blocks.
//
// The object is about 1.1 KB and meant to live on the stack for one job. It never allocates and
// never reports: every call with an unready object or unsupported sizes returns at once and
// leaves its output untouched, so callers check their own arguments.
#include <array>
#include <cstddef>
#include <cstdint>

class CRijndael {
  public:
    enum { ECB = 0, CBC = 1, CFB = 2 };  // any other mode number acts as ECB

    CRijndael();
    virtual ~CRijndael();

    // `key` points at keyLength bytes, `chain` at blockSize bytes (read even for ECB, so it must
    // not be null). A null key or an unsupported size leaves the object as it was.
    void MakeKey(const char* key, const char* chain, int keyLength = 16, int blockSize = 16);

    // One block of the configured size; 16-byte blocks go through the unrolled path.
    void EncryptBlock(const char* in, char* result);
    void DecryptBlock(const char* in, char* result);
    void DefEncryptBlock(const char* in, char* result);
    void DefDecryptBlock(const char* in, char* result);

    // n bytes, a whole number of blocks. The running chain of CBC and CFB carries over from call
    // to call; only MakeKey resets it. `in` and `result` may be the same buffer.
    void Encrypt(const char* in, char* result, size_t n, int mode = ECB);
    void Decrypt(const char* in, char* result, size_t n, int mode = ECB);

    // buf[i] ^= data[i] over one block.
    void Xor(char* buf, const char* data) const;

    bool isReady() const { return m_keyReady; }
    int getKeyLength() const { return m_keyBytes; }
    int getBlockSize() const { return m_blockBytes; }
    int getRounds() const { return m_roundCount; }

  private:
    enum { MAX_ROUNDS = 14, MAX_BC = 8, MAX_KC = 8, MAX_BLOCK = 32 };

    bool m_keyReady;
    uint32_t m_encryptKeys[MAX_ROUNDS + 1][MAX_BC];  // row r: the key added after round r
    uint32_t m_decryptKeys[MAX_ROUNDS + 1][MAX_BC];  // in the order decryption uses them
    int m_keyBytes;
    int m_blockBytes;
    int m_roundCount;
    char m_startChain[MAX_BLOCK];
    char m_chainBlock[MAX_BLOCK];
    // Scratch: key expansion words and the state of the general (wide block) path.
    uint32_t m_keyWork[MAX_KC];
    uint32_t m_state[MAX_BC];
    uint32_t m_nextState[MAX_BC];

    // Standard Rijndael tables, built at compile time and shared read-only by all objects.
    using Bytes = std::array<uint8_t, 256>;
    using Words = std::array<uint32_t, 256>;
    static const Bytes sm_S, sm_Si;
    static const Words sm_T1, sm_T2, sm_T3, sm_T4;  // MixColumns of S(x), four rotations
    static const Words sm_T5, sm_T6, sm_T7, sm_T8;  // InvMixColumns of Si(x), four rotations
    static const Words sm_U1, sm_U2, sm_U3, sm_U4;  // InvMixColumns of x: decryption round keys
    static const std::array<uint8_t, 30> sm_rcon;
    // ShiftRows offsets for 4-, 6- and 8-word blocks: per row, (shift, block words - shift).
    static const int sm_shifts[3][4][2];

    void encryptWide(const char* in, char* result);
    void decryptWide(const char* in, char* result);
};
