#include "platform/random.h"

#include <sys/random.h>

#include <stdexcept>

#include "platform/posix.h"

namespace varnix::platform {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace

// Straight from the kernel: a thread may be naming a draft while the host's exit shuts OpenSSL
// down.
std::string RandomHexDigits(std::size_t count) {
  std::string digits(count, '\0');
  if (Uninterrupted([&] { return getrandom(digits.data(), count, 0); }) != std::ssize(digits)) {
    throw std::runtime_error("the system has no random bytes");
  }
  for (char& digit : digits) digit = kHexDigits[digit & 0xF];
  return digits;
}

// Version 4, with the variant bits 10.
std::string RandomGuid() {
  std::string guid = RandomHexDigits(36);
  for (const int dash : {8, 13, 18, 23}) guid[dash] = '-';
  guid[14] = '4';
  guid[19] = kHexDigits[8 + kHexDigits.find(guid[19]) % 4];
  return guid;
}

}  // namespace varnix::platform
