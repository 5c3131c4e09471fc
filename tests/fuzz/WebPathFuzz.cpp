// Fuzzes the requests a browser (or anyone) sends for the served page: the input's lines are the
// path under "/play/" (or, when the first byte is odd, the whole path), Accept-Encoding and
// If-None-Match. A file may be answered only for its own name (or its folder's, for index.html),
// in a form that was loaded for it; nothing outside the folder, hidden or linked out of it may ever
// be answered; and the status is one the page's rules give.

#include "server/WebFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Vorn::Server::WebFolder;

constexpr const char* Secret = "secret outside the web folder";

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A folder of a few files beside a secret, made once per run and removed at its end.
struct Bed {
    Bed() {
        std::string pattern = (fs::temp_directory_path() / "vorn-webfuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        const auto web = root / "web";
        fs::create_directories(web / "sodium");
        fs::create_directories(web / "docs");
        Write(web / "index.html", "<!doctype html><script src=\"vorn.js\"></script>" + std::string(200, ' '));
        Write(web / "vorn.js", std::string(3000, 'j'));
        Write(web / "sodium" / "libsodium.js", "var sodium;");
        Write(web / "docs" / "index.html", "<p>docs</p>");
        Write(web / ".hidden", Secret);
        Write(root / "secret.txt", Secret);
        fs::create_symlink(root / "secret.txt", web / "out.txt");
        auto loaded = WebFolder::Load(web, 1 << 20, nullptr);
        if (!loaded) std::abort();
        folder = std::move(loaded.Value());
    }
    ~Bed() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
    std::shared_ptr<const WebFolder> folder;
};

std::string Header(const Vorn::Server::HttpResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) return value;
    }
    return {};
}

// The next line of `text` from `at` on (to its end when there is no newline).
std::string Line(const std::string& text, size_t& at) {
    if (at >= text.size()) return {};
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Bed bed;
    if (size == 0) return -1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t at = 0;
    Vorn::Server::HttpRequest request;
    request.method = "GET";
    const std::string path = Line(text, at);
    request.path = data[0] % 2 == 0 ? std::string(WebFolder::Prefix) + path : path;
    request.headers.emplace_back("Accept-Encoding", Line(text, at));
    const std::string ifNoneMatch = Line(text, at);
    if (!ifNoneMatch.empty()) request.headers.emplace_back("If-None-Match", ifNoneMatch);
    if (!WebFolder::Serves(request.path)) return 0;

    const auto response = bed.folder->Answer(request);
    switch (response.status) {
        case 301:
            if (request.path != "/play") std::abort();
            return 0;
        case 404:
            if (response.body.find("secret") != std::string::npos) std::abort();
            return 0;
        case 200:
        case 304:
            break;
        default:
            std::abort();
    }
    // A file: it must be the one the path names, in one of its own forms.
    const std::string relative = request.path.substr(WebFolder::Prefix.size());
    const std::string name = relative.empty() || relative.back() == '/' ? relative + "index.html" : relative;
    const auto found = bed.folder->Files().find(name);
    if (found == bed.folder->Files().end()) std::abort();
    const auto& file = found->second;
    const std::string tag = Header(response, "ETag");
    if (tag != file.etag && tag != file.gzipEtag) std::abort();
    if (response.status == 304) {
        if (response.sharedBody || !response.body.empty()) std::abort();
        return 0;
    }
    const bool gzip = Header(response, "Content-Encoding") == "gzip";
    if (response.sharedBody != (gzip ? file.gzip : file.identity) || !response.sharedBody) std::abort();
    if (response.sharedBody->find(Secret) != std::string::npos) std::abort();
    return 0;
}
