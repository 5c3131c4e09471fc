#include "server/WebFolder.h"

#include "server/Secrets.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace Vorn::Server {

namespace fs = std::filesystem;

namespace {

// The page loads everything from its own origin (its files, the preloaded data, the backend's
// API) and runs no inline script or style. The one widening is 'wasm-unsafe-eval', without which
// the browser refuses to compile WebAssembly (the game's and libsodium's); JavaScript's eval stays
// refused. The game draws into its canvas and decodes its images and sound itself, so no blob:
// or data: source is needed. Nothing may frame the page, so it cannot be overlaid to steal taps.
const std::string Policy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'; "
    "form-action 'none'; frame-ancestors 'none'";

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The items of a comma-separated header value, trimmed, empty ones left out.
std::vector<std::string_view> Items(std::string_view value) {
    std::vector<std::string_view> items;
    while (!value.empty()) {
        const size_t comma = value.find(',');
        const auto item = Trim(value.substr(0, comma));
        if (!item.empty()) items.push_back(item);
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return items;
}

// gzip of the bytes at the best level; empty when zlib fails (then only the plain form is served).
std::string Gzip(const std::string& bytes) {
    z_stream stream{};
    // 15 + 16: a gzip wrapper rather than zlib's own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return {};
    out.resize(written);
    return out;
}

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadWhole(const fs::path& path, uintmax_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (static_cast<uintmax_t>(in.gcount()) != size) return std::nullopt;
    return bytes;
}

// Whether `inner` (canonical) lies under `root` (canonical).
bool Inside(const fs::path& inner, const fs::path& root) {
    auto [rootEnd, innerAt] = std::mismatch(root.begin(), root.end(), inner.begin(), inner.end());
    return rootEnd == root.end();
}

// Whether an entry is the build tool's own rather than the page's: the browser build's folder is
// also its CMake and Ninja build tree, whose objects, libraries and caches (with the machine's
// paths in them) are no business of a browser, and would only fill the memory.
bool BuildMachinery(const std::string& name, bool folder) {
    if (folder) return name == "CMakeFiles";
    static const std::array<std::string_view, 6> Names{"CMakeCache.txt", "compile_commands.json", "cmake_install.cmake",
                                                       "CTestTestfile.cmake", "Makefile", "install_manifest.txt"};
    static const std::array<std::string_view, 5> Extensions{".ninja", ".a", ".o", ".obj", ".cmake"};
    if (std::find(Names.begin(), Names.end(), name) != Names.end()) return true;
    const size_t dot = name.rfind('.');
    return dot != std::string::npos &&
           std::find(Extensions.begin(), Extensions.end(), std::string_view(name).substr(dot)) != Extensions.end();
}

HttpResponse Plain(int status, std::string text) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(text);
    response.contentType = "text/plain; charset=utf-8";
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return response;
}

// Whether an If-None-Match value names one of the tags; weak tags compare as strong ones do
// there, as the rules of conditional requests say.
bool Matches(std::string_view ifNoneMatch, const std::string& etag, const std::string& gzipEtag) {
    for (auto item : Items(ifNoneMatch)) {
        if (item == "*") return true;
        if (item.substr(0, 2) == "W/") item.remove_prefix(2);
        if (item == etag || (!gzipEtag.empty() && item == gzipEtag)) return true;
    }
    return false;
}

}  // namespace

std::string WebFolder::ContentType(std::string_view name) {
    static const std::array<std::pair<std::string_view, std::string_view>, 16> Types{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".bin", "application/octet-stream"},
        {".json", "application/json"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".svg", "image/svg+xml"},
        {".ttf", "font/ttf"},
        {".wav", "audio/wav"},
        {".ogg", "audio/ogg"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    }};
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        const std::string extension = Lower(name.substr(dot));
        for (const auto& [suffix, type] : Types) {
            if (extension == suffix) return std::string(type);
        }
    }
    return "application/octet-stream";
}

bool WebFolder::AcceptsGzip(std::string_view acceptEncoding) {
    std::optional<bool> gzip;
    std::optional<bool> any;
    for (auto item : Items(acceptEncoding)) {
        const size_t semicolon = item.find(';');
        const std::string coding = Lower(Trim(item.substr(0, semicolon)));
        bool accepted = true;
        if (semicolon != std::string_view::npos) {
            // Only "q" matters; q=0 (0, 0.0, 0.000) refuses, any other weight accepts.
            std::string_view rest = item.substr(semicolon + 1);
            while (!rest.empty()) {
                const size_t next = rest.find(';');
                const auto parameter = Trim(rest.substr(0, next));
                if (parameter.size() >= 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=') {
                    const auto weight = Trim(parameter.substr(2));
                    accepted = weight.find_first_not_of("0.") != std::string_view::npos;
                }
                if (next == std::string_view::npos) break;
                rest.remove_prefix(next + 1);
            }
        }
        if (coding == "gzip" || coding == "x-gzip") {
            gzip = accepted;
        } else if (coding == "*") {
            any = accepted;
        }
    }
    if (gzip) return *gzip;
    return any.value_or(false);
}

Platform::Result<std::shared_ptr<const WebFolder>> WebFolder::Load(const fs::path& folder, size_t maxBytes,
                                                                   std::vector<std::string>* skipped) {
    using Answer = Platform::Result<std::shared_ptr<const WebFolder>>;
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) return Answer::Failure(fmt::format("The web folder \"{0}\" cannot be read: {1}", folder.string(), error.message()));
    if (!fs::is_directory(root, error)) {
        return Answer::Failure(fmt::format("The web folder \"{0}\" is not a folder", folder.string()));
    }
    auto skip = [skipped](const std::string& line) {
        if (skipped) skipped->push_back(line);
    };
    auto loaded = std::make_shared<WebFolder>();
    size_t total = 0;
    // Many, and expected in a build tree: named on one line rather than one each.
    std::vector<std::string> machinery;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
    if (error) return Answer::Failure(fmt::format("The web folder \"{0}\" cannot be read: {1}", folder.string(), error.message()));
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const fs::path& path = it->path();
        const std::string relative = path.lexically_relative(root).generic_string();
        const std::string name = path.filename().string();
        if (name.empty() || name.front() == '.') {
            skip(fmt::format("{0}: hidden, not served", relative));
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        const auto status = it->symlink_status(error);
        if (error) break;
        if (BuildMachinery(name, fs::is_directory(status))) {
            machinery.push_back(relative);
            if (fs::is_directory(status)) it.disable_recursion_pending();
            continue;
        }
        if (fs::is_directory(status)) continue;
        fs::path source = path;
        if (fs::is_symlink(status)) {
            // Followed only to a regular file inside the folder; linked folders are not entered
            // (the iterator does not follow them), so a link cannot widen what is served.
            const fs::path target = fs::canonical(path, error);
            if (error || !Inside(target, root) || !fs::is_regular_file(target, error)) {
                error.clear();
                skip(fmt::format("{0}: a link to no file inside the folder, not served", relative));
                continue;
            }
            source = target;
        } else if (!fs::is_regular_file(status)) {
            skip(fmt::format("{0}: not a regular file, not served", relative));
            continue;
        }
        const uintmax_t size = fs::file_size(source, error);
        if (error) break;
        if (size > maxBytes || total + size > maxBytes) {
            return Answer::Failure(fmt::format("The web folder \"{0}\" holds more than {1} bytes", folder.string(), maxBytes));
        }
        auto bytes = ReadWhole(source, size);
        if (!bytes) return Answer::Failure(fmt::format("The web file \"{0}\" cannot be read", (folder / relative).string()));
        total += size;
        loaded->_files.emplace(relative, Prepare(name, std::move(*bytes)));
    }
    if (error) {
        return Answer::Failure(fmt::format("The web folder \"{0}\" cannot be read: {1}", folder.string(), error.message()));
    }
    if (skipped) std::sort(skipped->begin(), skipped->end());
    if (!machinery.empty()) {
        std::sort(machinery.begin(), machinery.end());
        std::string names;
        for (const auto& name : machinery) names += (names.empty() ? "" : ", ") + name;
        skip(fmt::format("the build tool's own files, not served: {0}", names));
    }
    if (!loaded->_files.contains("index.html")) {
        return Answer::Failure(fmt::format("The web folder \"{0}\" has no index.html", folder.string()));
    }
    return std::shared_ptr<const WebFolder>(std::move(loaded));
}

WebFolder::File WebFolder::Prepare(const std::string& name, std::string bytes) {
    File file;
    file.contentType = ContentType(name);
    // 128 bits of the content's hash: the tag changes with every change of the bytes.
    const std::string hash = Sha256Hex(bytes).substr(0, 32);
    file.etag = "\"" + hash + "\"";
    std::string packed = Gzip(bytes);
    if (!packed.empty() && packed.size() < bytes.size()) {
        file.gzip = std::make_shared<const std::string>(std::move(packed));
        file.gzipEtag = "\"" + hash + "-gz\"";
    }
    file.identity = std::make_shared<const std::string>(std::move(bytes));
    return file;
}

bool WebFolder::Serves(std::string_view path) {
    return path == Prefix.substr(0, Prefix.size() - 1) || path.substr(0, Prefix.size()) == Prefix;
}

const WebFolder::File* WebFolder::Find(std::string_view relative) const {
    std::string name(relative);
    if (name.empty() || name.back() == '/') name += "index.html";
    // Every segment must be a plain name: no empty, "." or ".." segment, nothing hidden, no
    // backslash or control character. Only loaded files can be found anyway; this keeps a
    // traversal attempt from ever reaching a lookup.
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment(name.data() + start, end - start);
        if (segment.empty() || segment.front() == '.') return nullptr;
        for (unsigned char c : segment) {
            if (c < 0x20 || c == 0x7f || c == '\\') return nullptr;
        }
        start = end + 1;
    }
    const auto found = _files.find(name);
    return found == _files.end() ? nullptr : &found->second;
}

HttpResponse WebFolder::Answer(const HttpRequest& request) const {
    if (request.method != "GET") {
        HttpResponse response = Plain(405, "method not allowed\n");
        response.headers.emplace_back("Allow", "GET, HEAD");
        return response;
    }
    if (request.path.size() < Prefix.size()) {
        // "/play": the page's relative names resolve against "/play/".
        HttpResponse response = Plain(301, "moved to " + std::string(Prefix) + "\n");
        response.headers.emplace_back("Location", std::string(Prefix) + (request.query.empty() ? "" : "?" + request.query));
        return response;
    }
    const File* file = Find(std::string_view(request.path).substr(Prefix.size()));
    if (!file) return Plain(404, "not found\n");

    const bool gzip = file->gzip && AcceptsGzip(request.Header("Accept-Encoding"));
    HttpResponse response;
    response.contentType = file->contentType;
    auto& headers = response.headers;
    headers.emplace_back("ETag", gzip ? file->gzipEtag : file->etag);
    // The names carry no hash, so every load asks again; an unchanged file costs a 304.
    headers.emplace_back("Cache-Control", "no-cache");
    headers.emplace_back("X-Content-Type-Options", "nosniff");
    if (file->gzip) headers.emplace_back("Vary", "Accept-Encoding");
    if (file->contentType.rfind("text/html", 0) == 0) {
        headers.emplace_back("Content-Security-Policy", Policy);
        headers.emplace_back("Referrer-Policy", "no-referrer");
    }
    if (request.HasHeader("If-None-Match") && Matches(request.Header("If-None-Match"), file->etag, file->gzipEtag)) {
        response.status = 304;
        return response;
    }
    if (gzip) headers.emplace_back("Content-Encoding", "gzip");
    response.sharedBody = gzip ? file->gzip : file->identity;
    return response;
}

}  // namespace Vorn::Server
