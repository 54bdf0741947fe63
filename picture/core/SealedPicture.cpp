#include "picture/core/SealedPicture.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

namespace picture {
namespace {

using Key = std::array<std::uint8_t, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;
using KeyCheck = std::array<std::uint8_t, kSealCheckSize>;

// The sizes the file layout uses must equal those libsodium reads and writes through bare
// pointers; a mismatch stops the build.
static_assert(kSealNonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kSealSaltSize == crypto_pwhash_SALTBYTES);
static_assert(kSealTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
// The key check ends exactly where the header does, so the encrypted bytes follow directly.
static_assert(kSealCheckOffset + kSealCheckSize == ProtectedPictureHeader::kSize);

// Labels keep the keys of the three uses apart (BLAKE2b keys need 16 bytes or more).
constexpr std::string_view kPlainKeyLabel = "glimm protected picture 2, no password";
constexpr std::string_view kCheckLabel = "glimm protected picture 2, key check";

/// What the first writers of this format took of a password: they cut it to
/// the 16 characters of format 1. Their files open with the cut password.
constexpr std::size_t kFirstWritersPassword = 16;
constexpr std::size_t kCachedKeys = 8;

bool SodiumReady() {
    // Safe to call from several threads; later calls return at once.
    return sodium_init() >= 0;
}

/// Wipes the key it holds on every way out.
struct WipedKey {
    Key bytes{};
    ~WipedKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

/// Password keys already derived in this process, so a show, its thumbnails
/// and a folder run pay for Argon2id once per salt and password. Entries are
/// found by a hash of salt, password and base key; the password itself is
/// not kept.
class DerivedKeyCache {
public:
    using Id = std::array<std::uint8_t, 32>;

    // Copies the key out under the lock, so a later eviction cannot change what the caller holds.
    bool Find(const Id& id, Key& key) {
        const std::lock_guard lock(mutex_);
        for (const auto& entry : entries_) {
            if (sodium_memcmp(entry.first.data(), id.data(), id.size()) == 0) {
                key = entry.second;
                return true;
            }
        }
        return false;
    }
    void Add(const Id& id, const Key& key) {
        const std::lock_guard lock(mutex_);
        // At eight entries the oldest makes room, however recently it was used, and its key is
        // wiped before the memory is released.
        if (entries_.size() == kCachedKeys) {
            sodium_memzero(entries_.front().second.data(), key.size());
            entries_.pop_front();
        }
        entries_.emplace_back(id, key);
    }

private:
    std::mutex mutex_;
    std::deque<std::pair<Id, Key>> entries_;
};

DerivedKeyCache& Cache() {
    // Created on first use, which the language makes thread-safe, and shared by all threads.
    static DerivedKeyCache cache;
    return cache;
}

// The label serves as the BLAKE2b key and the base key as the message. No salt enters, so files
// without a password share one key per base key and differ by their nonce.
bool PlainKey(std::span<const std::uint8_t> baseKey, Key& key) {
    return crypto_generichash(key.data(), key.size(), baseKey.data(), baseKey.size(),
                              reinterpret_cast<const unsigned char*>(kPlainKeyLabel.data()),
                              kPlainKeyLabel.size()) == 0;
}

// Looks the key up by its hashed inputs and derives it only on a miss. The lock is not held during
// Argon2id, so other threads can use the cache meanwhile; two threads missing the same entry both
// do the work and get the same key.
bool PasswordKey(std::span<const std::uint8_t> baseKey, std::string_view password,
                 const std::uint8_t* salt, Key& key) {
    DerivedKeyCache::Id id{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, id.size());
    crypto_generichash_update(&state, salt, kSealSaltSize);
    crypto_generichash_update(&state, baseKey.data(), baseKey.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(password.data()),
                              password.size());
    crypto_generichash_final(&state, id.data(), id.size());
    if (Cache().Find(id, key))
        return true;

    // Intermediate result, wiped on return; only the key mixed with the base key leaves this
    // function.
    WipedKey stretched;
    if (crypto_pwhash(stretched.bytes.data(), stretched.bytes.size(), password.data(),
                      password.size(), salt, crypto_pwhash_OPSLIMIT_MODERATE,
                      crypto_pwhash_MEMLIMIT_MODERATE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    // The scramble key still counts, as it does in format 1: a site with a key
    // of its own reads only its own files, password or not.
    if (crypto_generichash(key.data(), key.size(), baseKey.data(), baseKey.size(),
                           stretched.bytes.data(), stretched.bytes.size()) != 0)
        return false;
    // Reached only after both steps succeeded, so a failed derivation is never cached.
    Cache().Add(id, key);
    return true;
}

// A short fingerprint stored in the header to tell a wrong key before decrypting. It is a keyed
// hash of a fixed label, cut to the stored size, so it does not contain key bytes.
KeyCheck CheckOf(const Key& key) {
    std::array<std::uint8_t, 16> full{};
    crypto_generichash(full.data(), full.size(),
                       reinterpret_cast<const unsigned char*>(kCheckLabel.data()),
                       kCheckLabel.size(), key.data(), key.size());
    KeyCheck check{};
    std::copy_n(full.begin(), check.size(), check.begin());
    return check;
}

bool DeriveKey(std::span<const std::uint8_t> baseKey, std::string_view password,
               const std::uint8_t* salt, bool withPassword, Key& key) {
    if (!withPassword)
        return PlainKey(baseKey, key);
    return PasswordKey(baseKey, password, salt, key);
}

} // namespace

SealSalt NewSealSalt() {
    SealSalt salt{};
    if (SodiumReady())
        randombytes_buf(salt.data(), salt.size());
    return salt;
}

// Returns the complete file, or an empty vector on failure. Passing one salt for a run of files
// lets the key cache answer after the first; the nonce is still new for each file.
std::vector<std::uint8_t> SealPicture(const ProtectedPictureHeader& header,
                                      std::span<const std::uint8_t> plain,
                                      std::span<const std::uint8_t> baseKey,
                                      std::string_view password, const SealSalt& salt) {
    if (!SodiumReady())
        return {};
    const bool withPassword = header.NeedsPassword();
    const auto head = header.Serialize();
    // Header, ciphertext and tag in one buffer: a picture of 1000 bytes takes 64 + 1000 + 16 =
    // 1080.
    std::vector<std::uint8_t> file(head.size() + plain.size() + kSealTagSize);
    std::copy(head.begin(), head.end(), file.begin());
    std::uint8_t* reserved = file.data();
    randombytes_buf(reserved + kSealNonceOffset, kSealNonceSize);
    if (withPassword)
        std::copy(salt.begin(), salt.end(), reserved + kSealSaltOffset);

    WipedKey key;
    if (!DeriveKey(baseKey, password, reserved + kSealSaltOffset, withPassword, key.bytes))
        return {};
    const KeyCheck check = CheckOf(key.bytes);
    // Last write to the header. A header byte changed after the encryption below would make the
    // file fail to open.
    std::copy(check.begin(), check.end(), reserved + kSealCheckOffset);

    unsigned long long written = 0;
    // The 64 header bytes are passed as additional data: they stay readable but are covered by the
    // tag.
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(
            file.data() + head.size(), &written, plain.data(), plain.size(), file.data(),
            head.size(), nullptr, reserved + kSealNonceOffset, key.bytes.data()) != 0 ||
        written != plain.size() + kSealTagSize)
        return {};
    return file;
}

UnsealResult UnsealPicture(std::span<const std::uint8_t, ProtectedPictureHeader::kSize> rawHeader,
                           std::span<std::uint8_t> sealed, std::span<const std::uint8_t> baseKey,
                           std::string_view password) {
    auto fail = [&sealed](UnsealResult why) {
        sodium_memzero(sealed.data(), sealed.size());
        return why;
    };
    const ProtectedPictureHeader header =
        ProtectedPictureHeader::Parse(rawHeader.data(), rawHeader.size());
    if (!SodiumReady() || header.format != kFormatSealed || sealed.size() < kSealTagSize)
        return fail(UnsealResult::Damaged);
    const bool withPassword = header.NeedsPassword();
    if (withPassword && password.empty())
        return fail(UnsealResult::WrongPassword);

    WipedKey key;
    const std::uint8_t* salt = rawHeader.data() + kSealSaltOffset;
    const std::uint8_t* storedCheck = rawHeader.data() + kSealCheckOffset;
    bool derived = true;
    const auto keyFits = [&](std::string_view tried) {
        derived = derived && DeriveKey(baseKey, tried, salt, withPassword, key.bytes);
        return derived &&
               sodium_memcmp(CheckOf(key.bytes).data(), storedCheck, kSealCheckSize) == 0;
    };
    // The whole password first; then, for a longer one and a file that does
    // not say it took the whole password, the cut one the first writers
    // sealed with.
    const bool mayBeCut = withPassword && password.size() > kFirstWritersPassword &&
                          (header.flags & ProtectedPictureHeader::kFlagWholePassword) == 0;
    if (!keyFits(password) && !(mayBeCut && keyFits(password.substr(0, kFirstWritersPassword))))
        return fail(withPassword && derived ? UnsealResult::WrongPassword : UnsealResult::Damaged);

    unsigned long long plainSize = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            sealed.data(), &plainSize, nullptr, sealed.data(), sealed.size(), rawHeader.data(),
            rawHeader.size(), rawHeader.data() + kSealNonceOffset, key.bytes.data()) != 0 ||
        plainSize + kSealTagSize != sealed.size())
        return fail(UnsealResult::Damaged);
    return UnsealResult::Ok;
}

} // namespace picture
