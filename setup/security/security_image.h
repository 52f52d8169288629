#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "setup/security/xor_crypt.h"
#include "varnix/security_file.h"

namespace varnix::setup {

/// Ids and passwords are cut to this many characters, and master passwords to that many.
inline constexpr std::size_t kLongestCredential = sizeof(SecurityCredentials::userId) - 1;
inline constexpr std::size_t kLongestMasterPassword =
    sizeof(SecurityCredentials::masterPassword) - 1;

inline constexpr std::uint16_t kFullAccess = 0xFFFF;

/// The bytes of a security file in memory, with its header and index deciphered.
class SecurityImage {
 public:
  static constexpr std::size_t kTagSize = sizeof(cSecFile::tag);

  /// Both give none without the installation's key. `Parse` also gives none when the header is cut
  /// short, or promises more than the bytes hold.
  static std::optional<SecurityImage> Blank();
  static std::optional<SecurityImage> Parse(std::string bytes);

  static std::int32_t RecordOffset(int position);

  std::string_view bytes() const { return bytes_; }
  std::string_view tag() const { return bytes().substr(0, kTagSize); }
  const SecurityHeader& header() const { return header_; }
  const std::vector<SecurityIndexEntry>& index() const { return index_; }

  /// Keeps the size and place of the index, whatever `header` says of them.
  void SetHeader(std::span<const char> tag, SecurityHeader header);
  /// Puts the index behind as many records as it has entries. Write those first.
  void SetIndex(std::vector<SecurityIndexEntry> index);

  bool Holds(std::int64_t offset, std::int64_t size) const;

  /// Deciphers a piece of the file; false when that lies outside it. The empty key text stands for
  /// the installation's.
  bool Read(std::int64_t offset, std::span<char> piece, std::string_view keyText = {}) const;
  void Write(std::size_t offset, std::string_view piece, std::string_view keyText = {});

  /// Copies a record as it is stored; false unless both offsets are those of whole records.
  bool CopyRecord(std::int64_t from, std::int64_t to);

 private:
  explicit SecurityImage(std::string_view installationKeyText);

  void Apply(std::span<char> piece, std::string_view keyText) const;

  XorCrypt defaultCipher_;
  std::string bytes_;
  SecurityHeader header_{};
  std::vector<SecurityIndexEntry> index_;
};

/// The key text of a record's sign-in part.
std::string SignInKey(std::string_view userId, std::string_view password);

/// The place of a user in `index`, ignoring case, or -1.
int FindUser(std::span<const SecurityIndexEntry> index, std::string_view userId);

/// The entry of a user whose record is at `position`.
SecurityIndexEntry IndexEntryOf(const SecurityUser& user, int position);

}  // namespace varnix::setup
