#pragma once

// Filehall: a portal client's tax documents and questionnaires. portal_session.h says what all
// portal exports have in common.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "varnix/platform/api.h"
#include "varnix/portal_contact.h"

/// The dates and the status are in the portal's own words.
struct DocumentInfo {
  std::string createdDate;
  std::string modifiedDate;
  std::string id;
  std::wstring name;
  std::string status;
  std::int32_t originalItemSize = 0;
};

struct QuestionnaireStatus {
  bool complete = false;
  std::string completedOn;  ///< "2024-03-05", or empty.
  std::string kind;
};

/// A client's documents of one year, and the years that have any, in the portal's order.
VARNIX_API std::vector<DocumentInfo> GetOrbelDocumentList(std::string clientId,
                                                          std::int16_t taxYear, bool& failed);
VARNIX_API std::vector<std::int16_t> GetOrbelDocumentYears(std::string clientId, bool& failed);

/// Downloads a document. The file at `path` is replaced only once all of it has arrived.
VARNIX_API bool GetOrbelDocument(std::string documentId, std::string path);

/// Empty for a client who has no contact for tax matters, which is no failure.
VARNIX_API std::string GetTaxMattersContactId(std::string clientId, bool& failed);

/// The names of the first thousand project templates of the running tax module.
VARNIX_API std::vector<std::string> GetOrbelProjectTemplates(bool& failed);

/// Opens a year's questionnaire to a client, and then tries to make that year the client's default.
VARNIX_API bool EnableQuestionnaire(std::string clientId, std::int16_t taxYear);
VARNIX_API bool DisableQuestionnaire(std::string clientId, std::int16_t taxYear);

/// Empty for a year without a questionnaire, which is no failure.
VARNIX_API QuestionnaireStatus GetQuestionnaireStatus(std::string clientId, std::int16_t taxYear,
                                                      bool& failed);

/// Answers questions by their keys, and then tries to make that year the client's default. The
/// answers are Windows-1252; "true" and "false" are sent as truth values.
VARNIX_API bool AddQuestionnaireAnswers(std::string clientId, std::int16_t taxYear,
                                        const std::map<std::string, std::string>& answers);

/// Gives a client Guestdeck access and a share in its own projects, if its e-mail address is found
/// to be unique. **True means failure**; an address that is taken is none. Without a session
/// `emailUnique` is left alone.
VARNIX_API bool EnableFilehall(const ContactInfo& client, bool& emailUnique);
