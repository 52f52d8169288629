/*
 * Writes the log lines for keyword values below their minimum or above their maximum, with *** in
 * place of a secret one.
 */
#include "setup/layers/ranges.h"

#include <fmt/format.h>

#include "setup/layers/call_state.h"
#include "setup/layers/layer_text.h"

namespace varnix::setup {

// `limit` runs straight into the word "keyword", so a caller that gives one must end it with a
// space, as in "[5] ".
void LogBelow(std::string_view context, std::string_view limit, std::string_view mark,
              const Keyword& keyword, std::string_view shown, std::string_view source) {
  LogIniBridge(
      context,
      fmt::format(
          R"(A below minimum {}keyword value {} "{}" for keyword "{}" was read from {} file)",
          limit, mark, IsSecret(keyword.name) ? "***" : shown, keyword.name, source));
}

void LogAbove(std::string_view context, std::string_view limit, const Keyword& keyword,
              std::string_view shown, std::string_view source) {
  LogIniBridge(
      context,
      fmt::format(R"(An above maximum {}keyword value "{}" for keyword "{}" was read from {} file)",
                  limit, IsSecret(keyword.name) ? "***" : shown, keyword.name, source));
}

}  // namespace varnix::setup
