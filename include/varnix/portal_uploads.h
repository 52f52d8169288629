#pragma once

// Sending files to the portal. portal_session.h says what all portal exports have in common.

#include <cstdint>
#include <string>
#include <vector>

#include "varnix/platform/api.h"

/// Any value but `kEnglish` counts as French.
enum class Language : std::int32_t { kEnglish, kFrench };

/// Uploads an archive of returns for the running module and year. `fileName` is sent as it is;
/// `templateName` is Windows-1252 and may be empty.
VARNIX_API bool UploadVarnixFamilyToOrbel(std::string path, std::string fileName,
                                          std::string templateName);

/// Uploads lines of the event log (Windows-1252). It may be called on any thread.
VARNIX_API bool UploadVarnixEvents(const std::vector<std::string>& lines);

/// Files a PDF under a client's tax year. It then makes that year the client's default and shares
/// the client's projects with its contact and signing officer; neither changes the result.
VARNIX_API bool UploadOrbelDocument(std::string clientId, std::string path, std::wstring fileName,
                                    std::int16_t taxYear, Language language);

/// Downloads a signed document into `folder`, or the temporary folder when that is empty, then
/// files and shares it likewise. The download stays. `fileName` may not lead out of the folder.
VARNIX_API bool UploadOrbelEsignatureDocument(const std::string& clientId,
                                              const std::string& documentGuid,
                                              const std::wstring& folder,
                                              const std::wstring& fileName, std::int16_t taxYear,
                                              Language language);
