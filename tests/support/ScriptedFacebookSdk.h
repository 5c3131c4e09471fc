/*
 * Replaces the Facebook SDK with one that is always initialized and stays logged in until LogOut
 * or the test changes the flag. Graph reads wait in a list until the test answers them by path.
 * Login, delete, app request and share calls drop their callbacks, so code that waits for one of
 * those never continues.
 */
#pragma once

#include "platform/services/facebook/IFacebookSdk.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Testing {

// An SDK whose Graph answers the test gives by hand: every GET is kept with its callback until
// Answer() is called for its path.
class ScriptedFacebookSdk final : public Platform::Services::IFacebookSdk {
public:
    using GraphCallback = std::function<void(const Platform::Services::FacebookGraphResult&)>;

    bool IsInitialized() const override { return true; }
    // Calls back before returning, so the caller must be ready for that; an empty callback is
    // allowed.
    void Init(std::function<void()> done) override {
        if (done) done();
    }
    bool IsLoggedIn() const override { return loggedIn; }
    void LogInWithReadPermissions(std::vector<std::string>,
                                  std::function<void(const Platform::Services::FacebookLoginResult&)>) override {}
    void LogOut() override { loggedIn = false; }
    std::optional<Platform::Services::FacebookAccessToken> CurrentAccessToken() const override {
        return loggedIn ? std::optional<Platform::Services::FacebookAccessToken>({"me", "token"}) : std::nullopt;
    }
    // A list of pairs and not a map, so two requests for the same path both wait, in order.
    void GraphGet(std::string path, GraphCallback callback) override { pending.emplace_back(path, std::move(callback)); }
    void GraphDelete(std::string, GraphCallback) override {}
    void AppRequest(Platform::Services::FacebookAppRequestDialog,
                    std::function<void(const Platform::Services::FacebookAppRequestResult&)>) override {}
    void ShareLink(Platform::Services::FacebookShareDialog,
                   std::function<void(const Platform::Services::FacebookShareResult&)>) override {}

    // Answers the oldest request for path with a raw JSON text (decoded as the SDK does).
    bool Answer(const std::string& path, const std::string& raw, Model::Picture texture = nullptr,
                std::string error = {}, bool cancelled = false) {
        // With "a", "b", "a" waiting, an answer for "a" settles the first and leaves "b", "a".
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->first != path) continue;
            // Taken out and erased before it runs: the callback may start another GraphGet, which
            // can reallocate the list and invalidate the iterator.
            auto callback = std::move(it->second);
            pending.erase(it);
            Platform::Services::FacebookGraphResult result;
            result.RawResult = raw;
            result.Error = std::move(error);
            result.Cancelled = cancelled;
            auto json = Json::Value::parse(raw, nullptr, false);
            // Malformed text or a JSON array leaves the dictionary as it was constructed, while
            // RawResult still carries the text.
            if (!json.is_discarded() && json.is_object()) result.ResultDictionary = json;
            result.Texture = std::move(texture);
            callback(result);
            return true;
        }
        return false;
    }
    std::vector<std::string> PendingPaths() const {
        std::vector<std::string> paths;
        for (const auto& p : pending) paths.push_back(p.first);
        return paths;
    }

    bool loggedIn = true;
    std::vector<std::pair<std::string, GraphCallback>> pending;
};

}  // namespace Vorn::Testing
