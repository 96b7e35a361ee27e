/*
 * Shifts the digest's leading bytes in most significant first, so machines of either byte order
 * get the same key.
 */
#include "server/store/text_hash.h"

#include <openssl/sha.h>

int64_t TextHash(const std::string& encodedText) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(encodedText.data()), encodedText.size(), digest);
  uint64_t hash = 0;
  for (int i = 0; i < 8; ++i) hash = hash << 8 | digest[i];
  return static_cast<int64_t>(hash);
}
