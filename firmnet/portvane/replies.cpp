#include "firmnet/portvane/replies.h"

#include "platform/code_page.h"
#include "platform/text.h"

namespace varnix::firmnet {
namespace {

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

std::string Raw(XmlElement record, std::string_view field) {
  return std::string(record.Child(field).Text());
}
std::string Latin1(XmlElement record, std::string_view field) {
  return Utf8ToLatin1(Raw(record, field));
}
std::int32_t Number(XmlElement record, std::string_view field) {
  return platform::LeadingNumber(record.Child(field).Text());
}
std::int32_t IdOf(XmlElement record) { return platform::LeadingNumber(record.Attribute("id")); }

template <class Read>
auto ReadEach(XmlElement parent, std::string_view name, Read read) {
  std::vector<std::invoke_result_t<Read, XmlElement>> records;
  std::size_t count = 0;
  for (XmlElement element = parent.Child(name); element; element = element.Next()) ++count;
  records.reserve(count);
  for (XmlElement element = parent.Child(name); element; element = element.Next()) {
    records.push_back(read(element));
  }
  return records;
}

}  // namespace

std::string ReadReplyMessage(XmlElement root) { return Raw(root, "Message"); }

std::vector<ClientEntity> ReadClientElements(XmlElement parent) {
  return ReadEach(parent, "Client", [](XmlElement client) {
    const XmlElement product = client.Child("Products").Child("Product");
    return ClientEntity{.id = IdOf(client),
                        .DesktopClientId = Latin1(client, "DesktopClientId"),
                        .Name = Latin1(client, "Name"),
                        .Guid = Latin1(product.Child("Guid") ? product : client, "Guid"),
                        .CreateDate = Raw(client, "CreateDate"),
                        .UpdateDate = Raw(client, "UpdateDate")};
  });
}

std::vector<Group> ReadGroupElements(XmlElement parent) {
  return ReadEach(parent, "Group", [](XmlElement group) {
    const XmlElement members = group.Child("Members");
    return Group{.id = IdOf(group),
                 .FirmId = Number(group, "FirmId"),
                 .Description = Latin1(group, "Description"),
                 .Name = Latin1(group, "Name"),
                 .BeginDate = Raw(group, "BeginDate"),
                 .UpdateDate = Raw(group, "UpdateDate"),
                 .Members = ReadUserElements(members ? members : group)};
  });
}

std::vector<PortvaneUser> ReadUserElements(XmlElement parent) {
  return ReadEach(parent, "User", [](XmlElement user) {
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

std::vector<FileInfo> ReadFileElements(XmlElement parent) {
  return ReadEach(parent, "File", [](XmlElement file) {
    return FileInfo{.id = IdOf(file), .FileName = Latin1(file, "FileName")};
  });
}

}  // namespace varnix::firmnet
