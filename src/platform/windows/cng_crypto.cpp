// HMAC-SHA1 and secure random bytes of the core, from Windows' own CNG
// (bcrypt.dll): the Windows build carries no crypto library of its own.
#include <windows.h>
// (after windows.h, which it needs)
#include <bcrypt.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text.h"

namespace velmora {

std::string HmacSha1(const std::string& key, const std::string& message) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA1_ALGORITHM, nullptr,
                                                  BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
    return {};
  }
  std::string digest;
  BCRYPT_HASH_HANDLE hash = nullptr;
  // The key and the message are only read; CNG's parameters are not const.
  auto* keyBytes = reinterpret_cast<PUCHAR>(const_cast<char*>(key.data()));
  auto* messageBytes = reinterpret_cast<PUCHAR>(const_cast<char*>(message.data()));
  if (key.size() <= std::numeric_limits<ULONG>::max() &&
      message.size() <= std::numeric_limits<ULONG>::max() &&
      BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, keyBytes,
                                      static_cast<ULONG>(key.size()), 0))) {
    unsigned char out[20];
    if (BCRYPT_SUCCESS(BCryptHashData(hash, messageBytes, static_cast<ULONG>(message.size()), 0)) &&
        BCRYPT_SUCCESS(BCryptFinishHash(hash, out, sizeof out, 0))) {
      digest.assign(reinterpret_cast<const char*>(out), sizeof out);
    }
    BCryptDestroyHash(hash);
  }
  BCryptCloseAlgorithmProvider(algorithm, 0);
  return digest;
}

bool SecureRandomBytes(void* out, std::size_t size) {
  auto* bytes = static_cast<PUCHAR>(out);
  while (size > 0) {
    const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 20));
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      return false;
    }
    bytes += chunk;
    size -= chunk;
  }
  return true;
}

}  // namespace velmora
