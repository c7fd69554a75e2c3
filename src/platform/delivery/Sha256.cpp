/*
 * Feeds bytes into an OpenSSL digest context, with failed_ as a latch: once allocation, setup or
 * an update fails, or the digest has been taken, Update does nothing and FinishHex returns an
 * empty string.
 */
#include "platform/delivery/Sha256.h"

#include <openssl/evp.h>

namespace velmora::delivery {

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  failed_ = context_ == nullptr || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1;
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::Update(const void* data, std::size_t size) {
  if (!failed_ && size > 0) {
    failed_ = EVP_DigestUpdate(context_, data, size) != 1;
  }
}

std::string Sha256::FinishHex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (failed_ || EVP_DigestFinal_ex(context_, digest, &length) != 1) {
    failed_ = true;
    return {}; // an empty digest never matches a manifest's 64 hex digits
  }
  failed_ = true; // finished: further updates are ignored
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  // Each byte gives two digits, high half first: 0xa7 becomes "a7", so the 32 bytes make 64
  // digits.
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  return hex;
}

std::string Sha256::HexOf(const void* data, std::size_t size) {
  Sha256 hash;
  hash.Update(data, size);
  return hash.FinishHex();
}

} // namespace velmora::delivery
