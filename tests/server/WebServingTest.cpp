/*
 * Drives a running service over its own socket and checks what it answers under /play for a small
 * browser build written to disk. SetUp writes the files and puts the folder in the settings, but
 * leaves starting the service to the tests, because the folder is read at the start and some tests
 * change files or settings first. Most requests go through Get or Exchange as raw text and come
 * back through Parse, so that tests see the exact headers and bytes instead of what a client
 * library makes of them. The `files` map is both the source of the files on disk and the expected
 * content. Gunzip undoes packed bodies before that comparison.
 */
#include "platform/store/TempFolder.h"
#include "server/support/RawConnection.h"
#include "server/support/ServiceFixture.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Vorn::Server {
namespace {

using namespace std::chrono_literals;
using Testing::RawConnection;
using Testing::TempFolder;
namespace fs = std::filesystem;

// One answer as it came over the wire, header names lower-cased.
struct WireAnswer {
    // Stays 0 when the bytes do not begin with a complete HTTP/1.1 answer, so a broken or missing
    // answer fails the status checks instead of throwing.
    int status = 0;
    // Holds one value per name: when a header is repeated, the last one wins.
    std::map<std::string, std::string> headers;
    std::string body;
    // The bytes after the header block: the body, and whatever followed it on the connection.
    std::string rest;

    bool Has(const std::string& name) const { return headers.contains(name); }
    // Gives an empty string for an absent header and, unlike the map's own operator, inserts
    // nothing. An absent and an empty header look the same here, so tests that care about presence
    // use Has.
    std::string operator[](const std::string& name) const {
        auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

// Parses the first answer in `raw`; the body is Content-Length bytes (none for HEAD and 304).
WireAnswer Parse(const std::string& raw, bool head = false) {
    // For "HTTP/1.1 304 Not Modified", the prefix takes nine characters, so the three digits of
    // the status are at offset 9. `head` has to come from the caller, because a HEAD answer
    // announces a length that no body follows and the bytes alone cannot tell.
    WireAnswer answer;
    const size_t end = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return answer;
    answer.status = std::stoi(raw.substr(9, 3));
    size_t line = raw.find("\r\n") + 2;
    // The last header's line break is the first half of the blank line at `end`, so after it
    // `line` becomes end + 2 and the loop stops. With no headers at all, it starts at end + 2 and
    // never runs.
    while (line < end) {
        const size_t next = raw.find("\r\n", line);
        const std::string field = raw.substr(line, next - line);
        const size_t colon = field.find(':');
        std::string name = field.substr(0, colon);
        // Header names are case-insensitive in HTTP, so they are lowered once here and looked up
        // in lower case everywhere. The cast to unsigned char is needed because tolower is
        // undefined for negative values.
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        answer.headers[name] = field.substr(field.find_first_not_of(' ', colon + 1));
        line = next + 2;
    }
    // Skips the four bytes of the blank line. When two requests share a connection, this holds the
    // second answer too, and a test can pass it to Parse again.
    answer.rest = raw.substr(end + 4);
    const size_t length = answer.Has("content-length") ? std::stoul(answer["content-length"]) : 0;
    // The body is cut to the announced length, so surplus bytes show up only in `rest`. If fewer
    // bytes arrived than announced, substr gives what there is and the comparison with the file
    // fails.
    if (!head && answer.status != 304) answer.body = answer.rest.substr(0, length);
    return answer;
}

// Failures come back as marker texts instead of exceptions. They differ from the test files, so
// the caller's comparison fails and needs no separate error check.
std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    // 15 is the largest window and adding 16 makes zlib accept only the gzip wrapper, so a raw
    // deflate or zlib stream is rejected.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return "<inflateInit2 failed>";
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    // Each round unpacks up to 64 KiB and Z_OK means there may be more. Input that is empty or cut
    // short ends the loop with Z_BUF_ERROR, not Z_STREAM_END, and so counts as not gzip.
    while (result == Z_OK) {
        char buffer[64 * 1024];
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : "<not gzip>";
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes in every
// run. Such bytes hardly compress, which the tests use for files that gzip cannot shrink.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The service with a browser build of made-up files in a folder of the test, beside a secret
// that must never be served.
class WebServingTest : public Testing::ServiceFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, before this method changes its settings below.
        ServiceFixture::SetUp();
        // The web folder is one level below the temporary folder, so that "/play/../secret.txt"
        // would hit a real file if the service followed it.
        web = outside.Path() / "build-web";
        fs::create_directories(web / "sodium");
        fs::create_directories(web / "docs");
        fs::create_directories(web / ".git");
        // Keys are paths relative to the web folder. The wasm strings pass their lengths
        // explicitly because they contain zero bytes, at which a plain literal would end.
        // vorn.data comes to 3,500,000 bytes: 20 characters 150,000 times, plus 500,000 random
        // ones.
        files = {
            {"index.html", "<!doctype html><html><head><script src=\"vorn.js\"></script></head><body><canvas></canvas></body></html>\n"},
            {"vorn.js", Repeat("Module.print = function (text) { console.log(text); };\n", 400)},
            {"vorn.wasm", std::string("\0asm\1\0\0\0", 8) + Repeat(std::string("\x01\x60\x00\x00", 4), 3000)},
            // Larger than a socket's buffers, so that the answer goes out in many writes.
            {"vorn.data", Repeat("symbols reels coins ", 150'000) + RandomBytes(500'000, 7)},
            {"blob.bin", RandomBytes(4096, 1)},
            {"sodium/sodium.js", Repeat("var sodium = {};\n", 100)},
            {"docs/index.html", "<p>inner page</p>"},
            {"manifest.json", "{\"name\": \"vorn\"}"},
            {"page.css", "canvas { width: 100%; }"},
            {"icon.png", "\x89PNG\r\n\x1a\n" + RandomBytes(300, 2)},
            {"logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
            {"font.ttf", RandomBytes(200, 3)},
            {"click.wav", "RIFF" + RandomBytes(100, 4)},
            {"favicon.ico", RandomBytes(64, 5)},
            {"LICENSE", "no extension"},
            {"shout.JS", "upper-case extension"},
            {"empty.txt", ""},
        };
        // The writes into sodium and docs rely on the folders created above.
        for (const auto& [name, content] : files) TempFolder::Write(web / name, content);
        TempFolder::Write(outside / "secret.txt", Secret);
        TempFolder::Write(web / ".env", Secret);
        TempFolder::Write(web / ".git" / "config", Secret);
        fs::create_symlink(outside / "secret.txt", web / "link-out.txt");
        // This link leads to the parent of the web folder, so it also makes a cycle:
        // link-dir/build-web/link-dir and so on. A folder walk that followed it would not end by
        // itself.
        fs::create_directory_symlink(outside.Path(), web / "link-dir");
        fs::create_symlink(web / "vorn.js", web / "alias.js");
        ::mkfifo((web / "pipe").c_str(), 0600);
        // The folder is also the build's tree: its tool's files stay out.
        fs::create_directories(web / "CMakeFiles" / "vorn.dir");
        for (const char* name : {"CMakeFiles/vorn.dir/main.cpp.o", "CMakeFiles/CMakeOutput.log", "CMakeCache.txt",
                                 "build.ninja", "compile_commands.json", "cmake_install.cmake", "libvorn_platform.a"}) {
            // Each of these holds the secret text, so serving one is caught by its content as well
            // as by its status.
            TempFolder::Write(web / name, Secret);
        }
        // Only recorded here. It takes effect when a test calls StartService, so tests can still
        // change settings before that.
        Settings().webFolder = web;
    }

    static std::string Repeat(const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    }

    // Sends `request` (its header lines after the request line) on a connection of its own and
    // reads until the service closes it.
    WireAnswer Exchange(const std::string& method, const std::string& target, const std::string& headers = "") {
        // `headers` must be empty or whole lines that each end in a line break, since "Connection:
        // close" is appended directly after it. That closing header is what lets ReadAll end
        // without waiting for its five seconds. The target goes into the request line as it
        // stands, so dots and escapes are not tidied up on the way.
        RawConnection connection(Service().Port());
        connection.Send(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "Connection: close\r\n\r\n");
        return Parse(connection.ReadAll(5s), method == "HEAD");
    }
    WireAnswer Get(const std::string& target, const std::string& headers = "") { return Exchange("GET", target, headers); }

    // The traversal test looks for the word "secret" in answers, so this text has to keep it.
    static constexpr const char* Secret = "the secret outside the web folder";
    TempFolder outside;
    fs::path web;
    // Looked up with operator[], which quietly adds an empty entry for an unknown name, so a
    // mistyped name would be compared with empty content.
    std::map<std::string, std::string> files;
};

// Asks for identity encoding throughout, so that Content-Length and body can be compared directly
// with the file on disk.
TEST_P(WebServingTest, EachFileComesWithItsTypeAndItsExactBytes) {
    StartService();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"index.html", "text/html; charset=utf-8"},
        {"vorn.js", "text/javascript; charset=utf-8"},
        // Streaming compilation refuses WebAssembly of any other type.
        {"vorn.wasm", "application/wasm"},
        {"vorn.data", "application/octet-stream"},
        {"blob.bin", "application/octet-stream"},
        {"sodium/sodium.js", "text/javascript; charset=utf-8"},
        {"manifest.json", "application/json"},
        {"page.css", "text/css; charset=utf-8"},
        {"icon.png", "image/png"},
        {"logo.svg", "image/svg+xml"},
        {"font.ttf", "font/ttf"},
        {"click.wav", "audio/wav"},
        {"favicon.ico", "image/x-icon"},
        {"LICENSE", "application/octet-stream"},
        {"shout.JS", "text/javascript; charset=utf-8"},
        {"empty.txt", "text/plain; charset=utf-8"},
    };
    for (const auto& [name, type] : cases) {
        SCOPED_TRACE(name);
        const auto answer = Get("/play/" + name, "Accept-Encoding: identity\r\n");
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer["content-type"], type);
        EXPECT_EQ(answer["x-content-type-options"], "nosniff");
        EXPECT_EQ(answer["cache-control"], "no-cache");
        EXPECT_FALSE(answer.Has("content-encoding"));
        EXPECT_EQ(answer["content-length"], std::to_string(files[name].size()));
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both contents on a mismatch,
        // which for vorn.data is megabytes.
        EXPECT_TRUE(answer.body == files[name]) << "the body differs from the file";
        // The policy is the page's; other files need none.
        EXPECT_EQ(answer.Has("content-security-policy"), name == "index.html");
    }
    const auto page = Get("/play/index.html");
    const std::string policy = page["content-security-policy"];
    for (const char* directive : {"default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "object-src 'none'",
                                  "frame-ancestors 'none'"}) {
        EXPECT_NE(policy.find(directive), std::string::npos) << directive << " missing from " << policy;
    }
    // The quotes around 'unsafe-eval' matter: without them the search would also find the end of
    // the permitted 'wasm-unsafe-eval'.
    for (const char* loose : {"unsafe-inline", "'unsafe-eval'", "*", "blob:", "data:", "http:"}) {
        EXPECT_EQ(policy.find(loose), std::string::npos) << loose << " in " << policy;
    }
    // A link to a file inside the folder is served as that file.
    EXPECT_TRUE(Get("/play/alias.js").body == files["vorn.js"]);
}

// The page loads "vorn.js" by a relative address. From /play a browser would ask for /vorn.js, but
// from /play/ it asks for /play/vorn.js, hence the redirect for the bare name. The query has to
// survive it because the page is opened with parameters.
TEST_P(WebServingTest, ThePageIsAtTheFolderAndTheBareNameRedirectsKeepingTheQuery) {
    StartService();
    // An empty `location` or `file` means that the case makes no claim about it; the 404 cases
    // check the status alone.
    struct Case {
        std::string target;
        int status;
        std::string location;  // for redirects
        std::string file;      // for pages
    };
    const std::vector<Case> cases = {
        {"/play", 301, "/play/", ""},
        {"/play?seed=3&frames=2", 301, "/play/?seed=3&frames=2", ""},
        {"/play/", 200, "", "index.html"},
        {"/play/?seed=3&fixedstep=1", 200, "", "index.html"},
        {"/play/docs/", 200, "", "docs/index.html"},
        {"/play/sodium/", 404, "", ""},
        {"/play/absent.js", 404, "", ""},
        {"/play/vorn.js/", 404, "", ""},
        {"/playground", 404, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto answer = Get(c.target);
        EXPECT_EQ(answer.status, c.status);
        if (!c.location.empty()) {
            EXPECT_EQ(answer["location"], c.location);
        }
        if (!c.file.empty()) {
            EXPECT_EQ(answer["content-type"], "text/html; charset=utf-8");
            EXPECT_TRUE(answer.body == files[c.file]);
        }
    }
    // The API's routes stay where they are beside the page.
    EXPECT_EQ(Send("GET", "health").status, 200);
    EXPECT_EQ(Send("GET", "user/register").status, 200);
}

// Takes the tags of the plain and the gzip form first, then offers them back in the forms
// If-None-Match allows: a single tag, a weak one, a list and a star.
TEST_P(WebServingTest, AnUnchangedFileIsAnswered304OnItsTag) {
    StartService();
    const auto first = Get("/play/vorn.js", "Accept-Encoding: identity\r\n");
    const auto packed = Get("/play/vorn.js", "Accept-Encoding: gzip\r\n");
    const std::string tag = first["etag"];
    const std::string packedTag = packed["etag"];
    // 32 characters between two quotes. This is asserted, not just expected, because the shortened
    // tag below is cut from it.
    ASSERT_EQ(tag.size(), 34U) << tag;
    // A weak tag would begin with W/ instead of the quote.
    ASSERT_EQ(tag.front(), '"') << "a strong tag";
    // The gzip form is another representation, so it has a tag of its own.
    EXPECT_NE(packedTag, tag);
    // Another file's tag differs: it comes from the content.
    EXPECT_NE(Get("/play/index.html")["etag"], tag);
    struct Case {
        std::string ifNoneMatch;
        int status;
    };
    // Either form's tag gives 304, even though the request asks for the plain form. The weak form
    // matches as well, since If-None-Match compares tags without regard to W/. The shortened case
    // keeps the opening quote and 19 characters and closes them again, so a match on a mere prefix
    // would show. The last case sends the header with an empty value.
    const std::vector<Case> cases = {
        {tag, 304},
        {packedTag, 304},
        {"W/" + tag, 304},
        {"\"other\", " + tag, 304},
        {"*", 304},
        {"\"other\"", 200},
        {tag.substr(0, 20) + "\"", 200},
        {"", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ifNoneMatch);
        const auto answer = Get("/play/vorn.js", "Accept-Encoding: identity\r\nIf-None-Match: " + c.ifNoneMatch + "\r\n");
        EXPECT_EQ(answer.status, c.status);
        // The tag belongs to the form this request would get, so it stays the plain one even when
        // the gzip tag was the one that matched.
        EXPECT_EQ(answer["etag"], tag);
        EXPECT_EQ(answer["cache-control"], "no-cache");
        EXPECT_EQ(answer["vary"], "Accept-Encoding");
        if (c.status == 304) {
            EXPECT_TRUE(answer.rest.empty()) << "a 304 carries no body";
        } else {
            EXPECT_TRUE(answer.body == files["vorn.js"]);
        }
    }
    // A kept-alive connection goes on after a 304: the next answer starts right after it.
    RawConnection connection(Service().Port());
    // Both requests go out in one write. The second asks to close, which ends the read below with
    // both answers in the buffer.
    connection.Send("GET /play/vorn.js HTTP/1.1\r\nHost: x\r\nIf-None-Match: " + tag +
                    "\r\n\r\nGET /play/index.html HTTP/1.1\r\nHost: x\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
    const auto notModified = Parse(connection.ReadAll(5s));
    EXPECT_EQ(notModified.status, 304);
    // Works only if nothing stands between the two answers: a stray body byte after the 304 would
    // make this parse fail and give status 0.
    const auto next = Parse(notModified.rest);
    EXPECT_EQ(next.status, 200);
    EXPECT_TRUE(next.body == files["index.html"]);
}

// Runs each header value against four files that compress well, from one small page to several
// megabytes.
TEST_P(WebServingTest, GzipGoesWhereAcceptEncodingAllowsItAndTheBytesComeBackExact) {
    StartService();
    struct Case {
        std::string acceptEncoding;  // empty: no header
        bool gzip;
    };
    // A weight of zero is a refusal however it is written, and a weight above zero allows gzip
    // however small. An entry that names gzip overrides the star, so "*, gzip;q=0" gets the plain
    // file although the star alone would get gzip.
    const std::vector<Case> cases = {
        {"", false},
        {"gzip", true},
        {"GZIP", true},
        {"x-gzip", true},
        {"gzip, deflate, br", true},
        {"deflate, gzip;q=0.5", true},
        {"br;q=1.0, gzip; q=0.1", true},
        {"*", true},
        {"gzip;q=0", false},
        {"gzip;q=0.000", false},
        {"gzip; q=0.0, deflate", false},
        {"*;q=0", false},
        {"*, gzip;q=0", false},
        {"identity", false},
        {"br, deflate", false},
    };
    for (const std::string name : {"vorn.data", "vorn.js", "index.html", "vorn.wasm"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(name + " with Accept-Encoding: " + c.acceptEncoding);
            // The empty case leaves the header out altogether, which is not the same as sending it
            // with an empty value.
            const std::string header = c.acceptEncoding.empty() ? "" : "Accept-Encoding: " + c.acceptEncoding + "\r\n";
            const auto answer = Get("/play/" + name, header);
            ASSERT_EQ(answer.status, 200);
            EXPECT_EQ(answer["vary"], "Accept-Encoding");
            // Measured against `rest`, which is everything that arrived before the connection
            // closed, because `body` is already cut to the announced length and would hide surplus
            // bytes.
            EXPECT_EQ(answer["content-length"], std::to_string(answer.rest.size()));
            if (c.gzip) {
                EXPECT_EQ(answer["content-encoding"], "gzip");
                EXPECT_LT(answer.body.size(), files[name].size());
                EXPECT_TRUE(Gunzip(answer.body) == files[name]) << "the gzip body does not unpack to the file";
            } else {
                EXPECT_FALSE(answer.Has("content-encoding"));
                EXPECT_TRUE(answer.body == files[name]);
            }
        }
    }
    // Files that gzip would not make smaller go out as they are, whatever the client accepts.
    for (const std::string name : {"blob.bin", "font.ttf", "empty.txt"}) {
        SCOPED_TRACE(name);
        const auto answer = Get("/play/" + name, "Accept-Encoding: gzip\r\n");
        EXPECT_FALSE(answer.Has("content-encoding"));
        EXPECT_TRUE(answer.body == files[name]);
    }
}

TEST_P(WebServingTest, HeadAnswersAsGetWithoutTheBodyAndOtherMethodsAre405) {
    StartService();
    for (const std::string encoding : {"gzip", "identity"}) {
        SCOPED_TRACE(encoding);
        const std::string header = "Accept-Encoding: " + encoding + "\r\n";
        // The GET with the same encoding supplies the expected headers, so the HEAD is held to the
        // packed length in one round and the plain length in the other.
        const auto get = Get("/play/vorn.data", header);
        // A HEAD on a kept-alive connection, then a GET: the GET's answer follows the HEAD's
        // header block at once, so no body went out.
        RawConnection connection(Service().Port());
        connection.Send("HEAD /play/vorn.data HTTP/1.1\r\nHost: x\r\n" + header +
                        "\r\nGET /play/index.html HTTP/1.1\r\nHost: x\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
        // Parsed as a HEAD answer, so `rest` begins right after the header block. If body bytes
        // had been sent, `rest` would begin with them and the next parse would give status 0.
        const auto head = Parse(connection.ReadAll(5s), true);
        EXPECT_EQ(head.status, 200);
        for (const char* name : {"content-type", "content-length", "content-encoding", "etag", "cache-control", "vary"}) {
            // In the identity round, Content-Encoding is absent from both and compares equal as
            // two empty strings.
            EXPECT_EQ(head[name], get[name]) << name;
        }
        const auto next = Parse(head.rest);
        EXPECT_EQ(next.status, 200);
        EXPECT_TRUE(next.body == files["index.html"]);
    }
    for (const std::string method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
        // The method is judged before the path: /play gives 405 and not its redirect, and a
        // missing file gives 405 and not 404.
        for (const std::string target : {"/play", "/play/", "/play/vorn.js", "/play/absent"}) {
            SCOPED_TRACE(method + " " + target);
            // The explicit zero length tells the service that no body follows.
            const auto answer = Exchange(method, target, "Content-Length: 0\r\n");
            EXPECT_EQ(answer.status, 405);
            EXPECT_EQ(answer["allow"], "GET, HEAD");
        }
    }
}

// Covers paths that climb out in plain, escaped and doubly escaped form, absolute paths, links out
// of the folder, hidden files, build files, a named pipe, and escapes for a zero byte and a line
// break. A pipe is a trap of its own: opening one for reading normally blocks until a writer
// appears.
TEST_P(WebServingTest, NothingOutsideTheLoadedFilesIsEverServed) {
    StartService();
    const std::vector<std::string> targets = {
        "/play/../secret.txt",
        "/play/../../secret.txt",
        "/play/%2e%2e/secret.txt",
        "/play/%2E%2E/secret.txt",
        "/play/..%2fsecret.txt",
        "/play/%2e%2e%2fsecret.txt",
        "/play/..%5csecret.txt",
        "/play/docs/../../secret.txt",
        "/play/docs/%2e%2e/%2e%2e/secret.txt",
        "/play/%252e%252e/secret.txt",
        "/play/./index.html",
        "/play//index.html",
        "/play/docs//index.html",
        "/play/" + outside.Path().string() + "/secret.txt",
        "/play//" + outside.Path().string() + "/secret.txt",
        "/play/link-out.txt",
        "/play/link-dir/secret.txt",
        "/play/link-dir/build-web/index.html",
        "/play/.env",
        "/play/%2eenv",
        "/play/.git/config",
        "/play/pipe",
        "/play/index.html%00.png",
        "/play/CMakeFiles/CMakeOutput.log",
        "/play/CMakeFiles/vorn.dir/main.cpp.o",
        "/play/CMakeCache.txt",
        "/play/build.ninja",
        "/play/compile_commands.json",
        "/play/cmake_install.cmake",
        "/play/libvorn_platform.a",
        "/play/index.html%0d%0aX-Injected:%201",
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        const auto answer = Get(target);
        // Either status will do, since a malformed path may be refused before any lookup.
        EXPECT_TRUE(answer.status == 404 || answer.status == 400) << answer.status;
        // Many of the targets contain the word themselves, so this also fails if an error body
        // repeats the requested path.
        EXPECT_EQ(answer.body.find("secret"), std::string::npos);
        // The last target hides a line break and a header in its escapes. The header would appear
        // here if the decoded path were copied into the answer's header block.
        EXPECT_FALSE(answer.Has("x-injected"));
    }
    // What was left out is named in the log at the start, so an operator sees why.
    const auto lines = LogLines();
    // Entries are logged by their name directly in the web folder, so the hidden folder is listed
    // as .git and not by the file in it.
    for (const std::string name : {"link-out.txt", ".env", ".git", "pipe"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("Web folder: " + name + ":") != std::string::npos;
        })) << name;
    }
    // The build files share one line, in byte order, which puts capitals before small letters.
    // Only its beginning is compared, so further names may follow.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("Web folder: the build tool's own files, not served: CMakeCache.txt, CMakeFiles, build.ninja") !=
               std::string::npos;
    }));
}

// Changes the folder under a running service: the body and tag of a known file must stay, and a
// new file must stay unknown until the restart.
TEST_P(WebServingTest, TheFolderIsReadAtTheStartOnly) {
    StartService();
    const auto before = Get("/play/vorn.js");
    TempFolder::Write(web / "vorn.js", "changed after the start");
    TempFolder::Write(web / "added.js", "added after the start");
    const auto after = Get("/play/vorn.js");
    EXPECT_TRUE(after.body == before.body);
    EXPECT_EQ(after["etag"], before["etag"]);
    EXPECT_EQ(Get("/play/added.js").status, 404);
    RestartService();
    EXPECT_EQ(Get("/play/vorn.js").body, "changed after the start");
    // The path is the same as before, so the new tag shows that it follows the content.
    EXPECT_NE(Get("/play/vorn.js")["etag"], before["etag"]);
}

// Does not use the fixture's service: each case builds one of its own from a copy of the settings
// and expects Start to fail.
TEST_P(WebServingTest, AWrongFolderStopsTheStartWithAReason) {
    TempFolder::Write(outside / "a-file", "not a folder");
    fs::create_directories(outside / "no-page");
    TempFolder::Write(outside / "no-page" / "vorn.js", "x");
    struct Case {
        std::string name;
        fs::path folder;
        size_t maxBytes;
        std::string reason;
    };
    // The limit of 1 << 30 bytes is far above what these folders hold, so the first three cases
    // fail for their own reason and not for size. The last uses the good folder with a limit of
    // 1000, which vorn.data alone exceeds.
    const std::vector<Case> cases = {
        {"missing", outside / "absent", 1 << 30, "cannot be read"},
        {"a file", outside / "a-file", 1 << 30, "is not a folder"},
        {"without a page", outside / "no-page", 1 << 30, "has no index.html"},
        {"too large", web, 1000, "holds more than 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = Settings();
        settings.webFolder = c.folder;
        settings.webMaxBytes = c.maxBytes;
        Server::Service service(settings);
        auto started = service.Start();
        ASSERT_FALSE(started.Ok());
        EXPECT_NE(started.ErrorMessage().find(c.reason), std::string::npos) << started.ErrorMessage();
        // The message must also name the folder, so that whoever set it can find the wrong
        // setting.
        EXPECT_NE(started.ErrorMessage().find(c.folder.string()), std::string::npos) << started.ErrorMessage();
        EXPECT_FALSE(service.Running());
    }
}

// Found, missing and redirected requests share one operation label and differ by status. The
// duration count takes them together: 3 + 1 + 1 = 5. The health request is there to show that it
// is counted separately.
TEST_P(WebServingTest, TheFilesCountUnderTheirOwnOperationInTheMetrics) {
    StartService();
    for (int i = 0; i < 3; ++i) Get("/play/vorn.js");
    Get("/play/absent");
    Get("/play");
    EXPECT_EQ(Send("GET", "health").status, 200);
    // Read last, so that the requests above are already counted.
    const std::string metrics = Send("GET", "metrics").body;
    for (const char* line : {"vorn_requests_total{operation=\"play\",status=\"200\"} 3",
                             "vorn_requests_total{operation=\"play\",status=\"404\"} 1",
                             "vorn_requests_total{operation=\"play\",status=\"301\"} 1",
                             "vorn_requests_total{operation=\"Health\",status=\"200\"} 1",
                             "vorn_request_duration_seconds_count{operation=\"play\"} 5"}) {
        EXPECT_NE(metrics.find(line), std::string::npos) << line << "\n" << metrics;
    }
}

TEST_P(WebServingTest, ThePageIsServedOverTlsAsOverHttp) {
    Testing::TestCertificates certificates(outside.Path());
    // The certificate settings must be in place before StartService. The files go beside the web
    // folder and not into it.
    Settings().tlsCert = certificates.serverCertFile;
    Settings().tlsKey = certificates.serverKeyFile;
    StartService();
    httplib::SSLClient client("127.0.0.1", Service().Port());
    client.set_ca_cert_path(certificates.caFile.c_str());
    // The client trusts the test's own authority and checks the server against it, so a wrong
    // certificate fails the request instead of passing unnoticed.
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    // The bytes as they come, to see the encoding the server chose.
    client.set_decompress(false);
    for (const std::string encoding : {"gzip", "identity"}) {
        SCOPED_TRACE(encoding);
        auto answer = client.Get("/play/vorn.data", {{"Accept-Encoding", encoding}});
        // The result is empty when the connection or handshake fails, so this has to stop the test
        // before the answer is used.
        ASSERT_TRUE(answer) << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->get_header_value("Content-Type"), "application/octet-stream");
        const bool gzip = encoding == "gzip";
        EXPECT_EQ(answer->get_header_value("Content-Encoding"), gzip ? "gzip" : "");
        EXPECT_TRUE((gzip ? Gunzip(answer->body) : answer->body) == files["vorn.data"]);
        // Repeats the request with the tag just received and the same encoding, so the packed and
        // the plain form are each revalidated with their own tag.
        auto again = client.Get("/play/vorn.data", {{"Accept-Encoding", encoding},
                                                    {"If-None-Match", answer->get_header_value("ETag")}});
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 304);
    }
    // The client does not follow redirects unless told to, so the 301 itself can be seen here.
    auto page = client.Get("/play");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 301);
    EXPECT_EQ(page->get_header_value("Location"), "/play/");
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

// Serving files does not depend on the storage: one kind is enough.
INSTANTIATE_TEST_SUITE_P(Sqlite, WebServingTest, ::testing::Values(std::string("sqlite")),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Vorn::Server
