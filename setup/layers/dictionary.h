#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "varnix/platform/handles.h"

namespace varnix::setup {

/// The values that a keyword may take, both ends included.
struct Range {
  std::int32_t minimum, maximum;
};

struct Keyword {
  std::string_view name;
  std::int32_t offset;
  std::uint16_t length;
  char type;
  std::optional<Range> range;

  std::span<char> FieldIn(std::span<char> image) const { return image.subspan(offset, length); }
};

struct Section {
  std::string_view name;
  std::span<const Keyword> keywords;
};

/// The master dictionary: every setting's name, field, type and range, and the default setup image.
/// Each field lies within that image and is wide enough for its type.
class Dictionary {
 public:
  /// None when the file cannot be read, or is not sound.
  static std::optional<Dictionary> Read(HANDLE file);

  // A move keeps the tables where the views expect them. A copy would not.
  Dictionary(Dictionary&&) = default;
  Dictionary& operator=(Dictionary&&) = default;

  std::span<const char> defaults() const { return defaults_; }
  std::span<const Section> sections() const { return sections_; }

  /// The first with that name, ignoring case, or null. Both take constant time.
  const Section* FindSection(std::string_view name) const;
  const Keyword* FindKeyword(const Section& section, std::string_view name) const;

 private:
  // A place in the hash table of all names. A section's scope is the dictionary, a keyword's is its
  // section.
  struct Slot {
    static constexpr std::int32_t kFree = -1;
    std::int32_t scope = 0;
    std::int32_t number = kFree;
  };
  static constexpr std::int32_t kTopScope = -1;

  struct Header;

  Dictionary() = default;
  bool Parse(const Header& header);
  void IndexNames();
  /// The slot that holds the name, or else the free one where it belongs.
  std::size_t SlotOf(std::int32_t scope, std::string_view name) const;

  std::vector<char> tables_;
  std::span<const char> defaults_;
  std::vector<Keyword> keywords_;
  std::vector<Section> sections_;
  std::vector<Slot> slots_;
};

}  // namespace varnix::setup
