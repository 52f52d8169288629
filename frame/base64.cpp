#include "frame/base64.h"

#include <array>

#include "frame/boundary.h"
#include "platform/files/file_replacement.h"
#include "platform/text.h"
#include "varnix/codecs.h"

namespace varnix::frame {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kNoDigit = -1;
constexpr auto kDigitValues = [] {
  std::array<int, 256> values{};
  values.fill(kNoDigit);
  for (int digit = 0; digit < 64; ++digit) values[kAlphabet[digit]] = digit;
  return values;
}();

int DigitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

// Gathers six bits at a time and gives out each byte as it completes.
class Decoder {
 public:
  void Add(int digit, std::string& bytes) {
    bits_ = bits_ << 6 | digit;
    count_ += 6;
    if (count_ >= 8) bytes += static_cast<char>(bits_ >> (count_ -= 8));
  }
  void EndGroup() { count_ = 0; }

 private:
  unsigned bits_ = 0;
  int count_ = 0;
};

enum FileResult { kDone = 0, kCannotWrite = 1, kNoMemory = 2, kCannotRead = 3 };

constexpr std::size_t kBytesPerLine = 57;
constexpr std::size_t kBlockSize = 1024 * kBytesPerLine;

// `convert` sees the source block by block. Only the last block is not a whole number of lines.
template <class Convert>
int ConvertFile(const char* sourcePath, const char* destinationPath, Convert convert) {
  const auto source = platform::File::Open(platform::TextOf(sourcePath), platform::Access::kRead);
  if (!source) return kCannotRead;
  auto destination = platform::FileReplacement::Begin(platform::TextOf(destinationPath));
  if (!destination) return kCannotWrite;

  std::string block(kBlockSize, '\0');
  for (std::uint64_t offset = 0; block.size() == kBlockSize; offset += kBlockSize) {
    const auto count = source->ReadAt(offset, block);
    if (!count) return kCannotRead;
    block.resize(*count);
    if (!destination->draft().Write(convert(block))) return kCannotWrite;
  }
  return destination->Commit() ? kDone : kCannotWrite;
}

}  // namespace

std::string EncodeBase64Lines(std::string_view bytes) {
  std::string text;
  for (; bytes.size() >= kBytesPerLine; bytes.remove_prefix(kBytesPerLine)) {
    text.append(EncodeBase64(bytes.substr(0, kBytesPerLine))).append("\r\n");
  }
  return text + EncodeBase64(bytes);
}

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  unsigned bits = 0;
  int count = 0;
  for (const char byte : bytes) {
    bits = bits << 8 | static_cast<unsigned char>(byte);
    for (count += 8; count >= 6;) text += kAlphabet[bits >> (count -= 6) & 63];
  }
  if (count > 0) text += kAlphabet[bits << (6 - count) & 63];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

std::string DecodeBase64(std::string_view text) {
  std::string bytes;
  Decoder decoder;
  for (const char c : text) {
    if (DigitValue(c) == kNoDigit) break;
    decoder.Add(DigitValue(c), bytes);
  }
  return bytes;
}

}  // namespace varnix::frame

using namespace varnix::frame;

std::string Base64Encode(const unsigned char* bytes, unsigned length) {
  if (bytes == nullptr) return {};
  return Guarded({}, [&] { return EncodeBase64({reinterpret_cast<const char*>(bytes), length}); });
}

std::string Base64Decode(const std::string& text) {
  return Guarded({}, [&] { return DecodeBase64(text); });
}

int Base64FileCoder::EncodeFile(const char* source, const char* destination) {
  return Guarded(kNoMemory, [&] { return ConvertFile(source, destination, EncodeBase64Lines); });
}

int Base64FileCoder::DecodeFile(const char* source, const char* destination) {
  return Guarded(kNoMemory, [&] {
    return ConvertFile(source, destination, [decoder = Decoder()](std::string_view text) mutable {
      std::string bytes;
      for (const char c : text) {
        if (c == '=') decoder.EndGroup();
        if (DigitValue(c) != kNoDigit) decoder.Add(DigitValue(c), bytes);
      }
      return bytes;
    });
  });
}
