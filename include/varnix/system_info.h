#pragma once

// What the host runs on. Where that is not Windows, there is no version to be read.

#include "varnix/platform/api.h"

enum Win32Type {
  kWin32s,
  kWindowsOtherNT,
  kWindows95,
  kWindows98,
  kWindowsME,
  kWindowsNT4,
  kWindows2000,
  kWindowsXP,
  kWindowsVista,
  kWindows7,
  kWindows8,
};

/// Leaves the numbers as they are when there is no version.
VARNIX_API void GetWindowsVersion(int& major, int& minor, int& build);

/// "Microsoft Windows XP, Build 5.01.2600  Service Pack 3", or without a version just the first two
/// words. Returns `buffer`, which stays as it is when the text does not fit.
VARNIX_API char* GetWindowsVersionString(char* buffer, unsigned length);

/// `kWindowsOtherNT` when there is no version.
VARNIX_API Win32Type IsShellType();

/// False when there is no version.
VARNIX_API bool isNT();

VARNIX_API bool bIsHighContrastMode();

/// Always true.
VARNIX_API bool bWinVersionOKforMenuXP();

/// Whether there is a default printer. Nothing is shown.
VARNIX_API bool IsPrinterAvailable();
