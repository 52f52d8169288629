#include "setup/layers/dictionary.h"

#include <bit>

#include "platform/bytes.h"
#include "platform/files/file.h"
#include "platform/text.h"
#include "setup/layers/values.h"
#include "varnix/setup_record.h"

namespace varnix::setup {
namespace {

constexpr std::size_t kKeywordNameWidth = 16;
constexpr std::size_t kKeywordEntrySize = kKeywordNameWidth + 4;
constexpr std::size_t kSectionNameWidth = 15;
constexpr std::int16_t kNoRange = -1;

// What the tables hold for each keyword (entry, length, offset, type, range index), for each
// section (name, first keyword) and for each range.
constexpr std::size_t kBytesPerKeyword = kKeywordEntrySize + 2 + 4 + 1 + 2;
constexpr std::size_t kBytesPerSection = kSectionNameWidth + 2;
constexpr std::size_t kBytesPerRange = 4 + 4;

std::span<const char> Take(std::span<const char>& rest, std::size_t size) {
  return std::exchange(rest, rest.subspan(size)).first(size);
}

// A table of numbers, taken off the front of `rest`.
template <class Number>
class Column {
 public:
  Column(std::span<const char>& rest, int count) : bytes_(Take(rest, count * sizeof(Number))) {}
  Number operator[](int row) const { return platform::Load<Number>(bytes_, row * sizeof(Number)); }

 private:
  std::span<const char> bytes_;
};

// The retrying reader takes a short read for a success, so the size is checked here.
bool ReadAll(HANDLE file, std::int32_t offset, std::span<char> bytes) {
  return platform::FileView(file).Size().value_or(0) >= offset + bytes.size() &&
         lSeekReadOrWrite(offset, bytes.data(), static_cast<int>(bytes.size()), file, 0,
                          FILE_BEGIN) == 1;
}

// FNV-1a.
std::uint32_t HashOf(std::int32_t scope, std::string_view name) {
  constexpr std::uint32_t kBasis = 2166136261, kPrime = 16777619;
  std::uint32_t hash = (kBasis ^ scope) * kPrime;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(platform::ToUpper(c))) * kPrime;
  }
  return hash;
}

}  // namespace

struct Dictionary::Header {
  std::int16_t unused;
  std::int16_t sections;
  std::int16_t keywordBound;
  std::int16_t firstKeyword;
  std::int16_t imageSize;
  std::int16_t ranges;

  int keywords() const { return keywordBound - firstKeyword; }
};

std::optional<Dictionary> Dictionary::Read(HANDLE file) {
  static_assert(sizeof(Header) == 12);
  Header header{};
  if (!ReadAll(file, 0, platform::WritableBytesOf(header)) || header.sections < 0 ||
      header.keywords() < 0 || header.imageSize <= 0 || header.ranges < 0) {
    return std::nullopt;
  }
  Dictionary dictionary;
  dictionary.tables_.resize(header.keywords() * kBytesPerKeyword + header.imageSize +
                            header.sections * kBytesPerSection + header.ranges * kBytesPerRange);
  if (!ReadAll(file, sizeof header, dictionary.tables_) || !dictionary.Parse(header)) {
    return std::nullopt;
  }
  dictionary.IndexNames();
  return dictionary;
}

bool Dictionary::Parse(const Header& header) {
  const int count = header.keywords();
  std::span<const char> rest = tables_;
  const auto entries = Take(rest, count * kKeywordEntrySize);
  defaults_ = Take(rest, header.imageSize);
  const auto sectionNames = Take(rest, header.sections * kSectionNameWidth);
  const Column<std::uint16_t> firstKeywords(rest, header.sections);
  const Column<std::uint16_t> lengths(rest, count);
  const Column<std::int32_t> offsets(rest, count);
  const Column<std::int32_t> minima(rest, header.ranges);
  const Column<std::int32_t> maxima(rest, header.ranges);
  const Column<char> types(rest, count);
  const Column<std::int16_t> rangeIndexes(rest, count);

  keywords_.reserve(count);
  for (int i = 0; i < count; ++i) {
    const int range = rangeIndexes[i];
    if (range < kNoRange || range >= header.ranges || offsets[i] < 0 ||
        offsets[i] > header.imageSize - lengths[i] || lengths[i] < ShortestField(types[i])) {
      return false;
    }
    const bool ranged = range != kNoRange && (minima[range] != 0 || maxima[range] != 0);
    keywords_.push_back(
        {platform::FieldText(entries.subspan(i * kKeywordEntrySize, kKeywordNameWidth)), offsets[i],
         lengths[i], types[i],
         ranged ? std::optional(Range{minima[range], maxima[range]}) : std::nullopt});
  }

  for (int i = 0; i < header.sections; ++i) {
    const int first = firstKeywords[i];
    const int end = i + 1 < header.sections ? firstKeywords[i + 1] : count;
    if (first > end || end > count) return false;
    sections_.push_back(
        {platform::FieldText(sectionNames.subspan(i * kSectionNameWidth, kSectionNameWidth)),
         std::span(keywords_).subspan(first, end - first)});
  }
  return true;
}

void Dictionary::IndexNames() {
  // More than half of the slots stay free, so every search ends, and soon.
  slots_.resize(std::bit_ceil(2 * (sections_.size() + keywords_.size()) + 1));
  const auto add = [&](std::int32_t scope, std::string_view name, std::ptrdiff_t number) {
    Slot& slot = slots_[SlotOf(scope, name)];
    if (slot.number == Slot::kFree) slot = {scope, static_cast<std::int32_t>(number)};
  };
  for (std::int32_t i = 0; i < std::ssize(sections_); ++i) {
    add(kTopScope, sections_[i].name, i);
    for (const Keyword& keyword : sections_[i].keywords) {
      add(i, keyword.name, &keyword - keywords_.data());
    }
  }
}

std::size_t Dictionary::SlotOf(std::int32_t scope, std::string_view name) const {
  for (std::size_t probe = HashOf(scope, name);; ++probe) {
    const std::size_t at = probe & (slots_.size() - 1);
    const Slot& slot = slots_[at];
    if (slot.number == Slot::kFree) return at;
    if (slot.scope != scope) continue;
    const auto held =
        scope == kTopScope ? sections_[slot.number].name : keywords_[slot.number].name;
    if (platform::EqualsNoCase(held, name)) return at;
  }
}

const Section* Dictionary::FindSection(std::string_view name) const {
  const std::int32_t number = slots_[SlotOf(kTopScope, name)].number;
  return number != Slot::kFree ? &sections_[number] : nullptr;
}

const Keyword* Dictionary::FindKeyword(const Section& section, std::string_view name) const {
  const auto scope = static_cast<std::int32_t>(&section - sections_.data());
  const std::int32_t number = slots_[SlotOf(scope, name)].number;
  return number != Slot::kFree ? &keywords_[number] : nullptr;
}

}  // namespace varnix::setup
