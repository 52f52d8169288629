#pragma once

// Documents, templates and questionnaires. Each reader goes as far as the reply has the expected
// form.

#include "portal/client/body.h"
#include "varnix/portal_filehall.h"

namespace varnix::portal {

std::vector<DocumentInfo> ReadDocuments(const std::string& json);
std::vector<std::int16_t> ReadDocumentYears(const std::string& json);
std::vector<std::string> ReadTemplateNames(const std::string& json);
QuestionnaireStatus ReadQuestionnaire(const std::string& json);

Body DefaultTaxYearBody(std::string_view clientId, std::int16_t taxYear);
Body QuestionnaireBody(std::string_view kind);
Body AnswersBody(const std::map<std::string, std::string>& answers);

}  // namespace varnix::portal
