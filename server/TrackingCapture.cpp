/*
 * Holds posted JSON documents in memory as text, in a queue that drops its oldest entry when full.
 * One mutex guards the queue in all three handlers.
 */
#include "server/TrackingCapture.h"

#include "server/JsonInput.h"

namespace Vorn::Server {

Reply TrackingCapture::Add(const Call& call) {
    if (call.body.size() > MaxDocumentBytes) return Reply::Refuse(413, "document too large");
    // The depth is checked before the document is built: writing it out again recurses once per
    // level.
    if (!ParseStrictJson(call.body)) return Reply::Refuse(400, "a document is a JSON object of at most 64 levels");
    const auto document = nlohmann::ordered_json::parse(call.body, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object()) return Reply::Refuse(400, "a document is a JSON object");
    std::lock_guard lock(_mutex);
    // Stored as compact text: the spacing of the request is lost, the order of the keys is kept.
    _documents.push_back(document.dump());
    // Each call adds one document under the lock, so dropping one is enough to stay within the
    // limit.
    if (_documents.size() > MaxDocuments) _documents.pop_front();
    return Reply::NoContent();
}

Reply TrackingCapture::List(const Call&) const {
    auto documents = nlohmann::ordered_json::array();
    std::lock_guard lock(_mutex);
    // The text came from dump(), so parsing it again does not fail.
    for (const auto& text : _documents) documents.push_back(nlohmann::ordered_json::parse(text));
    return Reply::Ok({{"documents", std::move(documents)}});
}

Reply TrackingCapture::Clear(const Call&) {
    std::lock_guard lock(_mutex);
    _documents.clear();
    return Reply::NoContent();
}

}  // namespace Vorn::Server
