#pragma once

// A keyword's value in its two forms: the bytes of its field and the text in a layer. Either way, a
// value outside the keyword's range is brought into it, and that is logged.

#include <optional>
#include <string>

#include "setup/layers/dictionary.h"

namespace varnix::setup {

/// How many bytes a field of this type needs at least.
std::size_t ShortestField(char type);

/// A value as a layer gives it.
struct LayerValue {
  std::string_view text;
  std::string_view section;
  std::string_view path;
};

/// A keyword of an unknown type keeps its field.
void StoreValue(const Keyword& keyword, const LayerValue& value, std::span<char> field);

/// None for a keyword of an unknown type.
std::optional<std::string> FormatValue(const Keyword& keyword, std::span<const char> field);

}  // namespace varnix::setup
