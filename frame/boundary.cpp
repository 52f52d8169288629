#include "frame/boundary.h"

#include <array>
#include <exception>

#include "frame/error_log.h"

namespace varnix::frame {
namespace {

const char* DescribeCurrentException() noexcept {
  try {
    throw;
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void LogCurrentException(const std::source_location& where) noexcept {
  // The exception may well be about memory, so none is allocated here.
  std::array<char, 400> message{};
  fmt::format_to_n(message.data(), message.size() - 1, "Exception [{}] in {}",
                   DescribeCurrentException(), where.function_name());
  LogError(message.data());
}

}  // namespace varnix::frame
