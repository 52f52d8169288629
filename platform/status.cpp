#include "platform/status.h"

#include <algorithm>

#include "platform/posix.h"

namespace varnix::platform {
namespace {

constexpr std::pair<int, Error> kErrnoMeanings[] = {
    {ENOENT, Error::kFileNotFound},      {ENOTDIR, Error::kPathNotFound},
    {EMFILE, Error::kTooManyOpenFiles},  {ENFILE, Error::kTooManyOpenFiles},
    {EACCES, Error::kAccessDenied},      {EPERM, Error::kAccessDenied},
    {EISDIR, Error::kAccessDenied},      {EBADF, Error::kInvalidHandle},
    {ENOMEM, Error::kNotEnoughMemory},   {EXDEV, Error::kNotSameDevice},
    {EROFS, Error::kWriteProtected},     {EEXIST, Error::kFileExists},
    {EINVAL, Error::kInvalidParameter},  {EPIPE, Error::kBrokenPipe},
    {ENOSPC, Error::kDiskFull},          {EDQUOT, Error::kDiskFull},
    {EFBIG, Error::kDiskFull},           {ESPIPE, Error::kSeekOnDevice},
    {ENOTEMPTY, Error::kFolderNotEmpty}, {ENAMETOOLONG, Error::kNameTooLong},
    {EIO, Error::kDeviceFailure},        {ENOEXEC, Error::kBadProgram},
};

constexpr std::pair<Error, std::string_view> kDescriptions[] = {
    {Error::kFileNotFound, "The file was not found."},
    {Error::kPathNotFound, "The folder was not found."},
    {Error::kTooManyOpenFiles, "Too many files are open."},
    {Error::kAccessDenied, "Access was denied."},
    {Error::kInvalidHandle, "The handle is not open for this."},
    {Error::kNotEnoughMemory, "There is not enough memory."},
    {Error::kInvalidData, "The data is damaged."},
    {Error::kInvalidDrive, "The drive was not found."},
    {Error::kNotSameDevice, "The file cannot be moved to another disk."},
    {Error::kWriteProtected, "The disk is read-only."},
    {Error::kGeneralFailure, "The system reported a failure."},
    {Error::kSharingViolation, "The file is in use."},
    {Error::kLockViolation, "A part of the file is locked."},
    {Error::kEndOfFile, "The file ends too soon."},
    {Error::kBadNetworkPath, "The network path cannot be reached."},
    {Error::kFileExists, "The file exists already."},
    {Error::kInvalidParameter, "An argument is not valid."},
    {Error::kBrokenPipe, "The other end closed the pipe."},
    {Error::kDiskFull, "The disk is full."},
    {Error::kTimedOut, "The other end did not answer in time."},
    {Error::kInvalidName, "The name is not valid."},
    {Error::kModuleNotFound, "The module was not found."},
    {Error::kNegativeSeek, "The position lies before the start of the file."},
    {Error::kSeekOnDevice, "The file has no positions."},
    {Error::kFolderNotEmpty, "The folder is not empty."},
    {Error::kAlreadyExists, "The name is taken."},
    {Error::kBadProgram, "The file is not a program that can run here."},
    {Error::kNameTooLong, "The name is too long."},
    {Error::kNotAFolder, "The working folder is not valid."},
    {Error::kDeviceFailure, "The device failed to read or write."},
    {Error::kNotFound, "There is no such entry."},
    {Error::kConnectionUnavailable, "The network drive is not connected."},
};

template <class Key, class Value, std::size_t N>
Value LookUp(const std::pair<Key, Value> (&table)[N], Key key, Value fallback) {
  const auto* row = std::ranges::find(table, key, &std::pair<Key, Value>::first);
  return row != std::end(table) ? row->second : fallback;
}

}  // namespace

Error LastError() { return LookUp(kErrnoMeanings, errno, Error::kGeneralFailure); }

std::string_view Describe(Error error) { return LookUp(kDescriptions, error, {}); }

}  // namespace varnix::platform
