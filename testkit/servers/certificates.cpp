#include "testkit/servers/certificates.h"

#include <fmt/format.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#include "platform/text.h"

namespace varnix::testkit {
namespace {

// Wide enough for a test that sets the clock.
constexpr const char* kValidFrom = "19700102000000Z";
constexpr const char* kValidUntil = "20991231000000Z";

struct Credentials {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), X509_free};
};

// Without an `issuer` the certificate signs itself.
Credentials Issue(const std::string& name, int extensionId, const std::string& extensionValue,
                  const Credentials* issuer) {
  Credentials made;
  if (issuer == nullptr) issuer = &made;
  X509* certificate = made.certificate.get();
  X509_set_version(certificate, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  ASN1_TIME_set_string_X509(X509_getm_notBefore(certificate), kValidFrom);
  ASN1_TIME_set_string_X509(X509_getm_notAfter(certificate), kValidUntil);
  X509_set_pubkey(certificate, made.key.get());
  X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
  X509_set_issuer_name(certificate, X509_get_subject_name(issuer->certificate.get()));

  X509_EXTENSION* extension =
      X509V3_EXT_conf_nid(nullptr, nullptr, extensionId, extensionValue.c_str());
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
  if (X509_sign(certificate, issuer->key.get(), EVP_sha256()) == 0) {
    throw std::runtime_error("cannot sign a certificate");
  }
  return made;
}

const Credentials& Authority() {
  static const Credentials authority =
      Issue("Loopback authority", NID_basic_constraints, "critical,CA:TRUE", nullptr);
  return authority;
}

}  // namespace

std::string AuthorityCertificate() {
  const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
  PEM_write_bio_X509(memory.get(), Authority().certificate.get());
  char* text = nullptr;
  const long size = BIO_get_mem_data(memory.get(), &text);
  return {text, static_cast<std::size_t>(size)};
}

void InstallCertificate(SSL_CTX& context, const std::vector<std::string>& hostNames, bool trusted) {
  std::vector<std::string> names;
  for (const std::string& name : hostNames) {
    names.push_back((platform::IsDigit(name.front()) ? "IP:" : "DNS:") + name);
  }
  const Credentials server =
      Issue("Loopback server", NID_subject_alt_name, fmt::to_string(fmt::join(names, ",")),
            trusted ? &Authority() : nullptr);
  SSL_CTX_use_certificate(&context, server.certificate.get());
  SSL_CTX_use_PrivateKey(&context, server.key.get());
}

}  // namespace varnix::testkit
