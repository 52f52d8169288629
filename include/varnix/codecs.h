#pragma once

// Base64 and SHA-1.

#include <cstdint>
#include <string>

#include "varnix/platform/api.h"

/// Filled with '=', without line breaks.
VARNIX_API std::string Base64Encode(const unsigned char* bytes, unsigned length);

/// Decodes up to the first character that is not in the alphabet.
VARNIX_API std::string Base64Decode(const std::string& text);

/// Base64 from file to file. Both operations return 0 for success, 1 when the destination cannot be
/// written, 2 for lack of memory and 3 when the source cannot be read. A failure leaves the
/// destination as it was.
class VARNIX_API Base64FileCoder {
 public:
  /// Writes lines of 76 characters, with CR LF after each that holds 57 bytes.
  int EncodeFile(const char* source, const char* destination);
  /// Skips what is not base64, so a group of four may span lines.
  int DecodeFile(const char* source, const char* destination);
};

/// A SHA-1 digest in the making. The operations return 0 for success, 1 for a null argument or a
/// message that is too long, and 3 for input after the result was taken.
struct Sha1Context {
  std::uint32_t chain[5];
  std::uint32_t bitCountLow;
  std::uint32_t bitCountHigh;
  std::uint8_t block[64];
  int blockFill;
  bool computed;
  int corrupted;  ///< The code that every operation returns until the next reset, or 0.
};

VARNIX_API int Sha1Reset(Sha1Context* context);
VARNIX_API int Sha1Input(Sha1Context* context, const std::uint8_t* bytes, unsigned length);
VARNIX_API int Sha1Result(Sha1Context* context, std::uint8_t digest[20]);
