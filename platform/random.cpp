#include "platform/random.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace varnix::platform {

std::string RandomHexDigits(std::size_t count) {
  std::string digits(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(digits.data()), static_cast<int>(count)) != 1) {
    throw std::runtime_error("the system has no random bytes");
  }
  for (char& digit : digits) digit = "0123456789abcdef"[digit & 0xF];
  return digits;
}

}  // namespace varnix::platform
