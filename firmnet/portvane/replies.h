#pragma once

// Reading the server's XML. Each reader takes the element whose children are the records, and
// finds none under none.

#include <string>
#include <vector>

#include "firmnet/portvane/xml.h"
#include "varnix/portvane.h"

namespace varnix::firmnet {

/// The server's own words for a refusal, as they came.
std::string ReadReplyMessage(XmlElement root);

std::vector<ClientEntity> ReadClientElements(XmlElement parent);
std::vector<Group> ReadGroupElements(XmlElement parent);
std::vector<PortvaneUser> ReadUserElements(XmlElement parent);
std::vector<FileInfo> ReadFileElements(XmlElement parent);

}  // namespace varnix::firmnet
