/*
 * Starts, stops and restarts the service under different settings and checks what a client or the
 * starter sees: TLS, refused settings, a port in use, the server key file, a stop during a
 * request, injected faults, the log and the test controls. Settings are changed before
 * StartService, or on a copy handed to a separate Service whose Start is expected to fail. The
 * certificate helper supplies the files that the TLS and bad-settings cases need.
 */
#include "platform/store/TempFolder.h"
#include "server/Secrets.h"
#include "server/Service.h"
#include "server/support/RawConnection.h"
#include "server/support/ServiceFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>

#include <cstdio>
#include <future>
#include <thread>

namespace Vorn::Server {
namespace {

using Json = nlohmann::json;
using Testing::TempFolder;

// A self-signed certificate for 127.0.0.1 and its key, made for one test.
struct TestCertificate {
    std::filesystem::path cert;
    std::filesystem::path key;
};

// Builds the certificate in memory, signs it with its own key and writes both as PEM files into
// the folder. The caller's folder must outlive any use of the returned paths.
TestCertificate MakeCertificate(const TempFolder& folder) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past keeps the certificate valid at once; it ends an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which is what makes the certificate its own root.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // Clients connect by address, so the address must stand as an IP entry in the alternative
    // names. CA:TRUE lets the same file serve as the client's trusted root.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        // X509_add_ext stores a copy, so the extension made here is still ours to free.
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // The signature covers all the fields set above, so signing has to come last.
    X509_sign(cert, key, EVP_sha256());
    TestCertificate files{folder / "cert.pem", folder / "key.pem"};
    std::FILE* out = std::fopen(files.cert.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(files.key.c_str(), "w");
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
    return files;
}

class ServiceLifecycleTest : public Testing::ServiceFixture {};

TEST_P(ServiceLifecycleTest, ServesHttpsWithTheGivenCertificate) {
    TempFolder folder;
    const auto certificate = MakeCertificate(folder);
    Settings().tlsCert = certificate.cert;
    Settings().tlsKey = certificate.key;
    StartService();
    EXPECT_EQ(Service().BaseUrl(), "https://127.0.0.1:" + std::to_string(Service().Port()) + "/");

    httplib::SSLClient client("127.0.0.1", Service().Port());
    client.set_ca_cert_path(certificate.cert.c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(5);
    auto health = client.Get("/health");
    ASSERT_TRUE(health) << httplib::to_string(health.error());
    EXPECT_EQ(health->status, 200);
    auto registered = client.Get("/user/register");
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 200);

    // Plain HTTP on the TLS port gets no answer of the service.
    EXPECT_NE(Send("GET", "health").status, 200);
    // A client that does not trust the certificate refuses the connection.
    httplib::SSLClient untrusting("127.0.0.1", Service().Port());
    // Verification stays on, but the CA path names a file this test never writes, so the client
    // has no root that vouches for the certificate.
    untrusting.enable_server_certificate_verification(true);
    untrusting.set_ca_cert_path((folder / "none.pem").c_str());
    EXPECT_FALSE(untrusting.Get("/health"));

    // Beyond the connection limit the refusal is sent over TLS too, after the handshake.
    StopService();
    // With a limit of 2, the two raw connections below take both places and stay open to the end
    // of the test, so the HTTPS client is the third and gets the 503.
    Settings().maxConnectionsPerAddress = 2;
    StartService();
    Testing::RawConnection first(Service().Port());
    Testing::RawConnection second(Service().Port());
    httplib::SSLClient refused("127.0.0.1", Service().Port());
    refused.set_ca_cert_path(certificate.cert.c_str());
    refused.enable_server_certificate_verification(true);
    auto answer = refused.Get("/health");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 503);
    EXPECT_EQ(answer->get_header_value("Retry-After"), "1");
}

TEST_P(ServiceLifecycleTest, BadSettingsStopTheStartWithAReason) {
    TempFolder folder;
    const auto certificate = MakeCertificate(folder);
    TempFolder::Write(folder / "broken.pem", "not a certificate");
    // One wrong setting: change applies it to a copy of the fixture's settings, and reason is text
    // the start error must contain.
    struct Case {
        const char* name;
        std::function<void(ServiceSettings&)> change;
        const char* reason;
    };
    // Each case breaks one thing. For example, "AAAA" is valid Base64 but decodes to 3 bytes where
    // an Ed25519 public key has 32, while "***" is not Base64 at all; 70000 is above the highest
    // port, 65535.
    const std::vector<Case> cases = {
        // A documentation address (never assigned to a machine): should the check ever fail, the
        // bind fails too, so nothing listens beyond loopback.
        {"test controls beyond loopback", [](ServiceSettings& s) { s.listenAddress = "192.0.2.1"; }, "loopback"},
        {"certificate without key", [&](ServiceSettings& s) { s.tlsCert = certificate.cert; }, "--tls-key"},
        {"broken certificate",
         [&](ServiceSettings& s) {
             // The key is a good one, so the certificate file is the only broken part.
             s.tlsCert = folder / "broken.pem";
             s.tlsKey = certificate.key;
         },
         "TLS"},
        {"store key of the wrong size", [](ServiceSettings& s) { s.storePublicKey = "AAAA"; }, "store public key"},
        {"store key not Base64", [](ServiceSettings& s) { s.storePublicKey = "***"; }, "store public key"},
        {"unknown database", [](ServiceSettings& s) { s.db = "mysql://x"; }, "Unknown database"},
        {"port out of range", [](ServiceSettings& s) { s.port = 70000; }, "port"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one case's change out of the next.
        auto settings = Settings();
        c.change(settings);
        Server::Service service(settings);
        auto started = service.Start();
        ASSERT_FALSE(started.Ok()) << c.name;
        EXPECT_NE(started.ErrorMessage().find(c.reason), std::string::npos) << c.name << ": " << started.ErrorMessage();
        EXPECT_FALSE(service.Running());
    }
}

TEST_P(ServiceLifecycleTest, APortInUseIsReported) {
    StartService();
    auto settings = Settings();
    // The fixture's service already listens on this port. The second start must fail without
    // disturbing the first, which the last check confirms.
    settings.port = Service().Port();
    Server::Service second(settings);
    auto started = second.Start();
    ASSERT_FALSE(started.Ok());
    EXPECT_NE(started.ErrorMessage().find("Could not listen"), std::string::npos);
    EXPECT_EQ(Send("GET", "health").status, 200);
}

TEST_P(ServiceLifecycleTest, TheServerKeyIsPrivateAndKeptAcrossRestarts) {
    StartService();
    auto player = Register();
    const auto keyFile = database->DataFolder() / "server.key";
    struct stat info {};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    RestartService();
    // The secret handed out before the restart must still log in, so what the service checks it
    // against has to survive as well.
    EXPECT_EQ(SendJson("POST", "user/login", {{"uid", player.uid}, {"secret", player.secret}, {"clientVersion", 1}}).status,
              200);
    EXPECT_EQ(Send("GET", "user/get", "", player.session).status, 200);  // sessions survive a restart

    // The services below are built from the same settings, and so the same key file; the running
    // one is stopped before that file is changed.
    StopService();
    ::chmod(keyFile.c_str(), 0644);
    Server::Service exposed(Settings());
    auto started = exposed.Start();
    ASSERT_FALSE(started.Ok());
    EXPECT_NE(started.ErrorMessage().find("0600"), std::string::npos);
    ::chmod(keyFile.c_str(), 0600);
    // The mode is back at 0600 by now, so this start meets a key file with the right permissions
    // but the wrong content.
    TempFolder::Write(keyFile, "short");
    Server::Service damaged(Settings());
    EXPECT_FALSE(damaged.Start().Ok());
}

TEST_P(ServiceLifecycleTest, StopLetsARequestInFlightFinish) {
    StartService();
    auto player = Register();
    // The delay holds the read for 400 ms. The stop comes about 150 ms after it is sent, leaving
    // roughly 250 ms in which the request is still being worked on.
    ASSERT_EQ(SendJson("POST", "test/faults", {{"operation", "GetData"}, {"count", 1}, {"delayMs", 400}}).status, 204);
    // Send blocks until the answer comes, so it runs on a thread of its own while this one stops
    // the service.
    auto answer = std::async(std::launch::async, [&] { return Send("GET", "user/get", "", player.session); });
    // Give the request time to reach the service before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    StopService();
    EXPECT_EQ(answer.get().status, 200);
}

TEST_P(ServiceLifecycleTest, FaultsFailOrDelayTheNextCalls) {
    StartService();
    auto player = Register();
    // A count of 2 spends itself on the next two reads, and the third is served normally.
    ASSERT_EQ(SendJson("POST", "test/faults", {{"operation", "GetData"}, {"count", 2}, {"status", 503}}).status, 204);
    EXPECT_EQ(Send("GET", "user/get", "", player.session).status, 503);
    EXPECT_EQ(Send("GET", "user/get", "", player.session).status, 503);
    EXPECT_EQ(Send("GET", "user/get", "", player.session).status, 200);
    // Only one of these five faults is used up before the DELETE; the 200 after it shows that the
    // remaining four were cleared.
    ASSERT_EQ(SendJson("POST", "test/faults", {{"operation", "Register"}, {"count", 5}, {"status", 500}}).status, 204);
    EXPECT_EQ(Send("GET", "user/register").status, 500);
    ASSERT_EQ(Send("DELETE", "test/faults").status, 204);
    EXPECT_EQ(Send("GET", "user/register").status, 200);
    // A fault's status must be an error and its delay must not be negative; both requests are
    // refused with 400.
    EXPECT_EQ(SendJson("POST", "test/faults", {{"operation", "GetData"}, {"count", 1}, {"status", 200}}).status, 400);
    EXPECT_EQ(SendJson("POST", "test/faults", {{"operation", "GetData"}, {"count", 1}, {"delayMs", -1}}).status, 400);
}

TEST_P(ServiceLifecycleTest, LogHasOneLinePerRequestWithoutBodiesOrHeaders) {
    StartService();
    auto player = Register();
    Send("GET", "user/get", "", player.session);
    Save(player, 1);
    std::vector<std::string> requestLines;
    for (const auto& line : LogLines()) {
        // The elapsed time marks a request line and sets it apart from the service's other log
        // lines.
        if (line.find(" ms") != std::string::npos) requestLines.push_back(line);
    }
    ASSERT_EQ(requestLines.size(), 3u);
    // rfind from position 0 is a "starts with" test: the method, path and status are fixed, while
    // the time that follows varies.
    EXPECT_EQ(requestLines[0].rfind("GET /user/register 200 ", 0), 0u) << requestLines[0];
    EXPECT_EQ(requestLines[1].rfind("GET /user/get 200 ", 0), 0u) << requestLines[1];
    EXPECT_EQ(requestLines[2].rfind("PUT /user/get 204 ", 0), 0u) << requestLines[2];
    auto requests = Send("GET", "test/requests").Json()["requests"];
    // Still three: the call that reads the list is not counted in it.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1]["fingerprints"]["X-VORN-HEADER"], Fingerprint(player.session));
    // Registration sends no session, so this fingerprint is of the token in the service's answer,
    // whereas the one above is of a request header.
    EXPECT_EQ(requests[0]["fingerprints"]["sessionToken"], Fingerprint(player.session));
    EXPECT_EQ(requests[2]["path"], "/user/get");
    EXPECT_EQ(requests[2]["status"], 204);
}

TEST_P(ServiceLifecycleTest, TestControlsAreAbsentUnlessAskedFor) {
    // Must be set before the start. The test routes then answer 404, like paths that do not exist.
    Settings().testControls = false;
    StartService();
    for (const std::string path : {"test/requests", "test/pushes", "test/payments/x"}) EXPECT_EQ(Send("GET", path).status, 404);
    EXPECT_EQ(SendJson("POST", "test/seed", {{"users", Json::array()}}).status, 404);
    EXPECT_EQ(SendJson("PUT", "test/min-client-version", {{"minClientVersion", 5}}).status, 404);
    // Shows that the service is up and answering, so the 404s above are about those routes alone.
    EXPECT_EQ(Send("GET", "health").status, 200);
}

VORN_SERVICE_TEST_SUITE(ServiceLifecycleTest);

}  // namespace
}  // namespace Vorn::Server
