#include "varnix/line_file.h"

#include "frame/host_buffer.h"
#include "setup/stores/global_layer.h"
#include "setup/stores/sections.h"
#include "setup/stores/store_file.h"

using namespace varnix;
using namespace varnix::setup;
using frame::Guarded;
using platform::Access;

CIniLineFileIO::CIniLineFileIO() { Guarded(HoldGlobalLayer); }

CIniLineFileIO::~CIniLineFileIO() { Guarded(ReleaseGlobalLayer); }

bool CIniLineFileIO::Init(const char* path, int mode) {
  mode_ = mode;
  open_ = Guarded(false, [&] {
    if (path == nullptr) return false;
    path_ = path;
    return Reload();
  });
  return open_;
}

bool CIniLineFileIO::Reload() {
  auto text =
      StoreFile::Read(path_, mode_ == kReadOnly ? Access::kRead : Access::kReadWrite, mode_);
  text_ = text.value_or("");
  position_ = 0;
  return text.ok();
}

bool CIniLineFileIO::GetFirstLine(char* buffer, int size, int& length, std::int32_t& offset) {
  if (open_) Guarded([&] { Reload(); });
  return GetNextLine(buffer, size, length, offset);
}

bool CIniLineFileIO::GetNextLine(char* buffer, int size, int& length, std::int32_t& offset) {
  const std::span<char> target = frame::HostBuffer(buffer, size);
  const auto next = open_ && !target.empty() ? NextLine(text_, position_) : std::nullopt;
  const std::string_view line = next ? next->text.substr(0, target.size() - 1) : "";
  platform::SetFieldText(target, line);
  length = static_cast<int>(line.size());
  offset = static_cast<std::int32_t>(next ? next->offset : text_.size());
  return next.has_value();
}

bool CIniLineFileIO::AddLine(const char* format, ...) {
  constexpr std::size_t kLongestFormat = 399;
  if (format == nullptr) return false;
  std::va_list arguments;
  va_start(arguments, format);
  const bool added = Guarded(false, [&] {
    std::string pattern(platform::TextOf(format, kLongestFormat));
    if (pattern.ends_with('\n')) pattern.pop_back();
    const std::string line = platform::FormatArguments(pattern.c_str(), arguments);
    return Change([&](std::string& text) {
      AppendLine(text, line);
      return true;
    });
  });
  va_end(arguments);
  return added;
}

bool CIniLineFileIO::RemoveSection(std::int32_t from, std::int32_t to) {
  if (from < 0 || from > to) return false;
  return Guarded(false, [&] {
    return Change([&](std::string& text) {
      text.erase(std::min<std::size_t>(from, text.size()), to - from);
      return true;
    });
  });
}

bool CIniLineFileIO::Change(const std::function<bool(std::string& text)>& edit) {
  if (!open_ || mode_ == kReadOnly) return false;
  auto file = StoreFile::Lock(path_, mode_);
  if (!file || !edit(file->text()) || !file->Commit()) return false;
  text_ = std::move(file->text());
  return true;
}
