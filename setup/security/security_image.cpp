#include "setup/security/security_image.h"

#include "platform/text.h"

namespace varnix::setup {
namespace {

constexpr std::size_t kDefaultKeySize = 397;
constexpr std::int64_t kRecordSize = sizeof(SecurityUser);
constexpr std::int64_t kEntrySize = sizeof(SecurityIndexEntry);

// This leaves out the tag, so the index overlaps the last record by 12 bytes. Stored files have
// this shape, so it stays.
constexpr std::int64_t IndexOffset(std::int64_t count) {
  return std::int64_t{sizeof(SecurityHeader)} + count * kRecordSize;
}

std::span<char> EntryBytes(std::span<SecurityIndexEntry> entries) {
  return {reinterpret_cast<char*>(entries.data()), entries.size_bytes()};
}

}  // namespace

SecurityImage::SecurityImage(std::string_view installationKeyText)
    : defaultCipher_(installationKeyText, kDefaultKeySize) {}

std::optional<SecurityImage> SecurityImage::Blank() {
  const auto keyText = InstallationKeyText();
  if (!keyText) return std::nullopt;
  return SecurityImage(*keyText);
}

std::optional<SecurityImage> SecurityImage::Parse(std::string bytes) {
  auto image = Blank();
  if (!image) return std::nullopt;
  image->bytes_ = std::move(bytes);
  if (!image->Read(kTagSize, platform::WritableBytesOf(image->header_))) return std::nullopt;

  const std::int64_t count = image->header_.userCount;
  const std::int64_t offset = image->header_.indexOffset;
  if (count < 0 || (count > 0 && offset < IndexOffset(count)) ||
      !image->Holds(offset, count * kEntrySize)) {
    return std::nullopt;
  }
  image->index_.resize(count);
  image->Read(offset, EntryBytes(image->index_));
  return image;
}

std::int32_t SecurityImage::RecordOffset(int position) {
  return static_cast<std::int32_t>(kTagSize + IndexOffset(position));
}

void SecurityImage::SetHeader(std::span<const char> tag, SecurityHeader header) {
  header.userCount = header_.userCount;
  header.indexOffset = header_.indexOffset;
  header_ = header;
  Write(kTagSize, platform::BytesOf(header_));
  std::ranges::copy(tag.first(kTagSize), bytes_.begin());
}

void SecurityImage::SetIndex(std::vector<SecurityIndexEntry> index) {
  index_ = std::move(index);
  header_.userCount = static_cast<std::int32_t>(index_.size());
  header_.indexOffset = static_cast<std::int32_t>(IndexOffset(header_.userCount));
  const std::span<char> entries = EntryBytes(index_);
  Write(header_.indexOffset, {entries.data(), entries.size()});
  Write(kTagSize, platform::BytesOf(header_));
}

bool SecurityImage::Read(std::int64_t offset, std::span<char> piece,
                         std::string_view keyText) const {
  if (!Holds(offset, std::ssize(piece))) return false;
  bytes_.copy(piece.data(), piece.size(), offset);
  Apply(piece, keyText);
  return true;
}

void SecurityImage::Write(std::size_t offset, std::string_view piece, std::string_view keyText) {
  bytes_.resize(std::max(bytes_.size(), offset + piece.size()));
  const auto place = std::span(bytes_).subspan(offset, piece.size());
  std::ranges::copy(piece, place.begin());
  Apply(place, keyText);
}

bool SecurityImage::CopyRecord(std::int64_t from, std::int64_t to) {
  if (std::min(from, to) < RecordOffset(0) || !Holds(std::max(from, to), kRecordSize)) return false;
  bytes_.replace(to, kRecordSize, bytes_.substr(from, kRecordSize));
  return true;
}

bool SecurityImage::Holds(std::int64_t offset, std::int64_t size) const {
  return offset >= 0 && offset + size <= std::ssize(bytes_);
}

void SecurityImage::Apply(std::span<char> piece, std::string_view keyText) const {
  keyText.empty() ? defaultCipher_.Apply(piece) : XorCrypt(keyText, kTextKeySize).Apply(piece);
}

std::string SignInKey(std::string_view userId, std::string_view password) {
  return std::string(userId.substr(0, kLongestCredential))
      .append(password.substr(0, kLongestCredential));
}

int FindUser(std::span<const SecurityIndexEntry> index, std::string_view userId) {
  const auto found = std::ranges::find_if(index, [&](const SecurityIndexEntry& entry) {
    return platform::EqualsNoCase(platform::TextOf(entry.userId, kLongestCredential),
                                  userId.substr(0, kLongestCredential));
  });
  return found != index.end() ? static_cast<int>(found - index.begin()) : -1;
}

SecurityIndexEntry IndexEntryOf(const SecurityUser& user, int position) {
  SecurityIndexEntry entry{};
  platform::SetFieldText(entry.userId, platform::FieldText(user.profile.credentials.userId));
  platform::SetFieldText(entry.name, platform::FieldText(user.profile.name));
  entry.fullAccess = user.profile.accessBits == kFullAccess ? 1 : 0;
  entry.recordOffset = SecurityImage::RecordOffset(position);
  return entry;
}

}  // namespace varnix::setup
