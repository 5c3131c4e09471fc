/*
 * Runs the game in Chromium against a backend process of its own and lets tests drive and inspect
 * both. SetUp starts the backend, which also serves the web build, then the browser; OpenGame
 * loads the page and waits for its first frame, after which the page's vorn object can be asked
 * for state and widgets. Account helpers bypass the backend's interface and open its SQLite file
 * in the shared data folder. WaitWidget and BackendCoins report absence quietly so that callers
 * can poll with them, while the waits, taps and edits that a test relies on record a test failure
 * themselves.
 */
#include "web/WebGameFixture.h"

#include "platform/http/CurlHttpClient.h"
#include "support/HttpAwait.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <thread>

namespace Vorn::Testing {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
// A finger rests about this long on the glass in a tap; the game sees the press and the release in
// different frames, as on a phone.
constexpr std::chrono::milliseconds FingerTap{80};

// The last lines of a long text, for a failure message.
std::string Tail(const std::string& text, size_t lines = 40) {
    size_t at = text.size();
    // Each round steps back over one line break, lines + 1 in all, since log text usually ends
    // with one: "a\nb\n" with lines = 1 gives "b\n". The test at > 0 keeps at - 1 from wrapping
    // around, also for an empty text.
    for (size_t n = 0; n <= lines && at != std::string::npos && at > 0; ++n) at = text.rfind('\n', at - 1);
    // Running out of line breaks means the text is short enough to be returned whole.
    return at == std::string::npos || at == 0 ? text : text.substr(at + 1);
}

}  // namespace

std::filesystem::path WebGameFixture::WebBuild() { return VORN_WEB_DIR; }

void WebGameFixture::SetUp() {
    ASSERT_TRUE(std::filesystem::exists(WebBuild() / "index.html"))
        << "no browser build in " << WebBuild().string()
        << ": run scripts/build-web first (or point -DVORN_WEB_DIR=... at one, or configure with "
           "-DVORN_BROWSER_TESTS=OFF to leave the browser tests out)";
    // The backend keeps its database in the fixture's folder, where BackendCoins and
    // EditBackendAccount look for it.
    auto started = BackendProcess::Start({"--data", data.Path().string(), "--test-controls", "--web", WebBuild().string()});
    ASSERT_TRUE(started) << "vorn-backend --web: " << started.ErrorMessage();
    backend = std::move(started.Value());
    auto chromium = Chromium::Start();
    ASSERT_TRUE(chromium) << chromium.ErrorMessage();
    browser = std::move(chromium.Value());
}

void WebGameFixture::TearDown() {
    // The browser goes first, so no page is left running against a backend that is gone.
    browser.reset();
    backend.reset();
}

std::string WebGameFixture::PlayUrl(const std::string& query) const {
    return fmt::format("http://127.0.0.1:{}/play/{}{}", backend->Port(), query.empty() ? "" : "?", query);
}

std::string WebGameFixture::Diagnostics(DevToolsPage& page) {
    (void)page.Evaluate("0", Milliseconds(2000));  // the console lines that are on their way
    return "\n--- the page's console:\n" + Tail(page.ConsoleText()) + "--- the backend's log:\n" +
           (backend ? Tail(backend->Output()) : std::string("(none)\n"));
}

bool WebGameFixture::WaitReady(DevToolsPage& page) {
    // Going through window.vorn gives a falsy value instead of an exception while the page's
    // script has not defined it yet. The promise is mapped to true because the value it resolves
    // to need not be truthy.
    auto ready = page.WaitFor("window.vorn && vorn.ready && vorn.ready.then(() => true)", Milliseconds(60'000));
    if (!ready) ADD_FAILURE() << "the game showed no first frame: " << ready.ErrorMessage() << Diagnostics(page);
    return ready.Ok();
}

std::unique_ptr<DevToolsPage> WebGameFixture::OpenGame(const std::string& query) {
    auto page = browser->OpenPage(true);
    if (!page) {
        ADD_FAILURE() << page.ErrorMessage();
        return nullptr;
    }
    auto& opened = *page.Value();
    if (auto loaded = opened.Navigate(PlayUrl(query), Milliseconds(30'000)); !loaded) {
        ADD_FAILURE() << "the game's page: " << loaded.ErrorMessage() << Diagnostics(opened);
        return nullptr;
    }
    // WaitReady has already recorded the failure, so nothing is added here.
    if (!WaitReady(opened)) return nullptr;
    return std::move(page.Value());
}

json WebGameFixture::State(DevToolsPage& page) {
    auto state = page.Evaluate("vorn.state()");
    if (!state || !state->is_object()) {
        ADD_FAILURE() << "vorn.state(): " << (state ? state->dump() : state.ErrorMessage()) << Diagnostics(page);
        // This converts to a JSON null, which callers can recognise with is_null().
        return nullptr;
    }
    return *state;
}

bool WebGameFixture::WaitState(DevToolsPage& page, const std::string& condition, Milliseconds timeout) {
    // The condition becomes the body of a function whose parameter s is the current state:
    // "s.frame >= 60" is sent as (s => s.frame >= 60)(vorn.state()).
    auto waited = page.WaitFor("(s => " + condition + ")(vorn.state())", timeout);
    if (!waited) {
        auto state = page.Evaluate("vorn.state()");
        ADD_FAILURE() << waited.ErrorMessage() << "\nthe state: " << (state ? state->dump() : state.ErrorMessage())
                      << Diagnostics(page);
    }
    return waited.Ok();
}

std::optional<json> WebGameFixture::WaitWidget(DevToolsPage& page, const std::string& name, Milliseconds timeout) {
    // dump() turns the name into a quoted and escaped literal, giving vorn.widget("SpinButton").
    const std::string call = "vorn.widget(" + json(name).dump() + ")";
    if (!page.WaitFor(call + " !== null", timeout)) return std::nullopt;
    auto rectangle = page.Evaluate(call);
    // The widget can disappear between the wait and this second call, so the answer is checked
    // again.
    if (!rectangle || !rectangle->is_object()) return std::nullopt;
    return *rectangle;
}

bool WebGameFixture::TapWidget(DevToolsPage& page, const std::string& name, Milliseconds timeout) {
    auto rectangle = WaitWidget(page, name, timeout);
    if (!rectangle) {
        auto state = page.Evaluate("vorn.state()");
        ADD_FAILURE() << "the widget " << name << " did not show; the state: "
                      << (state ? state->dump() : state.ErrorMessage()) << Diagnostics(page);
        return false;
    }
    // The tap goes to the centre: x = 100 with w = 50 gives 125. The rectangle is used as page
    // coordinates directly, unlike the positions in TapGame, which need converting first.
    const DevToolsPage::Point middle{rectangle->value("x", 0.0) + rectangle->value("w", 0.0) / 2,
                                     rectangle->value("y", 0.0) + rectangle->value("h", 0.0) / 2};
    auto tapped = page.Tap(middle, FingerTap);
    if (!tapped) ADD_FAILURE() << "tap on " << name << ": " << tapped.ErrorMessage();
    return tapped.Ok();
}

std::optional<json> WebGameFixture::CallHook(DevToolsPage& page, const std::string& hook, const std::string& arguments) {
    // Asked separately so that a missing hook gets its own message, distinct from a hook that
    // exists but fails.
    auto present = page.Evaluate("typeof vorn." + hook + " === 'function'");
    if (!present || *present != true) {
        ADD_FAILURE() << "the page has no vorn." << hook << "() (asked for by the browser tests in docs of the web contract)";
        return std::nullopt;
    }
    // The arguments are pasted in as JavaScript source, so a string among them must arrive already
    // quoted.
    auto answer = page.Evaluate("vorn." + hook + "(" + arguments + ")");
    if (!answer) {
        ADD_FAILURE() << "vorn." << hook << "(" << arguments << "): " << answer.ErrorMessage() << Diagnostics(page);
        return std::nullopt;
    }
    return *answer;
}

std::optional<int64_t> WebGameFixture::BackendCoins(const std::string& column, const std::string& value) {
    // A column name cannot be bound as a parameter and is joined into the SQL text below, so only
    // these two names are accepted; the value itself is bound.
    if (column != "uid" && column != "fb_id") return std::nullopt;
    const std::string file = (data.Path() / "vorn-backend.sqlite").string();
    sqlite3* db = nullptr;
    std::optional<int64_t> coins;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The backend has the same file open, so a lock is waited out for up to two seconds
        // instead of failing the read at once.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT public_data FROM accounts WHERE " + column + " = ?";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, value.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                // Parsing without exceptions: NULL or malformed text gives a discarded value,
                // which is_object() rejects, leaving the result empty.
                const json document = json::parse(text ? text : "", nullptr, false);
                if (document.is_object() && document.contains("Coins") && document["Coins"].is_number_integer())
                    coins = document["Coins"].get<int64_t>();
            }
        }
        sqlite3_finalize(statement);
    }
    // Reached even when opening failed, because SQLite usually hands out a handle then too, and it
    // has to be closed.
    sqlite3_close(db);
    return coins;
}

bool WebGameFixture::WaitBackendCoins(const std::string& column, const std::string& value, int64_t coins,
                                      Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::optional<int64_t> held;
    while (Clock::now() < deadline) {
        held = BackendCoins(column, value);
        // An empty optional equals no amount, so an account that does not exist yet is simply
        // polled again until the deadline.
        if (held == coins) return true;
        std::this_thread::sleep_for(Milliseconds(100));
    }
    ADD_FAILURE() << "the backend holds " << (held ? std::to_string(*held) : std::string("no coins")) << " for "
                  << column << " " << value << ", the page " << coins;
    return false;
}

bool WebGameFixture::EditBackendAccount(const std::string& facebookId,
                                        const std::function<void(json& privateDocument, json& publicDocument)>& edit) {
    const std::string file = (data.Path() / "vorn-backend.sqlite").string();
    sqlite3* db = nullptr;
    bool done = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT private_data, public_data FROM accounts WHERE fb_id = ?", -1, &read, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(read, 1, facebookId.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(read) == SQLITE_ROW) {
                const auto text = [&](int column) {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(read, column));
                    return json::parse(t ? t : "", nullptr, false);
                };
                json privateDocument = text(0), publicDocument = text(1);
                // The read ends before the update so that its lock on the database is released.
                // Clearing the pointer makes the later sqlite3_finalize a no-op instead of a
                // second release of the same statement.
                sqlite3_finalize(read);
                read = nullptr;
                if (privateDocument.is_object() && publicDocument.is_object()) {
                    edit(privateDocument, publicDocument);
                    // Set after the edit, so the callback cannot undo the raise. A revision of 7
                    // becomes 1007 and a missing one 1000; the same number is bound to the
                    // revision column below, which keeps column and document in agreement.
                    privateDocument["Revision"] = privateDocument.value("Revision", 0) + 1000;
                    sqlite3_stmt* write = nullptr;
                    if (sqlite3_prepare_v2(db, "UPDATE accounts SET private_data = ?, public_data = ?, revision = ? WHERE fb_id = ?",
                                           -1, &write, nullptr) == SQLITE_OK) {
                        const std::string p = privateDocument.dump(), q = publicDocument.dump();
                        sqlite3_bind_text(write, 1, p.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_text(write, 2, q.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_int64(write, 3, privateDocument["Revision"].get<int64_t>());
                        sqlite3_bind_text(write, 4, facebookId.c_str(), -1, SQLITE_TRANSIENT);
                        // An UPDATE that matches no row also ends with SQLITE_DONE, so the change
                        // count has to confirm that one account was written.
                        done = sqlite3_step(write) == SQLITE_DONE && sqlite3_changes(db) == 1;
                    }
                    sqlite3_finalize(write);
                }
            }
        }
        sqlite3_finalize(read);
    }
    // The error text belongs to the open handle, so it is read before the close.
    if (!done) ADD_FAILURE() << "cannot change the stored account of Facebook user " << facebookId << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return done;
}

bool WebGameFixture::TapGame(DevToolsPage& page, double x, double y) {
    // x and y are positions in the game's own layout; the page converts them, as Tap expects page
    // coordinates.
    auto point = page.Evaluate("vorn.toPage(" + std::to_string(x) + ", " + std::to_string(y) + ")");
    if (!point || !point->is_object()) {
        ADD_FAILURE() << "vorn.toPage: " << (point ? point->dump() : point.ErrorMessage());
        return false;
    }
    auto tapped = page.Tap({point->value("x", 0.0), point->value("y", 0.0)}, FingerTap);
    if (!tapped) ADD_FAILURE() << tapped.ErrorMessage();
    return tapped.Ok();
}

bool WebGameFixture::Control(const std::string& path, const json& body) {
    Platform::Http::CurlHttpClient http;
    Platform::Http::HttpRequest request;
    request.method = Platform::Http::HttpMethod::Post;
    request.url = fmt::format("http://127.0.0.1:{}/{}", backend->Port(), path);
    request.body = body.dump();
    auto answer = http.Send(request);
    // The request only completes while the client is pumped, so that comes first. The order of the
    // tests also ensures that the value is read only from a resolved answer; a status of 300 or
    // more counts as failure.
    if (!PumpUntilSettled(http, answer) || !answer.IsResolved() || answer.GetValue().status >= 300) {
        ADD_FAILURE() << path << ": "
                      << (answer.IsRejected() ? answer.GetError().message
                          : answer.IsResolved() ? answer.GetValue().body
                                                : std::string("no answer"));
        return false;
    }
    return true;
}

}  // namespace Vorn::Testing
