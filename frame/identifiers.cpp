#include "varnix/identifiers.h"

#include <limits>

#include "frame/host_buffer.h"
#include "platform/random.h"

namespace varnix::frame {
namespace {

// No A, I, O or U, so that an id does not spell a word.
constexpr std::string_view kBase32Digits = "0123456789BCDEFGHJKLMNPQRSTVWXYZ";
constexpr std::string_view kSpecialUserIds[] = {"ADM", "FADM", "FTS", "TECH", "CIS"};

struct Plan {
  char letter;
  int flag;
  int number;
};
constexpr Plan kNoPlan = {' ', 0, 0};
constexpr Plan kPlans[] = {{'A', 1, 1},       {'B', 2, 2},      {'C', 4, 3},      {'D', 8, 4},
                           {'E', 16, 5},      {'F', 32, 6},     {' ', 4096, 101}, {' ', 8192, 102},
                           {' ', 16384, 103}, {' ', 32768, 104}};

template <class Field>
Plan FindPlan(Field Plan::* field, Field value) {
  const Plan* plan = std::ranges::find(kPlans, value, field);
  return plan != std::end(kPlans) ? *plan : kNoPlan;
}

// Neither conversion allocates: their texts fit inside a std::string.
std::optional<std::string> ToBase32(const char* decimal) {
  if (decimal == nullptr) return std::nullopt;
  auto value = platform::ParseNumber<std::uint32_t>(*decimal != '\0' ? decimal : "0");
  if (!value) return std::nullopt;
  std::string digits;
  do {
    digits.insert(digits.begin(), kBase32Digits[*value % 32]);
  } while ((*value /= 32) != 0);
  return digits;
}

std::optional<std::string> ToDecimal(const char* base32) {
  if (base32 == nullptr) return std::nullopt;
  std::uint64_t value = 0;
  for (; *base32 != '\0' && *base32 != ' '; ++base32) {
    const std::size_t digit = kBase32Digits.find(*base32);
    if (digit == std::string_view::npos) return std::nullopt;
    value = value * 32 + digit;
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return std::to_string(value);
}

bool IsSpecialUserId(std::string_view id) {
  return id.empty() || id[0] == ' ' || id[0] == '*' ||
         std::ranges::any_of(kSpecialUserIds,
                             [&](auto special) { return platform::EqualsNoCase(id, special); });
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

char* NewGuid() {
  static char guid[39];
  return *FillBuffer(guid, platform::RandomGuid) != '\0' ? guid : nullptr;
}

bool Base10ToBase32(const char* decimal, char* output, unsigned length) {
  const std::span<char> buffer = HostBuffer(output, length);
  const auto digits = ToBase32(decimal);
  const bool converted = digits && digits->size() < buffer.size();
  if (converted || output != decimal) platform::SetFieldText(buffer, converted ? *digits : "");
  return converted;
}

bool Base32ToBase10(const char* base32, char* output, unsigned length) {
  const auto decimal = ToDecimal(base32);
  return StoreWhole(HostBuffer(output, length), decimal.value_or("")) && decimal.has_value();
}

bool UserId_4char_to_6digit(const char* userId, char* output, unsigned length) {
  if (userId == nullptr) return false;
  if (IsSpecialUserId(userId)) return StoreWhole(HostBuffer(output, length), userId);
  return Base32ToBase10(userId, output, length);
}

bool UserId_6digit_to_4char(const char* decimal, char* output, unsigned length) {
  if (Base10ToBase32(decimal, output, length)) return true;
  const std::string_view id = platform::TextOf(decimal, 5);
  if (length > 4) platform::SetFieldText(HostBuffer(output, length), id.size() <= 4 ? id : "");
  return false;
}

int PlanChar2Int(char letter) {
  return letter == kNoPlan.letter ? 0 : FindPlan(&Plan::letter, letter).flag;
}

char PlanInt2Char(int flag) { return FindPlan(&Plan::flag, flag).letter; }

int PlanFlags2Int(int flag) { return FindPlan(&Plan::flag, flag).number; }

int PlanInt2Flags(int number) { return FindPlan(&Plan::number, number).flag; }

bool IsQuebecForm(const char* formCode) {
  return formCode != nullptr && platform::Contains("AKQUXY", *formCode);
}
