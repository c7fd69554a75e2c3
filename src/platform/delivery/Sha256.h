#pragma once

#include <cstddef>
#include <string>

struct evp_md_ctx_st;

namespace velmora::delivery {

// Incremental SHA-256 over OpenSSL's EVP interface.
class Sha256 {
public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(const void* data, std::size_t size);
  // The digest as 64 lower-case hex digits; ends the computation.
  std::string FinishHex();

  static std::string HexOf(const void* data, std::size_t size);

private:
  evp_md_ctx_st* context_ = nullptr;
  bool failed_ = false;
};

} // namespace velmora::delivery
