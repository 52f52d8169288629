#include "platform/system/command_line.h"

#include "platform/text.h"

namespace varnix::platform {
namespace {

constexpr std::string_view kSeparators = " \t";

std::size_t TakeBackslashes(std::string_view& text) {
  const std::size_t count = text.size() - TrimLeft(text, "\\").size();
  text.remove_prefix(count);
  return count;
}

std::string TakeArgument(std::string_view& line) {
  std::string argument;
  for (bool quoted = false; !line.empty() && (quoted || !Contains(kSeparators, line.front()));) {
    const std::size_t backslashes = TakeBackslashes(line);
    if (line.starts_with('"')) {
      argument.append(backslashes / 2, '\\');
      const bool doubled = backslashes % 2 == 0 && quoted && line.starts_with("\"\"");
      line.remove_prefix(doubled ? 2 : 1);
      backslashes % 2 == 1 || doubled ? void(argument += '"') : void(quoted = !quoted);
    } else if (backslashes > 0) {
      argument.append(backslashes, '\\');
    } else {
      argument += line.front();
      line.remove_prefix(1);
    }
  }
  return argument;
}

}  // namespace

std::string QuoteArgument(std::string_view value) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : value) {
    if (c == '"') quoted.append(backslashes + 1, '\\');
    quoted += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  // Those at the end stand before the closing quote.
  return quoted.append(backslashes, '\\') + '"';
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  while (!(line = TrimLeft(line, kSeparators)).empty()) arguments.push_back(TakeArgument(line));
  return arguments;
}

}  // namespace varnix::platform
