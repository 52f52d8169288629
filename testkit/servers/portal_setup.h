#pragma once

#include "testkit/installation.h"
#include "testkit/servers/loopback_server.h"

namespace varnix::testkit {

inline constexpr int kFirmNumberField = 5110;
inline constexpr const char* kLongToken = "long-token-0123456789";
inline constexpr const char* kSessionCheck = "GET /api/security/v1/sessions";
inline constexpr std::string_view kPortalPrefix = "/api/lomet/services";

/// Makes `server` the installation's portal, and gives the firm an id.
inline void UsePortal(Installation& installation, const LoopbackServer& server) {
  installation.SetTextSetting("OrbelProductionUrl", server.url());
  installation.PokeSetup(kFirmNumberField, Le32(12345));
}

/// The form that uploads one file to the portal, written out from its format.
inline std::string UploadForm(const std::string& fileName, const std::string& contentType,
                              const std::string& contents) {
  return "--AaBbCcDdEeFfBoundaryAaBbCcDdEeFf\r\n"
         "Content-Disposition: form-data; name=\"file[]\"; filename=\"" +
         fileName + "\"\r\nContent-Type: " + contentType + "\r\n\r\n" + contents +
         "\r\n--AaBbCcDdEeFfBoundaryAaBbCcDdEeFf--\r\n";
}

/// What a contact says of itself in every reply, as the members of a JSON object.
inline std::string ContactMembers(const std::string& id, const std::string& email = "",
                                  bool hasGuestdeck = false, const std::string& givenName = "Ann") {
  return R"("id":")" + id + R"(","fullName":"Ann Roy","givenName":")" + givenName +
         R"(","familyName":"Roy","preferredLocale":"fr-CA","dateOfBirth":"1980-02-03",)"
         R"("entityType":{"id":"CAINDIVIDUAL"},"addresses":[],"phoneNumbers":[],)"
         R"("isGuestdeckEnabled":)" +
         (hasGuestdeck ? "true" : "false") + R"(,"emailAddresses":[{"emailAddress":")" + email +
         R"(","isPrimary":true,"emailType":{"id":"HOME"}}])";
}

/// A client as the portal sends it, alone or in a page. Its contact's id is "k" and then its own.
inline std::string ClientJson(const std::string& id, const std::string& code = "C1",
                              const std::string& contactMembers = "") {
  return R"({"id":")" + id + R"(","code":")" + code +
         R"(","name":"Roy, Ann","primaryContact":{"id":"k)" + id +
         R"("},"primaryContactExpanded":{)" +
         (contactMembers.empty() ? ContactMembers("k" + id) : contactMembers) + "}}";
}

}  // namespace varnix::testkit
