#include <algorithm>
#include <array>
#include <bit>

#include "varnix/codecs.h"

// The context is the host's, laid out in its header, so the digest cannot come from OpenSSL.

namespace varnix::frame {
namespace {

enum Sha1Code { kSuccess = 0, kNullArgument = 1, kTooLong = 1, kInputAfterResult = 3 };

constexpr int kBlockSize = 64;
constexpr int kLengthOffset = 56;

std::uint32_t RoundMix(int round, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  if (round < 20) return ((b & c) | (~b & d)) + 0x5A827999;
  if (round < 40) return (b ^ c ^ d) + 0x6ED9EBA1;
  if (round < 60) return ((b & c) | (b & d) | (c & d)) + 0x8F1BBCDC;
  return (b ^ c ^ d) + 0xCA62C1D6;
}

void DigestBlock(Sha1Context& context) {
  std::array<std::uint32_t, 80> w{};
  for (int i = 0; i < kBlockSize; ++i) w[i / 4] = w[i / 4] << 8 | context.block[i];
  for (int i = 16; i < 80; ++i) w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

  auto state = std::to_array(context.chain);
  for (int round = 0; round < 80; ++round) {
    const auto [a, b, c, d, e] = state;
    state = {std::rotl(a, 5) + RoundMix(round, b, c, d) + e + w[round], a, std::rotl(b, 30), c, d};
  }
  for (int i = 0; i < 5; ++i) context.chain[i] += state[i];
  context.blockFill = 0;
}

void AddByte(Sha1Context& context, std::uint32_t byte) {
  context.block[context.blockFill++] = static_cast<std::uint8_t>(byte);
  if (context.blockFill == kBlockSize) DigestBlock(context);
}

void Finish(Sha1Context& context) {
  AddByte(context, 0x80);
  while (context.blockFill != kLengthOffset) AddByte(context, 0);
  for (const std::uint32_t half : {context.bitCountHigh, context.bitCountLow}) {
    for (int shift = 24; shift >= 0; shift -= 8) AddByte(context, half >> shift);
  }
  std::ranges::fill(context.block, 0);  // The message may be a secret.
  context.computed = true;
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix::frame;

int Sha1Reset(Sha1Context* context) {
  if (context == nullptr) return kNullArgument;
  *context = {.chain = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0}};
  return kSuccess;
}

int Sha1Input(Sha1Context* context, const std::uint8_t* bytes, unsigned length) {
  if (length == 0) return kSuccess;
  if (context == nullptr || bytes == nullptr) return kNullArgument;
  if (context->computed) context->corrupted = kInputAfterResult;
  for (unsigned i = 0; i < length && context->corrupted == kSuccess; ++i) {
    AddByte(*context, bytes[i]);
    context->bitCountLow += 8;
    if (context->bitCountLow == 0 && ++context->bitCountHigh == 0) context->corrupted = kTooLong;
  }
  return context->corrupted;
}

int Sha1Result(Sha1Context* context, std::uint8_t digest[20]) {
  if (context == nullptr || digest == nullptr) return kNullArgument;
  if (context->corrupted != kSuccess) return context->corrupted;
  if (!context->computed) Finish(*context);
  for (int i = 0; i < 20; ++i) {
    digest[i] = static_cast<std::uint8_t>(context->chain[i / 4] >> (24 - i % 4 * 8));
  }
  return kSuccess;
}
