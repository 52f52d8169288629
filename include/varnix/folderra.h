#pragma once

// The firm's document cabinet, a separate program. When it is not installed, or a call to it fails,
// an export gives its empty result and shows nothing. Client number 0 is the host's current client,
// and an empty directory is the cabinet's current one.

#include <cstdint>
#include <vector>

#include "varnix/platform/api.h"
#include "varnix/platform/cstring.h"

/// Whether the cabinet is installed.
VARNIX_API bool IsFolderraIntegrated();

/// The cabinet's name for a client: "P123" in T1.
VARNIX_API CString GetFolderraClientID(std::int32_t clientNumber);

/// The cabinet's current directory or, with `useSetup`, the one in the firm's setup: if that is not
/// empty, or in any case with `forceSetup`.
VARNIX_API CString GetFolderraDataDirectory(bool useSetup, bool forceSetup);

VARNIX_API std::vector<CString> GetFolderraDatapathList();

/// -1 when `directory` is current already, 0 when the cabinet does not list it, and otherwise the
/// cabinet's answer.
VARNIX_API std::int8_t SetFolderraDataDirectory(const CString& directory);

/// Opens the cabinet on the firm's directory, at the client if it has that one.
VARNIX_API std::int8_t OpenFolderra(std::int32_t clientNumber);

VARNIX_API bool IsFldrClientExist(std::int32_t clientNumber);

/// Each returns the cabinet's answer.
VARNIX_API std::int8_t AddClientToFolderra(std::int32_t clientNumber, const CString& name,
                                           CString directory);
VARNIX_API int SetFolderraClientEmail(std::int32_t clientNumber, const CString& email,
                                      CString directory);
VARNIX_API int SetFolderraClientSIN(std::int32_t clientNumber, const CString& sin,
                                    CString directory);

/// The firm's options for the cabinet. All are false while it is not installed.
VARNIX_API bool IsFolderraEnabled();
VARNIX_API bool IsPortvaneEnabled();
VARNIX_API bool IsFldrFilenamePrintDate();
VARNIX_API bool IsFldrExportSINEnabled();
VARNIX_API bool IsFldrExportEmailEnabled();
VARNIX_API bool IsFldrUpdatePrintStatus();
/// Whether what is printed for the destination `type`, 0 to 15, is filed in the cabinet.
VARNIX_API bool IsFldrPrintDestination(int type);

/// What to do about a client that the cabinet lacks. The host gives the values their meaning.
enum eCreateClientChoice { kAskToCreateClient, kNeverCreateClient, kAlwaysCreateClient };

/// `kNeverCreateClient` while the cabinet is not installed.
VARNIX_API eCreateClientChoice IsFldrCreateClientEnabled();
