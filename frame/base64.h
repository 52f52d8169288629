#pragma once

#include <string>
#include <string_view>

namespace varnix::frame {

/// Filled with '=', without line breaks.
std::string EncodeBase64(std::string_view bytes);

/// Decodes up to the first character that is not in the alphabet.
std::string DecodeBase64(std::string_view text);

}  // namespace varnix::frame
