#include "frame/fixed_record_file.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <tuple>

#include "platform/clock.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/text.h"

namespace varnix::frame {
namespace {

using platform::Error;
using platform::File;
using platform::Result;
using platform::Status;

// By convention these bytes stand for the whole file.
constexpr platform::ByteRange kLockedBytes = {0, 20};
constexpr int kLockTries = 10;
constexpr std::chrono::milliseconds kLockPause{100};

constexpr std::size_t kVersionLength = 6;

void StampVersion(std::span<char> header, const RecordFormat& format) {
  platform::SetFieldText(header.subspan(format.magicWidth, format.versionWidth), format.version);
  platform::Store(header, format.headerLength() - 2, format.recordLength);
}

// An upgrade replaces the file while it holds the lock, so a lock counts only on the file that is
// still at the path once it has been granted.
Result<File> OpenLocked(std::string_view path) {
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    auto file = File::Open(path, platform::Access::kReadWrite);
    if (!file) return file;
    if (!file->TryLock(kLockedBytes)) {
      platform::Sleep(kLockPause);
    } else if (file->IsAt(path)) {
      return file;
    }
  }
  return Error::kLockViolation;
}

}  // namespace

Status FixedRecordFile::Create(std::string_view path, const RecordFormat& format) {
  if (platform::Exists(path)) return {};
  std::string header(format.magic);
  header.resize(format.headerLength());
  platform::Store(header, header.size() - 4, static_cast<std::int16_t>(header.size()));
  StampVersion(header, format);

  const Status created = platform::WriteFile(path, header, platform::IfExists::kFail);
  return created.error() == Error::kFileExists ? Status() : created;
}

Result<FixedRecordFile> FixedRecordFile::Open(std::string_view path, const RecordFormat& format) {
  auto file = OpenLocked(path);
  if (!file) return file.error();
  FixedRecordFile records(std::move(*file), format);
  if (const Status read = records.ReadHeader(); !read) return read.error();
  return records;
}

Status FixedRecordFile::ReadHeader() {
  const auto size = file_.Size();
  if (!size) return size.error();
  header_.resize(format_->headerLength());
  if (*size < header_.size()) return Error::kInvalidData;
  if (const Status read = file_.ReadExactlyAt(0, header_); !read) return read;

  const int firstRecord = platform::Load<std::int16_t>(header_, header_.size() - 4);
  const int stride = platform::Load<std::int16_t>(header_, header_.size() - 2);
  const std::uint64_t longestHeader = format_->allowsLongerHeader ? *size : header_.size();
  if (!header_.starts_with(format_->magic.substr(0, format_->checkedMagicLength)) || stride <= 0 ||
      std::cmp_less(firstRecord, header_.size()) || std::cmp_greater(firstRecord, longestHeader)) {
    return Error::kInvalidData;
  }
  size_ = *size;
  firstRecord_ = firstRecord;
  stride_ = stride;
  count_ = (size_ - firstRecord_) / stride_;
  return {};
}

std::string_view FixedRecordFile::version() const {
  return std::string_view(header_).substr(format_->magicWidth, kVersionLength);
}

Result<std::span<char>> FixedRecordFile::ReadBlock(std::uint64_t index,
                                                   std::span<char> buffer) const {
  const auto block = buffer.first(std::min(SlotsPerBlock(), count_ - index) * stride_);
  if (const Status read = file_.ReadExactlyAt(OffsetOf(index), block); !read) return read.error();
  return block;
}

Result<std::size_t> FixedRecordFile::ReadRecordsInUse(std::uint64_t index, std::size_t recordSize,
                                                      std::span<char> buffer) const {
  const auto block = ReadBlock(index, buffer);
  if (!block) return block.error();
  std::size_t kept = 0;
  for (std::size_t at = 0; at < block->size(); at += stride_) {
    if (!Slot{index++, {&buffer[at], recordSize}}.inUse()) continue;
    if (const std::size_t to = kept++ * recordSize; to != at) {
      std::memmove(&buffer[to], &buffer[at], recordSize);
    }
  }
  return kept;
}

// One write, so a process that dies leaves the old record or the new. One that fails half-way is
// taken back as far as the disk allows.
Status FixedRecordFile::Overwrite(const Slot& slot, std::string_view bytes) const {
  const Status written = file_.WriteAt(OffsetOf(slot.index), bytes);
  if (!written) std::ignore = file_.WriteAt(OffsetOf(slot.index), slot.bytes);
  return written;
}

// The slot is filled to its full length, or the next scan would take it for a torn one.
Status FixedRecordFile::Append(std::string_view record) const {
  std::string slot(record);
  slot.resize(stride_);
  return file_.WriteAt(OffsetOf(count_), slot);
}

Status FixedRecordFile::Put(std::string_view record,
                            const std::function<bool(const Slot&)>& same) const {
  const auto clientNumber = platform::Load<std::int32_t>(record);
  std::optional<std::uint64_t> target;
  std::string former;
  const Status scanned = Scan(record.size(), [&](const Slot& slot) {
    const bool match = slot.clientNumber() == clientNumber && (!same || same(slot));
    const bool betterFree =
        slot.clientNumber() == 0 && (!target || format_->reuses == FreeSlot::kLast);
    if (match || betterFree) std::tie(target, former) = std::pair(slot.index, slot.bytes);
    return !match;
  });
  if (!scanned) return scanned;
  return target ? Overwrite({*target, former}, record) : Append(record);
}

Status FixedRecordFile::Free(std::size_t recordSize, std::int32_t clientNumber,
                             const std::function<bool(const Slot&)>& same) const {
  Status freed = Error::kNotFound;
  const Status scanned = Scan(recordSize, [&](const Slot& slot) {
    if (slot.clientNumber() != clientNumber || (same && !same(slot))) return true;
    freed = Overwrite(slot, std::string(recordSize, '\0'));
    return false;
  });
  return scanned ? freed : scanned;
}

Status FixedRecordFile::Renumber(std::size_t recordSize, std::int32_t from, std::int32_t to,
                                 Matches matches) const {
  Status renumbered = Error::kNotFound;
  const Status scanned = Scan(recordSize, [&](const Slot& slot) {
    if (slot.clientNumber() != from) return true;
    renumbered = Overwrite(slot, platform::BytesOf(to));
    return renumbered && matches == Matches::kAll;
  });
  return scanned ? renumbered : scanned;
}

Result<std::string> FixedRecordFile::Converted(const RecordFormat& format,
                                               std::size_t oldRecordSize,
                                               void (*convert)(std::string_view,
                                                               std::span<char>)) const {
  std::string contents(firstRecord_, '\0');
  if (const Status read = file_.ReadExactlyAt(0, contents); !read) return read.error();
  StampVersion(contents, format);

  const Status scanned = Scan(oldRecordSize, [&](const Slot& slot) {
    if (!slot.inUse()) return true;
    contents.append(format.recordLength, '\0');
    convert(slot.bytes, std::span(contents).last(format.recordLength));
    return true;
  });
  if (!scanned) return scanned.error();
  contents.resize(std::max(contents.size(), size_));
  return contents;
}

}  // namespace varnix::frame
