#pragma once

// A file of equal records that several processes share: a short header, then records that each
// begin with a 32-bit client number. A number above 0 is a record in use, and 0 is a free slot.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/files/file.h"

namespace varnix::frame {

enum class FreeSlot { kFirst, kLast };

/// What tells one kind of record file from another. Its header is the magic text and the version,
/// each in a field of its own, then the offset of the first record and the length of a record.
struct RecordFormat {
  std::string_view magic;
  std::size_t magicWidth;
  std::string_view version;
  std::size_t versionWidth;
  std::int16_t recordLength;

  std::size_t checkedMagicLength;  ///< So much of the magic must be there for a file to be read.
  bool allowsLongerHeader;
  FreeSlot reuses;

  constexpr std::size_t headerLength() const { return magicWidth + versionWidth + 4; }
};

/// One record as a scan finds it. The bytes last until the scan moves on.
struct Slot {
  std::uint64_t index;
  std::string_view bytes;

  std::int32_t clientNumber() const { return platform::Load<std::int32_t>(bytes); }
  bool inUse() const { return clientNumber() > 0; }

  template <class Record>
  Record As() const {
    return platform::Load<Record>(bytes);
  }
};

enum class Matches { kFirst, kAll };

/// An open, locked record file. Operations fail with `kInvalidData` when the file's records are
/// shorter than the ones asked for, since writing those would overwrite the neighbours, and with
/// `kNotFound` when no record matches.
class FixedRecordFile {
 public:
  using Status = platform::Status;
  template <class T>
  using Result = platform::Result<T>;

  /// Makes a file that holds only its header, unless there is one. Nobody ever sees half of it.
  static Status Create(std::string_view path, const RecordFormat& format);

  /// Opens and locks the file, returns what `work` makes of it, and closes it. Fails with
  /// `kLockViolation` after a second of trying, and with `kInvalidData` for a bad header.
  template <class Work>
  static auto Use(std::string_view path, const RecordFormat& format, Work work) {
    using Outcome = std::invoke_result_t<Work, const FixedRecordFile&>;
    auto records = Open(path, format);
    if (!records) return Outcome(records.error());
    Outcome outcome = work(std::as_const(*records));
    if (const Status closed = records->file_.Close(); !closed) return Outcome(closed.error());
    return outcome;
  }

  const platform::File& file() const { return file_; }
  std::string_view version() const;

  /// Shows `visit` each slot in turn, free ones included, for as long as it returns true.
  template <class Visit>
  Status Scan(std::size_t recordSize, Visit visit) const {
    if (recordSize > stride_) return platform::Error::kInvalidData;
    std::string buffer(kBlockSize, '\0');
    for (std::uint64_t index = 0; index < count_;) {
      const auto block = ReadBlock(index, buffer);
      if (!block) return block.error();
      for (std::size_t at = 0; at < block->size(); at += stride_) {
        if (!visit(Slot{index++, {&buffer[at], recordSize}})) return {};
      }
    }
    return {};
  }

  /// The records in use, in file order.
  template <class Record>
  Result<std::vector<Record>> List() const {
    if (sizeof(Record) > stride_) return platform::Error::kInvalidData;
    std::vector<Record> records;
    records.reserve(count_);
    // Adding a block's records at once is much faster than adding them one by one.
    std::vector<Record> block(kBlockSize / sizeof(Record) + 1);
    const std::span buffer(reinterpret_cast<char*>(block.data()), kBlockSize);
    for (std::uint64_t index = 0; index < count_; index += SlotsPerBlock()) {
      const auto kept = ReadRecordsInUse(index, sizeof(Record), buffer);
      if (!kept) return kept.error();
      records.insert(records.end(), block.begin(), block.begin() + *kept);
    }
    return records;
  }

  template <class Record>
  Result<Record> Find(std::int32_t clientNumber) const {
    Result<Record> found = platform::Error::kNotFound;
    const Status scanned = Scan(sizeof(Record), [&](const Slot& slot) {
      if (slot.clientNumber() == clientNumber) found = slot.As<Record>();
      return !found;
    });
    return scanned ? found : scanned.error();
  }

  /// Writes `record` over the first with its number that `same` accepts, or else into a free slot,
  /// or else at the end.
  Status Put(std::string_view record, const std::function<bool(const Slot&)>& same = {}) const;

  /// Zeroes the first record with this number that `same` accepts.
  Status Free(std::size_t recordSize, std::int32_t clientNumber,
              const std::function<bool(const Slot&)>& same = {}) const;

  Status Renumber(std::size_t recordSize, std::int32_t from, std::int32_t to,
                  Matches matches = Matches::kFirst) const;

  /// What the file would hold in a newer `format`: its records in use, for each of which `convert`
  /// fills in a zeroed one, and then free slots up to the present size.
  Result<std::string> Converted(const RecordFormat& format, std::size_t oldRecordSize,
                                void (*convert)(std::string_view old,
                                                std::span<char> record)) const;

 private:
  static constexpr std::size_t kBlockSize = 256 * 1024;

  FixedRecordFile(platform::File file, const RecordFormat& format)
      : file_(std::move(file)), format_(&format) {}

  static Result<FixedRecordFile> Open(std::string_view path, const RecordFormat& format);
  Status ReadHeader();
  std::size_t SlotsPerBlock() const { return kBlockSize / stride_; }
  // The block that begins at slot `index`, read into `buffer`.
  Result<std::span<char>> ReadBlock(std::uint64_t index, std::span<char> buffer) const;
  // Leaves that block's records in use back to back in `buffer`, and counts them.
  Result<std::size_t> ReadRecordsInUse(std::uint64_t index, std::size_t recordSize,
                                       std::span<char> buffer) const;
  Status Overwrite(const Slot& slot, std::string_view bytes) const;
  Status Append(std::string_view record) const;
  std::uint64_t OffsetOf(std::uint64_t index) const { return firstRecord_ + index * stride_; }

  platform::File file_;
  const RecordFormat* format_;
  std::string header_;
  std::uint64_t size_ = 0;
  std::size_t firstRecord_ = 0;
  std::size_t stride_ = 0;
  std::uint64_t count_ = 0;  // Whole records only: a torn one at the end does not count.
};

}  // namespace varnix::frame
