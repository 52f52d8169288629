/*
 * Reads and writes byte ranges of the setup file and of files that a host has opened. Access does
 * the work for the setup file and for the HANDLE form of lSeekReadOrWrite, retrying and logging
 * each step; the descriptor form tries once. Setup fields are reached by absolute position, while
 * both lSeekReadOrWrite forms seek with the file's own pointer under a mutex and then leave it
 * behind the bytes moved. Mind the results: rwSetup returns 0 for success, the other int functions
 * return 1.
 */
#include "setup/record.h"

#include <limits>
#include <mutex>
#include <tuple>

#include "frame/boundary.h"
#include "frame/error_log.h"
#include "platform/clock.h"
#include "platform/files/file.h"
#include "platform/text.h"
#include "varnix/setup_record.h"
#include "varnix/startup.h"

namespace varnix::setup {
namespace {

using frame::Log;
using platform::Error;
using platform::FileView;
using platform::Result;

// Retries come on top of the first attempt: up to six attempts and five seconds of pauses for a
// step, so ten seconds for an access whose two steps both struggle.
constexpr int kRetries = 5;
constexpr std::chrono::seconds kRetryPause{1};

// Two bytes for each keyword, so the hundred of them take up offsets 7600 to 7799.
constexpr std::int32_t kBlockedKeywords = 7600;
constexpr int kBlockedKeywordCount = 100;

// Only hosts use a file pointer. Their seeks take turns, and the library's own accesses, which name
// their position, cannot disturb them.
std::mutex g_filePointerMutex;

// One access to a file. A network drive may fail for a moment, so each step is retried.
class Access {
 public:
  Access(HANDLE handle, std::int32_t offset) : file_(handle), offset_(offset) {}

  // The offset as a position from the start of the file, without touching the file pointer.
  std::optional<std::uint64_t> Position() const {
    return Locate([&]() -> Result<std::uint64_t> {
      // A negative offset goes the way of any failed step: it is retried, logged and then given
      // up.
      if (offset_ < 0) return Error::kNegativeSeek;
      return static_cast<std::uint64_t>(offset_);
    });
  }

  std::optional<std::uint64_t> Seek(int origin) const {
    return Locate([&] { return file_.Seek(offset_, origin); });
  }

  std::optional<std::size_t> Read(std::uint64_t position, std::span<char> buffer) const {
    const auto count = Retry("reading", [&] { return file_.ReadAt(position, buffer); });
    if (count) return *count;
    // The size only serves to explain the failure in the log. If it cannot be had, the largest
    // value stands in, and no offset exceeds that.
    const auto size = file_.Size().value_or(std::numeric_limits<std::uint32_t>::max());
    if (static_cast<std::uint32_t>(offset_) > size) {
      Log("seeking past file end for a read [{}] [{}]", size, offset_);
    }
    return GiveUp("reading", count.error());
  }

  std::optional<std::size_t> Write(std::uint64_t position, std::string_view bytes) const {
    const auto status = Retry("writing", [&] { return file_.WriteAt(position, bytes); });
    if (status) return bytes.size();
    return GiveUp("writing", status.error());
  }

 private:
  template <class Attempt>
  std::optional<std::uint64_t> Locate(Attempt attempt) const {
    const auto position = Retry("setting file pointer", attempt);
    if (position) return *position;
    return GiveUp("setting file pointer", position.error());
  }

  template <class Attempt>
  std::invoke_result_t<Attempt> Retry(std::string_view step, Attempt attempt) const {
    // Success at the first attempt is silent, success at a later one is logged, and after the last
    // the caller gets the latest error.
    auto result = attempt();
    for (int retry = 1; !result && retry <= kRetries; ++retry) {
      platform::Sleep(kRetryPause);
      result = attempt();
      if (result) {
        Log("Retries=[{}] when {} in UtilOdds::lSeekReadOrWrite(). {}", retry, step, Where());
      }
    }
    return result;
  }

  // Returns nullopt so that a caller can log and return in one statement, whatever its optional
  // holds.
  std::nullopt_t GiveUp(std::string_view step, Error error) const {
    const std::string_view reason = platform::Describe(error);
    Log(" Error {} in UtilOdds::lSeekReadOrWrite(). Retries [{}] exceeded. {}{}", step, kRetries,
        Where(), reason.empty() ? "" : fmt::format(" {}\r\n", reason));
    return std::nullopt;
  }

  std::string Where() const {
    return fmt::format("Offset=[{}] Handle=[{}]", offset_, static_cast<int>(file_.handle()));
  }

  FileView file_;
  std::int32_t offset_;
};

// Callers must rule out a negative length first; it would turn into a huge size.
std::span<char> BufferOf(void* buffer, int length) {
  return {static_cast<char*>(buffer), static_cast<std::size_t>(length)};
}

std::string_view ViewOf(std::span<char> buffer) { return {buffer.data(), buffer.size()}; }

void MovePointerTo(const FileView& file, std::uint64_t position) {
  // The bytes have already been moved, so a failure here does not change the caller's result.
  std::ignore = file.Seek(static_cast<std::int64_t>(position), FILE_BEGIN);
}

int FailWith(const char* attempt) {
  Log("lSeekReadOrWrite Attempting {}", attempt);
  return 0;
}

}  // namespace

std::optional<std::size_t> ReadField(std::int32_t offset, std::span<char> field) {
  // Without an open setup file this is a success of 0 bytes that leaves `field` untouched; nullopt
  // is kept for real failures. WriteField likewise reports success.
  if (g_hSetupFile == INVALID_HANDLE_VALUE) return 0;
  const Access access(g_hSetupFile, offset);
  const auto position = access.Position();
  return position ? access.Read(*position, field) : std::nullopt;
}

bool WriteField(std::int32_t offset, std::string_view bytes) {
  if (g_hSetupFile == INVALID_HANDLE_VALUE) return true;
  const Access access(g_hSetupFile, offset);
  const auto position = access.Position();
  return position && access.Write(*position, bytes);
}

std::string ReadText(std::int32_t offset, std::size_t width) {
  // Starts as NULs, which is what remains when no setup file is open.
  std::string field(width, '\0');
  return std::string(ReadField(offset, field) ? platform::FieldText(field) : "");
}

}  // namespace varnix::setup

using namespace varnix::setup;
using varnix::frame::Guarded;

int rwSetup(std::int32_t offset, void* buffer, int length, bool write) {
  // An unopened file is checked before the arguments, so even a null buffer then gives 0.
  if (g_hSetupFile == INVALID_HANDLE_VALUE) return 0;
  if (buffer == nullptr || length <= 0) return 1;
  return Guarded(1, [&] {
    const std::span<char> field = BufferOf(buffer, length);
    const bool done =
        write ? WriteField(offset, ViewOf(field)) : ReadField(offset, field).has_value();
    return done ? 0 : 1;
  });
}

int lSeekReadOrWrite(std::int32_t offset, void* buffer, int length, HANDLE file, int write,
                     int moveMethod) {
  // The reverse of rwSetup's numbers: 1 is success, also for an invalid handle, and 0 is failure,
  // also for an empty buffer.
  if (file == INVALID_HANDLE_VALUE) return 1;
  if (buffer == nullptr || length <= 0) return 0;
  return Guarded(0, [&] {
    // Held through the retries and their pauses, so that no other call here moves the pointer
    // between the seek and the final move; other callers wait that long.
    const std::scoped_lock lock(g_filePointerMutex);
    const Access access(file, offset);
    const auto position = access.Seek(moveMethod);
    if (!position) return 0;
    const std::span<char> bytes = BufferOf(buffer, length);
    // Only exactly 1 writes; any other value reads.
    const auto count =
        write == 1 ? access.Write(*position, ViewOf(bytes)) : access.Read(*position, bytes);
    // With the seek at 100 and 20 bytes read, the host finds its pointer at 120.
    if (count) MovePointerTo(FileView(file), *position + *count);
    return count ? 1 : 0;
  });
}

int lSeekReadOrWrite(std::int32_t offset, void* buffer, int length, int descriptor, int write,
                     int origin) {
  return Guarded(0, [&] {
    const std::scoped_lock lock(g_filePointerMutex);
    const FileView file(HANDLE{descriptor});
    // The seek precedes the buffer check, so a call with a null buffer fails but has moved the
    // pointer.
    const auto position = file.Seek(offset, origin);
    if (!position) return FailWith("lseek");

    const char* attempt = write == 1 ? "write()" : "read()";
    // A length of 0 is let through here, unlike in the HANDLE form.
    if (buffer == nullptr || length < 0) return FailWith(attempt);
    const std::span<char> bytes = BufferOf(buffer, length);
    // A read must fill the whole buffer; a shorter one is a failure.
    const auto status =
        write == 1 ? file.WriteAt(*position, ViewOf(bytes)) : file.ReadExactlyAt(*position, bytes);
    if (!status) return FailWith(attempt);
    MovePointerTo(file, *position + bytes.size());
    return 1;
  });
}

// Reading sets only the low two bytes of each int, so the caller should clear the array first;
// writing drops the upper half.
int ReadWriteBlockedKeywords(int* keywords, int count, bool write) {
  if (keywords == nullptr) return count <= 0 ? 1 : 0;
  bool allDone = true;
  // Keywords beyond the hundredth are ignored. One failure does not stop the rest, but makes the
  // result 0.
  for (int i = 0; i < std::min(count, kBlockedKeywordCount); ++i) {
    // An int's first two bytes are its low half.
    allDone &= rwSetup(kBlockedKeywords + 2 * i, &keywords[i], 2, write) == 0;
  }
  return allDone ? 1 : 0;
}
