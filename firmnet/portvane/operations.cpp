#include <fmt/format.h>

#include "firmnet/portvane/forms.h"
#include "firmnet/portvane/replies.h"
#include "firmnet/portvane/request.h"
#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "platform/host.h"

namespace varnix::firmnet {
namespace {

using platform::HttpsReply;
using platform::Verb;

constexpr int kOk = 200;
constexpr int kCreated = 201;

constexpr frame::Bilingual kNotWellFormed = {"Returned XML not well formed.",
                                             "XML retourné mal formé."_ansi};

// One call of an export: a request, and then a result or one message box.
class Operation {
 public:
  Operation(const char* name, ServerConnection& server) : name_(name), server_(server) {}

  template <class Read, class... Ids>
  auto List(Read read, fmt::format_string<Ids...> target, Ids&&... ids) {
    return frame::Guarded({}, [&] {
      const auto path = fmt::format(target, std::forward<Ids>(ids)...);
      return read(Judge(SendPortalRequest(server_, Verb::kGet, path), kOk));
    });
  }

  template <class Read>
  auto One(Read read, fmt::format_string<std::int32_t&> target, std::int32_t id) {
    auto records = List(read, target, id);
    if (records.size() != 1) records.clear();
    return FirstOf(std::move(records));
  }

  template <class Read, class Draft>
  auto Create(Read read, const char* target, std::string (*form)(const Draft&),
              const Draft& draft) {
    return FirstOf(frame::Guarded({}, [&] {
      return read(Judge(SendPortalRequest(server_, Verb::kPost, target, form(draft)), kCreated));
    }));
  }

  template <class... Ids>
  bool Post(fmt::format_string<Ids...> target, Ids&&... ids) {
    return frame::Guarded(false, [&] {
      const auto path = fmt::format(target, std::forward<Ids>(ids)...);
      return HasStatus(SendPortalRequest(server_, Verb::kPost, path), kCreated);
    });
  }

  bool Upload(int success, const std::string& localPath, const std::string& fileName,
              fmt::format_string<std::int32_t&> target, std::int32_t id) {
    cargo_ = " a file";
    return frame::Guarded(false, [&] {
      return HasStatus(SendPortalFile(server_, fmt::format(target, id), localPath, fileName),
                       success);
    });
  }

 private:
  template <class Record>
  static Record FirstOf(std::vector<Record> records) {
    return records.empty() ? Record() : std::move(records.front());
  }

  // The server has acted if its status says so, even when what followed is unreadable.
  bool HasStatus(const HttpsReply& reply, int success) {
    Judge(reply, success);
    return reply.status == success;
  }

  // The root of a good reply. Of any other it tells the user, and gives the null element, in which
  // the readers find nothing.
  XmlElement Judge(const HttpsReply& reply, int success) {
    if (!reply.error.empty()) return Complain(reply.error);
    const XmlElement root = document_.Load(reply.body);
    if (!root) return Complain(frame::Localize(kNotWellFormed) + "\n\n" + reply.body);
    if (reply.status == success) return root;
    const std::string message = ReadReplyMessage(root);
    return Complain(message.empty() ? reply.body : message);
  }

  XmlElement Complain(std::string_view error) const {
    platform::ShowMessageBox(
        {fmt::format("Error in {} trying to send{} to VX Portvane.\n\n{}", name_, cargo_, error),
         platform::Icon::kError});
    return {};
  }

  const char* name_;
  const char* cargo_ = "";
  ServerConnection& server_;
  XmlDocument document_;
};

}  // namespace
}  // namespace varnix::firmnet

using namespace varnix::firmnet;

ClientEntity AddClientEntity(ServerConnection& server, const NewClientEntity& client) {
  return Operation(__func__, server).Create(ReadClientElements, "clients", BuildClientForm, client);
}

Group AddGroup(ServerConnection& server, const NewGroup& group) {
  return Operation(__func__, server).Create(ReadGroupElements, "groups", BuildGroupForm, group);
}

PortvaneUser AddPortvaneUser(ServerConnection& server, const NewPortvaneUser& user) {
  return Operation(__func__, server)
      .Create(ReadUserElements, "users/portvane", BuildUserForm, user);
}

bool AddUserToGroup(ServerConnection& server, std::int32_t groupId, std::int32_t userId) {
  return Operation(__func__, server).Post("groups/{}/members/{}", groupId, userId);
}

bool AddFileToGroup(ServerConnection& server, std::int32_t groupId, const std::string& localPath,
                    const std::string& fileName) {
  return Operation(__func__, server)
      .Upload(kCreated, localPath, fileName, "files/groups/{}", groupId);
}

bool UpdateFile(ServerConnection& server, std::int32_t fileId, const std::string& localPath,
                const std::string& fileName) {
  return Operation(__func__, server).Upload(kOk, localPath, fileName, "files/{}", fileId);
}

std::vector<ClientEntity> GetAllClients(ServerConnection& server) {
  return Operation(__func__, server).List(ReadClientElements, "clients");
}

std::vector<Group> GetAllGroups(ServerConnection& server) {
  return Operation(__func__, server).List(ReadGroupElements, "groups");
}

std::vector<PortvaneUser> GetAllStaffs(ServerConnection& server) {
  return Operation(__func__, server).List(ReadUserElements, "users/crewvane/active");
}

std::vector<PortvaneUser> GetAllUsers(ServerConnection& server) {
  return Operation(__func__, server).List(ReadUserElements, "users/portvane/active");
}

std::vector<Group> GetGroupsForClient(ServerConnection& server, std::int32_t clientId) {
  return Operation(__func__, server).List(ReadGroupElements, "groups/clients/{}", clientId);
}

std::vector<FileInfo> GetFilesForGroup(ServerConnection& server, std::int32_t groupId) {
  return Operation(__func__, server).List(ReadFileElements, "files/groups/{}", groupId);
}

ClientEntity GetClient(ServerConnection& server, std::int32_t clientId) {
  return Operation(__func__, server).One(ReadClientElements, "clients/{}", clientId);
}

Group GetGroup(ServerConnection& server, std::int32_t groupId) {
  return Operation(__func__, server).One(ReadGroupElements, "groups/{}", groupId);
}

PortvaneUser GetStaff(ServerConnection& server, std::int32_t userId) {
  return Operation(__func__, server).One(ReadUserElements, "users/crewvane/{}", userId);
}

PortvaneUser GetUser(ServerConnection& server, std::int32_t userId) {
  return Operation(__func__, server).One(ReadUserElements, "users/portvane/{}", userId);
}
