#pragma once

// Starting the library, and the basic state that everything else reads. The state has no lock:
// change it on the host's thread, and only while the event log is stopped.

#include <cstdint>

#include "varnix/host_data.h"
#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

/// Sent to the host's main window when the setup record has changed.
inline constexpr unsigned WM_HOST_SETUPCHANGED = 0x800C;
/// Asks the host's main window to sign the user in: to the portal (lParam 0) or to Portvane (1).
inline constexpr unsigned WM_HOST_SIGNIN = 0x80BA;

extern VARNIX_API HANDLE g_hSetupFile;  ///< The host's; the library never closes it.
extern VARNIX_API std::uint16_t g_nSecurityBits;
extern VARNIX_API char g_szUserId[5];
extern VARNIX_API char g_cLanguage;        ///< 'E' for English, otherwise French.
extern VARNIX_API std::int32_t g_nTxMode;  ///< The tax module: 1 T1, 2 T2, 3 T3, 4 T5013.
extern VARNIX_API bool g_bSetupFlagD;
extern VARNIX_API std::int32_t g_nCurrentYear;
extern VARNIX_API std::int32_t g_nLatestYear;
extern VARNIX_API char g_szDataPath[260];  ///< The data root, ending with a backslash.
extern VARNIX_API HostData* g_pHostData;

extern "C" {

/// Starts the library from the host's open setup file. A null `hostData` keeps the previous record.
/// When the file cannot be read, shows a message box and returns 0.
VARNIX_API int VARNIX_CALL InitUtilityDLL(HANDLE setupFile, HostData* hostData);

/// Starts the library without a setup file. Texts are cut to fit, and null counts as empty.
VARNIX_API void VARNIX_CALL ManualInitUtilityDLL(const char* userId, char language, int txMode,
                                                 bool flagD, int currentYear, int latestYear,
                                                 const char* dataPath, HostData* hostData);
}

/// Reads the basic state from the setup file again, up to the first field that fails.
VARNIX_API void UtilReadBasicSetup();

/// Sends `WM_HOST_SETUPCHANGED` to the host's main window and waits until it is handled.
VARNIX_API void SetupChanged();

VARNIX_API void GetCurrentLatestYear(int* currentYear, int* latestYear);

/// Whether the user holds any of the rights in `mask`.
VARNIX_API bool bHasSecurityAccess(std::int16_t mask);

/// Tells the user of a missing right, in the words of the host's string `stringId`.
VARNIX_API void NoSecurityAccess(int stringId);
