#pragma once

#include <string>

#include "varnix/platform/api.h"

/// What all INI layers of the process share: the cipher's init string, two switches and the log.
class VARNIX_API CVXINIModule {
 public:
  /// Signs a user in at the module's security file under `folder`, and keeps the firm's master
  /// password as the init string. After a failure, which is logged, there is none.
  static void Initialize(const char* userId, const char* password, const char* folder, int txMode);
  static bool IsInitialized();

  /// From now until the library is unloaded, the setup record is not written back to the layers.
  static void RequireRestart() { m_bIsRestartRequired = m_bMustInhibitWriteBack = true; }
  static bool IsRestartRequired() { return m_bIsRestartRequired; }
  static bool MustInhibitWriteBack() { return m_bMustInhibitWriteBack; }

  /// Writes "INI- " and the formatted text to the error log and to an attached debugger. `LogDbg`
  /// does so only while the support switch `inilog` is on.
  [[gnu::format(printf, 1, 2)]] static void Log(const char* format, ...);
  [[gnu::format(printf, 1, 2)]] static void LogDbg(const char* format, ...);

  static char m_szInitString[40];  ///< A scrambled field and eight zeros; all zero without one.
  static bool m_bIsRestartRequired;
  static bool m_bMustInhibitWriteBack;

 protected:
  /// Returns 0, or 1 when the installation has no key material to unscramble it with.
  static int GetInitString(std::string& initString);

 private:
  friend class CVXINIFile;
};
