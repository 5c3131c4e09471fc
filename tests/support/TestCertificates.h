#pragma once

#include <filesystem>
#include <string>

namespace Vorn::Testing {

// A certificate authority and a server certificate it signed (for "localhost" and 127.0.0.1),
// made fresh with OpenSSL when constructed, written as PEM files into folder. A second
// authority, unrelated, serves tests that trust the wrong one.
struct TestCertificates {
    explicit TestCertificates(const std::filesystem::path& folder);

    std::string caFile;          // the authority that signed the server's certificate
    std::string otherCaFile;     // an authority that signed nothing here
    std::string serverCertFile;  // the server's certificate
    std::string serverKeyFile;   // the server's private key
};

}  // namespace Vorn::Testing
