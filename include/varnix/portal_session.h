#pragma once

// The session with the Orbel portal.
//
// Every portal export first has the portal check the long token. If that fails, it sends
// `WM_HOST_SIGNIN`, during which the host signs the user in and calls `ValidateJWT`; without a firm
// id it tells the user to set one instead. It then blocks until its last request is answered or
// timed out. Narrow texts, paths too, are UTF-8 unless a declaration says otherwise, and one that
// is not fails the call. A `failed` flag follows the portal's status: a successful reply that
// cannot be understood gives what was read of it.
//
// After its first request the library stays loaded until the process ends.

#include <string>

#include "varnix/platform/api.h"

/// The long token, which lives in memory only. These four are safe on any thread.
VARNIX_API std::string GetGVNHgmcKeldi();
VARNIX_API void SetGVNHgmcKeldi(const std::string& token);
VARNIX_API void ResetGVNHgmcKeldi();

/// Records that the user has signed in.
VARNIX_API void SetOrbelJWT(const std::string& jwt);

/// Exchanges a sign-in's JWT for a long token, and stores both. When the portal gives none, the
/// former long token is lost too. In developer mode the override file of `folder` (Windows-1252,
/// ending with a backslash) or of its module folder may redirect this one request.
VARNIX_API bool ValidateJWT(std::string jwt, const std::string& folder, int module);

/// False when `token` has no payload, or its claim "mfa" is "not-required".
VARNIX_API bool IsMFAEnable(std::string token, const std::string& folder, int module);

/// Whether a session can be had with these preferences in place of the stored ones.
VARNIX_API bool GetOrbelServerTest(const std::string& email, const std::string& password,
                                   const std::string& proxy, const std::string& firmId,
                                   bool isGlassowl, int serverChoice);

/// Always true.
VARNIX_API bool IsOrbelAvailable();

/// The firm's two preferences about the portal. Both are false before the program year 2015.
VARNIX_API bool IsOrbelEnabled();
VARNIX_API bool IsOrbelDefault();

/// Always 2019.
VARNIX_API int GetOrbelCurrentTaxYear();
