#pragma once

// Reading the server's XML. Each reader takes the element whose children are the records.

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "varnix/portvane.h"

namespace varnix::firmnet {

/// Loads `text` into `document` and returns its root element, which is null unless the text is well
/// formed. A document type is skipped: no entity of its own is expanded, and nothing is fetched.
pugi::xml_node LoadReply(pugi::xml_document& document, std::string_view text);

/// The server's own words for a refusal, as they came.
std::string ReadReplyMessage(pugi::xml_node root);

std::vector<ClientEntity> ReadClientElements(pugi::xml_node parent);
std::vector<Group> ReadGroupElements(pugi::xml_node parent);
std::vector<PortvaneUser> ReadUserElements(pugi::xml_node parent);
std::vector<FileInfo> ReadFileElements(pugi::xml_node parent);

}  // namespace varnix::firmnet
