#pragma once

// Starting other programs. A start that fails is shown in a message box, in the system's words.
//
// `waitMode`: 0 returns at once, 1 waits for the program's end, 2 until it is ready for input.

#include <cstdint>

#include "varnix/platform/api.h"
#include "varnix/platform/cstring.h"
#include "varnix/platform/process_information.h"

/// Runs a command line, which no shell sees, in `workingFolder` or the host's. `*result` becomes
/// the system's error after a failure, the exit code in mode 1, and otherwise 0. Only in mode 0
/// does the record hold handles, which the caller closes; after a failure it is empty.
VARNIX_API PROCESS_INFORMATION ConsoleSpawn(const char* commandLine, int waitMode, bool hidden,
                                            std::uint32_t* result, const char* workingFolder);

/// False when the program did not start, and without a message for an unknown wait mode.
VARNIX_API bool OpenFileInAssociatedApp(const char* path, int waitMode, int showCommand);
VARNIX_API bool OpenFileInNotepad(const char* path, int waitMode, int showCommand);

/// Tries the user's browser, then iexplore.exe, and then shows the host's string 374.
VARNIX_API void OpenWebBrowser(CString address);

/// Starts the control panel, if there is one, with these arguments. Returns 0.
VARNIX_API int RunControlPanelApp(const char* arguments);

/// Whether the folder that "windir" names has the program. With `run`, it is started too.
VARNIX_API bool RunWindowsSysParam(const char* program, const char* parameters, bool run);
VARNIX_API bool RunWindowsSystemApp(const char* program, bool run);

/// Asks whether the user really wants to cancel. True for Yes.
VARNIX_API bool CancelDoubleCheck();
