/*
 * Makes fresh TLS material with OpenSSL: a test authority, a server certificate for localhost
 * signed by it, and a second authority that signed neither. The constructor builds everything in
 * memory and then writes four PEM files into the given folder, which must already exist. Failures
 * that reach Check are thrown as exceptions. The authorities' private keys are not written, so
 * they are gone once the constructor returns.
 */
#include "support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace Vorn::Testing {

namespace {

// Owning pointers release the OpenSSL objects even when Check throws halfway.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("making test certificates failed: ") + what);
}

Key MakeKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    // The "hash" value is computed from the certificate's public key, so the key must be set
    // before this call.
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    // The certificate stores its own copy, so ours is freed afterwards; -1 appends at the end.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// Without an issuer and its key the certificate signs itself, as both authorities do.
Cert MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial, bool authority) {
    Cert cert(X509_new());
    Check(cert != nullptr, "certificate");
    // Version numbers start at zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago until 24 hours from now, 25 hours in all; the early start tolerates a
    // small clock difference.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (authority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        // Covers clients that connect by name as well as those that use the address.
        AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because the signature covers all fields set above. X509_sign returns the
    // signature's size, or 0 on failure.
    Check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return cert;
}

void WriteCert(const std::string& path, X509* cert) {
    FILE* file = std::fopen(path.c_str(), "w");
    Check(file != nullptr, "certificate file");
    PEM_write_X509(file, cert);
    std::fclose(file);
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    Check(file != nullptr, "key file");
    // No cipher is given, so the key is stored unencrypted and loads without a password.
    PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
}

}  // namespace

TestCertificates::TestCertificates(const std::filesystem::path& folder) {
    caFile = (folder / "ca.pem").string();
    otherCaFile = (folder / "other-ca.pem").string();
    serverCertFile = (folder / "server.pem").string();
    serverKeyFile = (folder / "server-key.pem").string();

    Key caKey = MakeKey();
    Cert ca = MakeCertificate(caKey.get(), "Vorn Test CA", nullptr, nullptr, 1, true);
    // A client that trusts only this authority must reject the server, since its key had no part
    // in the server's certificate.
    Key otherKey = MakeKey();
    Cert other = MakeCertificate(otherKey.get(), "Vorn Other CA", nullptr, nullptr, 2, true);
    Key serverKey = MakeKey();
    Cert server = MakeCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(), 3, false);

    WriteCert(caFile, ca.get());
    WriteCert(otherCaFile, other.get());
    WriteCert(serverCertFile, server.get());
    WriteKey(serverKeyFile, serverKey.get());
}

}  // namespace Vorn::Testing
