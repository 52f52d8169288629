#pragma once

// The firm's client-portal server. Each operation is one HTTPS request, made with a token that the
// host's main window supplies. When it fails, it shows one message box and returns an empty record,
// an empty list or false. Names and addresses are Latin-1; dates are as the server wrote them.

#include <cstdint>
#include <string>
#include <vector>

#include "varnix/platform/api.h"

/// Asks the host's main window for its bearer token: for a request (lParam 0), or to read who is
/// signed in (1). The answer is 0, or a text from `malloc` that the library frees.
inline constexpr unsigned WM_PORTVANE_TOKEN = 0x80BB;

struct ServerConnection {
  std::string Server;  ///< A bare host name.
  std::string FirmId;
  bool NoToken = false;  ///< Set when the host had no token, even after a sign-in. Never cleared.
};

struct ClientEntity {
  std::int32_t id = 0;
  std::string DesktopClientId, Name, Guid, CreateDate, UpdateDate;
};

struct NewClientEntity {
  std::string DesktopClientId, Name, Guid;
};

/// A client's user, or one of the firm's staff.
struct PortvaneUser {
  std::int32_t id = 0;
  std::int32_t FirmId = 0;
  std::string FirstName, LastName, Email, Login, BeginDate, EndDate, UpdateDate;
};

struct NewPortvaneUser {
  std::string FirstName, LastName, Email, Login, Password;
  char LanguageLetter = '\0';     ///< 'E' or 'F'; anything else leaves it to the server.
  bool SendRegistration = false;  ///< Lets the user choose `Login` and `Password`.
};

/// Holds files, and the users who may see them.
struct Group {
  std::int32_t id = 0;
  std::int32_t FirmId = 0;
  std::string Description, Name, BeginDate, UpdateDate;
  std::vector<PortvaneUser> Members;
};

struct NewGroup {
  std::int32_t ClientId = 0;  ///< 0 or below for a group without a client.
  int Year = 0;
  std::string Description, Name;
};

struct FileInfo {
  std::int32_t id = 0;
  std::string FileName;
};

/// Each creates a record and returns it as the server stored it.
VARNIX_API ClientEntity AddClientEntity(ServerConnection& server, const NewClientEntity& client);
VARNIX_API Group AddGroup(ServerConnection& server, const NewGroup& group);
VARNIX_API PortvaneUser AddPortvaneUser(ServerConnection& server, const NewPortvaneUser& user);

/// These three go by the reply's status alone. An empty `fileName` stands for the one in
/// `localPath`.
VARNIX_API bool AddUserToGroup(ServerConnection& server, std::int32_t groupId, std::int32_t userId);
VARNIX_API bool AddFileToGroup(ServerConnection& server, std::int32_t groupId,
                               const std::string& localPath, const std::string& fileName);
VARNIX_API bool UpdateFile(ServerConnection& server, std::int32_t fileId,
                           const std::string& localPath, const std::string& fileName);

/// Lists, in the server's order.
VARNIX_API std::vector<ClientEntity> GetAllClients(ServerConnection& server);
VARNIX_API std::vector<Group> GetAllGroups(ServerConnection& server);
VARNIX_API std::vector<PortvaneUser> GetAllStaffs(ServerConnection& server);
VARNIX_API std::vector<PortvaneUser> GetAllUsers(ServerConnection& server);
VARNIX_API std::vector<Group> GetGroupsForClient(ServerConnection& server, std::int32_t clientId);
VARNIX_API std::vector<FileInfo> GetFilesForGroup(ServerConnection& server, std::int32_t groupId);

/// One record. A reply that holds none or several gives the empty record, without a message.
VARNIX_API ClientEntity GetClient(ServerConnection& server, std::int32_t clientId);
VARNIX_API Group GetGroup(ServerConnection& server, std::int32_t groupId);
VARNIX_API PortvaneUser GetStaff(ServerConnection& server, std::int32_t userId);
VARNIX_API PortvaneUser GetUser(ServerConnection& server, std::int32_t userId);

/// The id of the staff user whose address the host's token names, or 0.
VARNIX_API int GetConnectedStaffUserId(ServerConnection& server);

/// Whether the program year has the client portal, and the firm's setup leaves it on.
VARNIX_API bool IsClientPortalEnabled();

/// Writes a random identifier of 36 upper-case characters and a NUL.
VARNIX_API void GenerateGuid(char* buffer);

/// The installation's settings for the environment in use; empty when they are missing.
VARNIX_API std::string GetHostwellServerName();
VARNIX_API std::string GetServerPasswordKVSM();
