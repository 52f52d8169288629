#pragma once

// The lists of choices for the keywords of a return: each set is a list, each item a choice. A
// number that names nothing gives null, 0 or false; nothing is shown or logged.

#include <cstdint>
#include <memory>

#include "varnix/platform/api.h"

namespace varnix::services {
struct EnumerationFile;
}

struct EnumSelectStruct {
  std::uint16_t firstItem;
  std::uint16_t itemCount;  ///< Modulo 10000.
  std::uint16_t furtherValue;
  std::uint16_t otherTextHandle;  ///< Of the item that takes free text; 0 for none.
};

#pragma pack(push, 2)
struct EnumItemStruct {
  std::uint32_t handle;  ///< The value that the keyword takes.
  std::uint8_t yearMask;
  std::uint8_t accelColumn;
  std::uint16_t textIndex;
  std::uint8_t textLength;
  std::uint8_t flags;
  std::uint16_t jurisdictionIndex;
  std::uint16_t subsets;
  std::uint16_t reserved14;
  std::uint32_t reserved16;
  std::uint16_t reserved20;
};
#pragma pack(pop)

static_assert(sizeof(EnumSelectStruct) == 8 && sizeof(EnumItemStruct) == 22);

/// An enumeration file, open from `Init` to `Clear`. A copy is independent of its source.
class VARNIX_API EnumMgr {
 public:
  /// Loads a file, unless one is loaded already. `*error` becomes 0, or 1 when the file does not
  /// open, 2 when it is cut short and 3 without memory.
  bool Init(const char* fileName, int* error);
  void Clear();

  /// Sets and items count from 1. The records are good until `Clear`.
  const EnumSelectStruct* GetSetInfo(unsigned set) const;
  const EnumItemStruct* GetItemInfo(unsigned pos) const;
  /// The position of the set's first item with this handle.
  unsigned GetGlobalItemPos(unsigned set, unsigned handle) const;

  /// Zeroes `len` bytes, then reads as many as there are at `textIndex`. False when that is none.
  bool GetText(char* buf, unsigned len, unsigned textIndex) const;
  /// The same for an item, as far as its text goes. On success `*len` becomes that count.
  bool GetText(char* buf, unsigned* len, unsigned set, unsigned handle) const;

  /// `year` may have two digits. Bit 0 of a jurisdiction filter takes no part.
  bool IsForYear(char yearMask, unsigned year) const;
  bool IsForJurisdiction(unsigned short jurIndex, unsigned short filter) const;

  bool IsValidSet(unsigned set) const;
  bool IsValidTextIdx(unsigned index) const;

 private:
  std::shared_ptr<const varnix::services::EnumerationFile> file_;
};

/// One item. It must not outlive its manager; without one it passes every filter and has no text.
class VARNIX_API EnumItem {
 public:
  /// After a failure the item is clear.
  bool Init(EnumMgr* manager, unsigned pos);
  bool Init(EnumMgr* manager, unsigned set, unsigned handle);
  void Clear();

  unsigned GetHandle() const;
  unsigned GetAccelCol() const;
  unsigned GetFlags() const;
  bool IsOtherText() const;
  bool IsRestrictOnePerKwPerGrp() const;

  bool IsForYear(unsigned year) const;
  bool IsForJurisdiction(unsigned short filter) const;
  /// The letters A to P, in either case, name subsets. Any other character matches every item.
  bool IsForSubSet(char letter) const;

  /// Zeroes `len` bytes, then reads as much of the text as fits.
  bool GetText(char* buf, unsigned len) const;

 private:
  const EnumMgr* manager_ = nullptr;
  EnumItemStruct record_{};
};

/// Walks the items of one set. It must not outlive its manager.
class VARNIX_API EnumSet {
 public:
  /// Leaves the filters as they are. After a failure the set has no items.
  bool Init(EnumMgr* manager, unsigned set);

  /// 0 turns a filter off.
  void SetYearFilter(int year);
  void SetJurFilter(int jurisdictions);
  void SetSubSetFilter(char letter);
  void ClearFilter();

  /// Loads the first or the next item that passes the filters. `*pos` keeps the walk's place.
  bool GetFirstItem(EnumItem* item, unsigned* pos) const;
  bool GetNextItem(EnumItem* item, unsigned* pos) const;

  /// Loads the item with this handle, whatever the filters say.
  bool GetItem(EnumItem* item, unsigned handle) const;

 private:
  bool Passes(const EnumItem& item) const;

  EnumMgr* manager_ = nullptr;
  unsigned number_ = 0;
  EnumSelectStruct record_{};
  int year_ = 0;
  int jurisdictions_ = 0;
  char subset_ = 0;
};
