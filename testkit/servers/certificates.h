#pragma once

// Certificates for loopback servers, made at run time. No key outlives the process.

#include <openssl/types.h>

#include <string>
#include <vector>

namespace varnix::testkit {

/// The certificate of the process's own authority, as a PEM text.
std::string AuthorityCertificate();

/// Gives `context` a new key, and a certificate for `hostNames` (names or IPv4 addresses). The
/// authority signs a `trusted` one; any other signs itself.
void InstallCertificate(SSL_CTX& context, const std::vector<std::string>& hostNames, bool trusted);

}  // namespace varnix::testkit
