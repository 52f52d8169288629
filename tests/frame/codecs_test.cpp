/*
 * Checks Base64 in memory and between files, and SHA-1, against fixed results. The two Base64
 * decoders treat foreign characters differently: the in-memory one stops at the first, while the
 * file coder skips them. File tests write a source, convert it and read the result back, with
 * status 0 for success. A SHA-1 context goes through reset, input and result in that order, and
 * refuses more input once the digest is out.
 */
#include "varnix/codecs.h"

#include <fmt/format.h>

#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

const std::uint8_t* Raw(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

TEST(Base64, TextsBothWays) {
  // The s suffix keeps the zero byte in the last case; FB FF 00 splits into the values 62, 63, 60
  // and 0, hence +/8A.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"\xFB\xFF\0"s, "+/8A"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(Raw(bytes), static_cast<unsigned>(bytes.size())), text);
    EXPECT_EQ(Base64Decode(text), bytes);
  }
  // Only the first group counts in each text. The lone T at the end of the third holds six bits,
  // too few for a byte.
  for (const char* text : {"TWFu\nTWFu", "TWFu-WFu", "TWFuT", "TWFu\xE9"}) {
    EXPECT_EQ(Base64Decode(text), "Man") << text;
  }
  EXPECT_EQ(Base64Decode("TQ"), "M");
}

class Base64Files : public LibraryTest {
 protected:
  Base64FileCoder coder;
};

TEST_F(Base64Files, OnlyFullLinesEndWithALineBreak) {
  // 57 bytes make 19 groups of 4, exactly 76 characters. 56 bytes leave two over, so that line
  // ends in = and gets no break.
  const std::string line = std::string(76, 'A') + "\r\n";
  std::string manyLines;
  for (int i = 0; i < 2048; ++i) manyLines += line;
  const std::pair<std::size_t, std::string> cases[] = {{0, ""},
                                                       {56, std::string(75, 'A') + '='},
                                                       {57, line},
                                                       {58, line + "AA=="},
                                                       {57 * 2048, manyLines}};
  for (const auto& [size, text] : cases) {
    WriteBytes("source", std::string(size, '\0'));
    ASSERT_EQ(coder.EncodeFile("source", "encoded"), 0);
    EXPECT_EQ(ReadBytes("encoded"), text) << size;
    ASSERT_EQ(coder.DecodeFile("encoded", "decoded"), 0);
    EXPECT_EQ(ReadBytes("decoded"), ReadBytes("source")) << size;
  }
}

TEST_F(Base64Files, DecodingSkipsWhatIsNotBase64) {
  WriteBytes("encoded", "TW*Fu\r\nTQ==\nTWE=");
  ASSERT_EQ(coder.DecodeFile("encoded", "decoded"), 0);
  EXPECT_EQ(ReadBytes("decoded"), "ManMMa");
}

TEST_F(Base64Files, FailuresAreReportedAndChangeNothing) {
  WriteBytes("source", "TWFu");
  WriteBytes("destination", "former");
  for (const auto convert : {&Base64FileCoder::EncodeFile, &Base64FileCoder::DecodeFile}) {
    EXPECT_EQ((coder.*convert)("missing", "destination"), 3);
    EXPECT_EQ((coder.*convert)("log", "destination"), 3);
    EXPECT_EQ((coder.*convert)(nullptr, "destination"), 3);
    EXPECT_EQ((coder.*convert)("source", "missing\\destination"), 1);
    // Declared last so that the checks above run without it; it ends with each pass, before the
    // next conversion is tried.
    const ScopedFault fault({.calls = kWrites, .effect = Effect::kTear});
    EXPECT_EQ((coder.*convert)("source", "destination"), 1);
  }
  EXPECT_EQ(ReadBytes("destination"), "former");
}

TEST(Sha1, MatchesThePublishedDigests) {
  // The 56-byte text leaves no room in its 64-byte block for padding and length, so a second block
  // is needed.
  const std::tuple<std::string, int, const char*> cases[] = {
      {"", 1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", 1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000, 'a'), 1000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"}};
  for (const auto& [piece, times, expected] : cases) {
    Sha1Context context;
    std::uint8_t digest[20];
    Sha1Reset(&context);
    for (int i = 0; i < times; ++i) {
      Sha1Input(&context, Raw(piece), static_cast<unsigned>(piece.size()));
    }
    Sha1Result(&context, digest);
    // Asking again must give the same digest, not hash the padding twice.
    ASSERT_EQ(Sha1Result(&context, digest), 0);
    EXPECT_EQ(fmt::format("{:02x}", fmt::join(digest, "")), expected);
    EXPECT_EQ(Sha1Input(&context, Raw("x"), 1), 3);
  }
}

TEST(Sha1, RefusesNullAndAnOverflowingLength) {
  Sha1Context context;
  EXPECT_EQ(Sha1Reset(nullptr), 1);
  Sha1Reset(&context);
  EXPECT_EQ(Sha1Input(&context, nullptr, 1), 1);
  // The count stands at 2^64 - 8 bits, so one more byte would wrap it to zero.
  context.bitCountHigh = UINT32_MAX;
  context.bitCountLow = UINT32_MAX - 7;
  EXPECT_EQ(Sha1Input(&context, Raw("x"), 1), 1);
}

}  // namespace
}  // namespace varnix::testkit
