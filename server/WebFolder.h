#pragma once

#include "platform/Result.h"
#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Server {

// The browser build's files, served under "/play/" on the service's own listener.
//
// The folder is read whole into memory when the service starts (bounded by `maxBytes`), and every
// file is compressed with gzip then, once: requests never touch the disk, so nothing that appears
// in the folder later (a half-written build, a link planted after the start) can be served, and a
// new build is served after a restart. Only regular files whose names do not start with "." are
// taken; a symbolic link is taken only when it resolves to a regular file inside the folder, and
// linked folders are not entered. The folder may be the build's own tree: CMake's and Ninja's
// files in it (CMakeFiles/, CMakeCache.txt, *.ninja, objects and libraries) are left out too. The instance is immutable once loaded and may serve from any
// number of threads at once.
class WebFolder {
public:
    // The path prefix the files are served under; "/play" itself is redirected to it.
    static constexpr std::string_view Prefix = "/play/";

    struct File {
        std::string contentType;
        std::shared_ptr<const std::string> identity;
        // Null when gzip would not make the file smaller.
        std::shared_ptr<const std::string> gzip;
        std::string etag;      // strong, from the content: "\"<hash>\""
        std::string gzipEtag;  // the gzip form's own strong tag: "\"<hash>-gz\""
    };

    // Reads the folder. Fails with a text for the log when it is missing, unreadable, holds no
    // "index.html", or its files exceed `maxBytes` together. `skipped` receives a line for each
    // entry left out (hidden, a link out of the folder, not a regular file).
    static Platform::Result<std::shared_ptr<const WebFolder>> Load(const std::filesystem::path& folder,
                                                                   size_t maxBytes, std::vector<std::string>* skipped);

    // Whether the request's path is "/play" or under "/play/".
    static bool Serves(std::string_view path);

    // The answer to a request that Serves(): the file (200, or 304 when If-None-Match holds its
    // tag), a redirect from "/play" to "/play/", 404 for anything not loaded (traversal attempts
    // included) and 405 with Allow for methods other than GET (HEAD arrives as GET).
    HttpResponse Answer(const HttpRequest& request) const;

    // The loaded files by their path under the folder ("index.html", "sodium/sodium.js").
    const std::map<std::string, File, std::less<>>& Files() const { return _files; }

private:
    // The Content-Type a file name is served with.
    static std::string ContentType(std::string_view name);
    // Whether an Accept-Encoding header value accepts gzip (q=0 refuses it).
    static bool AcceptsGzip(std::string_view acceptEncoding);
    // A file's answer forms: its type, its bytes, their gzip when smaller, and their tags.
    static File Prepare(const std::string& name, std::string bytes);
    // The loaded file at a request path under the prefix, or null.
    const File* Find(std::string_view relative) const;

    std::map<std::string, File, std::less<>> _files;
};

}  // namespace Vorn::Server
