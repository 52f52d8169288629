#include <span>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "platform/files/path.h"
#include "platform/text.h"
#include "varnix/database_files.h"

namespace varnix::frame {
namespace {

constexpr int kNoYear = -1;

struct Identity {
  std::optional<int> kind;
  int year = kNoYear;
};

struct Form {
  std::string_view text;
  int kind;
};

// The first form that a name contains decides.
constexpr Form kT1Forms[] = {{"VX&DB_", 3},  {"VX&WD_", 22}, {"VX&EF_", 20}, {"VX&EM_", 21},
                             {"VX&PD_", 30}, {"VX&EI_", 41}, {"VX&EA_", 44}};
constexpr Form kT2Forms[] = {{"VX2&DB", 3},    {"VX2&WD", 22},  {"VX2&EF", 20}, {"VX2&EM", 21},
                             {"VX2&EI_", 141}, {"VX2&EA_", 44}, {"VX2&PD", 30}};
constexpr Form kT3Forms[] = {{"VX3&DB", 3}, {"VX3&WD", 22}, {"VX3&PD", 30}};
constexpr Form kYearlessNames[] = {{"VX&DB", 101}, {"VX2&DB", 101}, {"VX3&DB", 101},
                                   {"VX&WD", 23},  {"VX2&WD", 23},  {"VX3&WD", 23}};

int YearAt(std::string_view name, std::size_t position) {
  const int number = platform::LeadingNumber(name.substr(std::min(position, name.size())));
  if (number < 0 || number > 99) return number;
  return number + (number >= 80 ? 1900 : 2000);
}

std::optional<Identity> IdentifyReturn(std::string_view name) {
  const std::string_view extension = platform::SplitPath(name).extension;
  if (extension.size() < 4 || !platform::Contains(kModuleLetters, extension[1]) ||
      !platform::IsDigit(extension[2]) || !platform::IsDigit(extension[3])) {
    return std::nullopt;
  }
  return Identity{.year = YearAt(extension.substr(0, 4), 2)};
}

std::optional<Identity> IdentifyModuleFile(std::string_view name) {
  if (name.size() < 3 || !name.starts_with("VX") || name[2] < '1' || name[2] > '5') return {};
  const std::string_view rest = name.substr(name.starts_with("VX5013") ? 6 : 3);
  if (rest == "DB") return Identity{1};
  if (rest.starts_with("EI")) {
    return Identity{rest.size() == 4 ? std::optional(41) : std::nullopt, YearAt(rest, 2)};
  }
  if (rest.starts_with("LET")) {
    return Identity{.year = YearAt(platform::SplitPath(name).extension, 1)};
  }
  return std::nullopt;
}

std::optional<Identity> IdentifyDatabase(std::string_view name) {
  for (const Form& form : kYearlessNames) {
    if (name == form.text) return Identity{form.kind};
  }

  const bool t3 = platform::Contains(name, "VX3");
  const bool t2 = platform::Contains(name, "VX2");
  const std::size_t underscore = name.find('_');
  const std::size_t yearPosition = t3 || underscore == std::string_view::npos ? 6 : underscore + 1;
  using Forms = std::span<const Form>;
  for (const Form& form : t3 ? Forms(kT3Forms) : t2 ? Forms(kT2Forms) : Forms(kT1Forms)) {
    if (platform::Contains(name, form.text)) return Identity{form.kind, YearAt(name, yearPosition)};
  }
  return std::nullopt;
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

bool IdentifyDbFile(const char* name, int* kind, int* year) {
  if (kind == nullptr || year == nullptr) return false;
  *year = kNoYear;
  return Guarded(false, [&] {
    const std::string upper = platform::ToUpper(platform::TextOf(name));
    for (const auto identify : {IdentifyReturn, IdentifyModuleFile, IdentifyDatabase}) {
      if (const auto identity = identify(upper)) {
        if (identity->kind) *kind = *identity->kind;
        *year = identity->year;
        return true;
      }
    }
    return false;
  });
}
