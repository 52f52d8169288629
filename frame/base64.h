#pragma once

#include <string>
#include <string_view>

namespace varnix::frame {

/// Filled with '=', without line breaks.
std::string EncodeBase64(std::string_view bytes);

/// The same as mail carries it, with CR LF after every 76 characters.
std::string EncodeBase64Lines(std::string_view bytes);

/// Decodes up to the first character that is not in the alphabet.
std::string DecodeBase64(std::string_view text);

}  // namespace varnix::frame
