#pragma once

// Replies of the simplest shapes. Each reader gives the empty text for a reply of any other.

#include <string>

namespace varnix::portal {

/// A reply that is one JSON string.
std::string ReadBareText(const std::string& json);

/// The "id" in the reply's "data".
std::string ReadDataId(const std::string& json);

}  // namespace varnix::portal
