#include "firmnet/portvane/replies.h"

#include "platform/code_page.h"
#include "platform/text.h"

namespace varnix::firmnet {
namespace {

using pugi::xml_node;

bool IsText(xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Comments and CDATA sections cut an element's text into several nodes.
std::string TextOf(xml_node element) {
  std::string text;
  for (xml_node node = element.first_child(); node; node = node.next_sibling()) {
    if (IsText(node)) text += node.value();
  }
  return text;
}

// In place, since the result is never longer.
std::string Utf8ToLatin1(std::string text) {
  std::size_t size = 0;
  for (std::string_view utf8 = text; !utf8.empty();) {
    const char32_t codePoint = platform::TakeCodePoint(utf8);
    text[size++] = codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
  }
  text.resize(size);
  return text;
}

std::string Raw(xml_node record, const char* field) { return TextOf(record.child(field)); }
std::string Latin1(xml_node record, const char* field) { return Utf8ToLatin1(Raw(record, field)); }
std::int32_t Number(xml_node record, const char* field) {
  return platform::LeadingNumber(Raw(record, field));
}
std::int32_t IdOf(xml_node record) {
  return platform::LeadingNumber(record.attribute("id").value());
}

template <class Read>
auto ReadEach(xml_node parent, const char* name, Read read) {
  std::vector<std::invoke_result_t<Read, xml_node>> records;
  const auto elements = parent.children(name);
  records.reserve(std::distance(elements.begin(), elements.end()));
  for (const xml_node element : elements) records.push_back(read(element));
  return records;
}

}  // namespace

// The parser lets text and further elements stand beside the root, and stops at a NUL.
xml_node LoadReply(pugi::xml_document& document, std::string_view text) {
  constexpr unsigned kOptions =
      pugi::parse_default | pugi::parse_fragment | pugi::parse_ws_pcdata_single;
  if (platform::Contains(text, '\0') ||
      !document.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8)) {
    return {};
  }
  const xml_node root = document.first_child();
  return root.type() == pugi::node_element && root == document.last_child() ? root : xml_node();
}

std::string ReadReplyMessage(xml_node root) { return Raw(root, "Message"); }

std::vector<ClientEntity> ReadClientElements(xml_node parent) {
  return ReadEach(parent, "Client", [](xml_node client) {
    const xml_node product = client.child("Products").child("Product");
    return ClientEntity{.id = IdOf(client),
                        .DesktopClientId = Latin1(client, "DesktopClientId"),
                        .Name = Latin1(client, "Name"),
                        .Guid = Latin1(product.child("Guid") ? product : client, "Guid"),
                        .CreateDate = Raw(client, "CreateDate"),
                        .UpdateDate = Raw(client, "UpdateDate")};
  });
}

std::vector<Group> ReadGroupElements(xml_node parent) {
  return ReadEach(parent, "Group", [](xml_node group) {
    const xml_node members = group.child("Members");
    return Group{.id = IdOf(group),
                 .FirmId = Number(group, "FirmId"),
                 .Description = Latin1(group, "Description"),
                 .Name = Latin1(group, "Name"),
                 .BeginDate = Raw(group, "BeginDate"),
                 .UpdateDate = Raw(group, "UpdateDate"),
                 .Members = ReadUserElements(members ? members : group)};
  });
}

std::vector<PortvaneUser> ReadUserElements(xml_node parent) {
  return ReadEach(parent, "User", [](xml_node user) {
    return PortvaneUser{.id = IdOf(user),
                        .FirmId = Number(user, "FirmId"),
                        .FirstName = Latin1(user, "FirstName"),
                        .LastName = Latin1(user, "LastName"),
                        .Email = Latin1(user, "Email"),
                        .Login = Latin1(user, "Login"),
                        .BeginDate = Raw(user, "BeginDate"),
                        .EndDate = Raw(user, "EndDate"),
                        .UpdateDate = Raw(user, "UpdateDate")};
  });
}

std::vector<FileInfo> ReadFileElements(xml_node parent) {
  return ReadEach(parent, "File", [](xml_node file) {
    return FileInfo{.id = IdOf(file), .FileName = Latin1(file, "FileName")};
  });
}

}  // namespace varnix::firmnet
