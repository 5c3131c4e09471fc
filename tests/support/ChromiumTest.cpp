/*
 * Tests the Chromium wrapper and its pages against a real browser and a local HTTP server. The
 * fixture's tests share one browser and one server, started before the first and dropped after the
 * last, and each opens its own pages, so recorded events and console lines do not mix. The last
 * test stands outside the fixture, because it starts and ends browsers itself to look at what
 * remains of their processes and folders.
 */
#include "support/Chromium.h"

#include "platform/engine/render/ImageEncoding.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <signal.h>

namespace Vorn::Testing {
namespace {

using nlohmann::json;
using Point = DevToolsPage::Point;
using std::chrono::milliseconds;

// A page that records the input it gets, on an orange background with a blue square at
// (100, 200)-(200, 300); and one that is only storage.
constexpr const char* InputPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>input</title>
<style>html, body { margin: 0; height: 100%; background: rgb(200, 40, 10); }
#square { position: absolute; left: 100px; top: 200px; width: 100px; height: 100px; background: rgb(0, 0, 255); }</style>
</head><body><div id="square"></div>
<script>
window.events = [];
const keep = (type, x, y) => window.events.push({type, x: Math.round(x), y: Math.round(y)});
for (const type of ['touchstart', 'touchmove', 'touchend'])
  addEventListener(type, e => { const t = e.changedTouches[0]; keep(type, t.clientX, t.clientY); }, {passive: true});
for (const type of ['mousedown', 'mouseup', 'click'])
  addEventListener(type, e => keep(type, e.clientX, e.clientY));
addEventListener('keydown', e => window.events.push({type: 'keydown', key: e.key}));
console.log('page says', 42);
console.error('page complains');
setTimeout(() => { throw new Error('uncaught in a timer'); }, 0);
</script></body></html>)";

// Starting a browser is slow, so one serves the whole suite. Only the default context's storage
// carries over from one test to the next.
class ChromiumTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<LoopbackServer>([](const LoopbackServer::Request& request) {
            // Only these two paths exist; anything else is a 404, which the navigation test relies
            // on.
            if (request.path == "/input" || request.path == "/storage")
                return LoopbackServer::Answer{200, request.path == "/input" ? InputPage : "<!doctype html><title>s</title>", "text/html"};
            return LoopbackServer::Answer{404, "<!doctype html><p>nothing here</p>", "text/html"};
        });
        // A failed start is only remembered here. SetUp() then fails each test with the stored
        // message before its body can use the null browser.
        auto started = Chromium::Start();
        if (started) browser = std::move(started.Value());
        else startError = started.ErrorMessage();
    }
    static void TearDownTestSuite() {
        browser.reset();
        server.reset();
    }
    void SetUp() override { ASSERT_TRUE(browser) << startError; }

    // Answers null after recording the failure, so a caller has to assert the page before using
    // it.
    std::unique_ptr<DevToolsPage> Open(const std::string& path, bool ownStorage = false,
                                       const DevToolsPage::Viewport& viewport = {}) {
        auto page = browser->OpenPage(ownStorage, viewport);
        if (!page) {
            ADD_FAILURE() << page.ErrorMessage();
            return nullptr;
        }
        // BaseUrl() is joined to a path without its leading slash, so "/input" is passed on as
        // "input".
        if (auto loaded = page.Value()->Navigate(server->BaseUrl() + path.substr(1)); !loaded) {
            ADD_FAILURE() << loaded.ErrorMessage();
            return nullptr;
        }
        return std::move(page.Value());
    }

    static inline std::unique_ptr<LoopbackServer> server;
    static inline std::unique_ptr<Chromium> browser;
    static inline std::string startError;
};

TEST_F(ChromiumTest, EvaluatesExpressionsAndAwaitsTheirPromises) {
    auto page = Open("/input");
    ASSERT_TRUE(page);
    // Covers plain values, nested JSON, settled and late promises. JavaScript's undefined arrives
    // as JSON null. In the expected object, nlohmann reads a braced list of pairs that begin with
    // strings as an object and {1, true, nullptr} as an array.
    const struct {
        const char* expression;
        json value;
    } cases[] = {
        {"1 + 2", 3},
        {"'a' + 'b'", "ab"},
        {"({list: [1, true, null], text: 'x'})", {{"list", {1, true, nullptr}}, {"text", "x"}}},
        {"undefined", nullptr},
        {"Promise.resolve(7)", 7},
        {"new Promise(done => setTimeout(() => done('late'), 100))", "late"},
        {"document.title", "input"},
    };
    for (const auto& c : cases) {
        auto value = page->Evaluate(c.expression);
        // Asks whether the call succeeded, not what it answered: a null value passes here and is
        // compared below. The assertion also guards the dereference.
        ASSERT_TRUE(value) << c.expression << ": " << value.ErrorMessage();
        EXPECT_EQ(*value, c.value) << c.expression;
    }
}

TEST_F(ChromiumTest, ThrownAndRejectedExpressionsAreErrorsWithTheirText) {
    auto page = Open("/input");
    ASSERT_TRUE(page);
    // A throw, a rejected promise, a failure at run time and one at parsing all have to come back
    // as errors. Only a fragment is compared, as the rest of the wording is the browser's.
    const struct {
        const char* expression;
        const char* text;
    } cases[] = {
        {"throw new Error('boom')", "boom"},
        {"Promise.reject(new Error('refused'))", "refused"},
        {"noSuchName + 1", "ReferenceError"},
        {"(", "SyntaxError"},
    };
    for (const auto& c : cases) {
        auto value = page->Evaluate(c.expression);
        ASSERT_FALSE(value) << c.expression << " gave " << value->dump();
        EXPECT_NE(value.ErrorMessage().find(c.text), std::string::npos) << c.expression << ": " << value.ErrorMessage();
    }
}

// A promise that never settles costs its time-out and no more; its answer, should one come, is
// not taken for a later call's.
TEST_F(ChromiumTest, AnEvaluationThatNeverSettlesTimesOutAndThePageStillAnswers) {
    auto page = Open("/input");
    ASSERT_TRUE(page);
    // The call gives up at 200 ms, while the page settles the promise at 600 ms.
    auto hung = page->Evaluate("new Promise(done => setTimeout(() => done('too late'), 600))", milliseconds(200));
    ASSERT_FALSE(hung);
    EXPECT_NE(hung.ErrorMessage().find("no answer within 200 ms"), std::string::npos) << hung.ErrorMessage();
    // Begins at about 200 ms and settles at about 1000 ms, so the late answer of the first call
    // comes in while this one is waiting. Were answers taken in order of arrival instead of by
    // call, this would read 'too late'. The 800 ms must stay longer than the 400 ms the first
    // promise has left.
    auto next = page->Evaluate("new Promise(done => setTimeout(() => done('mine'), 800))");
    ASSERT_TRUE(next) << next.ErrorMessage();
    EXPECT_EQ(*next, "mine");
}

TEST_F(ChromiumTest, WaitsForAConditionUntilItsDeadline) {
    auto page = Open("/input");
    ASSERT_TRUE(page);
    // The trailing 0 makes the expression end at once with a plain value; the timer sets the
    // variable 300 ms later.
    ASSERT_TRUE(page->Evaluate("setTimeout(() => window.later = 5, 300), 0"));
    // False at first and true after about 300 ms, so this passes only if the condition is asked
    // again. The 5 s are slack for a slow machine.
    auto waited = page->WaitFor("window.later === 5", milliseconds(5000));
    EXPECT_TRUE(waited) << waited.ErrorMessage();
    const auto start = std::chrono::steady_clock::now();
    auto never = page->WaitFor("window.never === true", milliseconds(400));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(never);
    EXPECT_NE(never.ErrorMessage().find("window.never === true"), std::string::npos) << never.ErrorMessage();
    // The limit is far above the 400 ms asked for, so that a busy machine does not fail the test,
    // yet it still catches a wait that ignores its deadline.
    EXPECT_LT(took, std::chrono::seconds(3));
    // A condition that throws reports the exception.
    auto broken = page->WaitFor("window.no.such.thing", milliseconds(200));
    // window.no is undefined, and reading a property of undefined throws a TypeError.
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.ErrorMessage().find("TypeError"), std::string::npos) << broken.ErrorMessage();
}

TEST_F(ChromiumTest, NavigationToAPageThatIsNotThereIsAnError) {
    // Opened directly, because Open() would navigate first and record a failed navigation as a
    // test failure.
    auto page = browser->OpenPage();
    ASSERT_TRUE(page) << page.ErrorMessage();
    // The server does send a page with its 404, so the browser has something to show; the status
    // alone makes this an error.
    auto missing = page.Value()->Navigate(server->BaseUrl() + "missing");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("HTTP status 404"), std::string::npos) << missing.ErrorMessage();
    std::string closedUrl;
    {
        // Lives only to the end of the block. Its port was free a moment ago and has no listener
        // afterwards, so connecting to it is refused.
        LoopbackServer gone([](const LoopbackServer::Request&) { return LoopbackServer::Answer{}; });
        closedUrl = gone.BaseUrl();
    }
    auto refused = page.Value()->Navigate(closedUrl, milliseconds(5000));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.ErrorMessage().find("ERR_CONNECTION_REFUSED"), std::string::npos) << refused.ErrorMessage();
    SilentServer silent;  // accepts, never answers
    // The connection is accepted, so only the time-out can end this. Just the failure is checked,
    // not its text.
    auto hanging = page.Value()->Navigate(silent.BaseUrl(), milliseconds(500));
    EXPECT_FALSE(hanging);
}

TEST_F(ChromiumTest, TouchMouseAndKeysReachThePageAtTheirCoordinates) {
    auto page = Open("/input");
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->Tap({120, 230}));
    // Given 100 ms, a tap yields the same events as one without.
    ASSERT_TRUE(page->Tap({50, 60}, milliseconds(100)));
    // The 200 pixels from y 500 to 300 are split into 4 steps of 50, giving moves at 450, 400, 350
    // and 300; the touch then ends at 300.
    ASSERT_TRUE(page->Swipe({300, 500}, {300, 300}, 4));
    ASSERT_TRUE(page->Click({30, 40}));
    ASSERT_TRUE(page->PressKey("Escape"));
    auto events = page->Evaluate("window.events");
    ASSERT_TRUE(events) << events.ErrorMessage();
    // A tap the page does not cancel is followed by the mouse events a browser makes of it, as
    // on a phone; a swipe is not.
    const json expected = json::parse(R"([
        {"type": "touchstart", "x": 120, "y": 230}, {"type": "touchend", "x": 120, "y": 230},
        {"type": "mousedown", "x": 120, "y": 230}, {"type": "mouseup", "x": 120, "y": 230}, {"type": "click", "x": 120, "y": 230},
        {"type": "touchstart", "x": 50, "y": 60}, {"type": "touchend", "x": 50, "y": 60},
        {"type": "mousedown", "x": 50, "y": 60}, {"type": "mouseup", "x": 50, "y": 60}, {"type": "click", "x": 50, "y": 60},
        {"type": "touchstart", "x": 300, "y": 500},
        {"type": "touchmove", "x": 300, "y": 450}, {"type": "touchmove", "x": 300, "y": 400},
        {"type": "touchmove", "x": 300, "y": 350}, {"type": "touchmove", "x": 300, "y": 300},
        {"type": "touchend", "x": 300, "y": 300},
        {"type": "mousedown", "x": 30, "y": 40}, {"type": "mouseup", "x": 30, "y": 40}, {"type": "click", "x": 30, "y": 40},
        {"type": "keydown", "key": "Escape"}
    ])");
    // The array is compared whole, so a missing, additional or misplaced event fails. Printing all
    // events shows which one it was.
    EXPECT_EQ(*events, expected) << events->dump(1);
}

TEST_F(ChromiumTest, ScreenshotsShowTheViewportInDevicePixels) {
    // Sizes are device pixels: the same 540 by 960 viewport gives 1080 by 1920 at scale 2.
    const struct {
        double scale;
        int width;
        int height;
    } cases[] = {{1.0, 540, 960}, {2.0, 1080, 1920}};
    for (const auto& c : cases) {
        DevToolsPage::Viewport viewport;
        viewport.deviceScale = c.scale;
        auto page = Open("/input", false, viewport);
        ASSERT_TRUE(page);
        auto png = page->Screenshot();
        ASSERT_TRUE(png) << png.ErrorMessage();
        auto image = Platform::Engine::ImageEncoding::Decode(*png);
        ASSERT_TRUE(image) << image.ErrorMessage();
        // Fatal on purpose: the pixel reads below are only inside the image if its size is right.
        ASSERT_EQ(image->Width(), c.width);
        ASSERT_EQ(image->Height(), c.height);
        // Takes page coordinates and scales them, so the same points serve both cases: (205, 250)
        // reads pixel (410, 500) at scale 2.
        auto at = [&](double x, double y) {
            const uint8_t* p = image->Pixel(static_cast<int>(x * c.scale), static_cast<int>(y * c.scale));
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        EXPECT_EQ(at(20, 20), (std::array<int, 3>{200, 40, 10})) << "background at scale " << c.scale;
        EXPECT_EQ(at(150, 250), (std::array<int, 3>{0, 0, 255})) << "square at scale " << c.scale;
        // The square ends at x = 200, so this point lies 5 page pixels beyond it. It would turn
        // blue if the page were drawn too large or shifted right.
        EXPECT_EQ(at(205, 250), (std::array<int, 3>{200, 40, 10})) << "right of the square at scale " << c.scale;
    }
}

TEST_F(ChromiumTest, KeepsTheConsoleLinesAndUncaughtExceptions) {
    auto page = Open("/input");
    ASSERT_TRUE(page);
    // The page throws from a zero-delay timer, which may run after loading is done. Waiting 50 ms
    // inside the page lets that exception happen before the console is read.
    ASSERT_TRUE(page->WaitFor("new Promise(done => setTimeout(() => done(true), 50))"));
    const std::string text = page->ConsoleText();
    for (const char* line : {"log: page says 42", "error: page complains", "uncaught in a timer"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// Pages of one browser context share their storage, as two tabs do; a page of its own context
// sees none of it; a reload keeps it.
TEST_F(ChromiumTest, PagesOfTheirOwnContextHaveTheirOwnStorage) {
    // The first two pages share the default context; the third gets one of its own.
    auto first = Open("/storage");
    auto sameContext = Open("/storage");
    auto own = Open("/storage", true);
    ASSERT_TRUE(first && sameContext && own);
    ASSERT_TRUE(first->Evaluate("localStorage.setItem('coins', '1234'), document.cookie = 'c=1', 0"));
    EXPECT_EQ(*sameContext->Evaluate("localStorage.getItem('coins')"), "1234");
    // getItem answers null for a key that was never set, which arrives as JSON null.
    EXPECT_EQ(*own->Evaluate("localStorage.getItem('coins')"), nullptr);
    EXPECT_EQ(*own->Evaluate("document.cookie"), "");
    // A different value under the same key shows, once the first page still reads 1234 after its
    // reload, that writes do not cross in this direction either.
    ASSERT_TRUE(own->Evaluate("localStorage.setItem('coins', '5'), 0"));
    ASSERT_TRUE(first->Reload());
    EXPECT_EQ(*first->Evaluate("localStorage.getItem('coins')"), "1234");
}

// Without a browser (or with a browser gone) every call is an error, at once; the browser's
// processes and profile go with the object.
TEST(ChromiumProcess, EndsWithItsProcessGroupAndProfile) {
    // A browser that is not there, one that ends at once, one that never says where it listens
    // (its children too): each an error within the start's time-out, nothing left running.
    TempFolder scripts;
    // Writes a shell script that stands in for the browser. It must be executable, or Start()
    // would refuse it before running anything.
    const auto script = [&](const char* name, const std::string& body) {
        const auto path = scripts / name;
        TempFolder::Write(path, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    };
    // The hanging script stores the process id of its background sleep here, so that the test can
    // look for that child later.
    const std::string pidFile = (scripts / "child.pid").string();
    const struct {
        std::string program;
        const char* error;
    } broken[] = {
        {"/nonexistent/chromium", "/nonexistent/chromium"},
        {script("ends", "echo 'no display' >&2; exit 1"), "ended at start:\nno display"},
        {script("hangs", "sleep 60 & echo $! > " + pidFile + "; sleep 60"), "printed no DevTools address in time"},
    };
    for (const auto& c : broken) {
        const auto start = std::chrono::steady_clock::now();
        // A start time-out of one second keeps the hanging case short.
        auto failed = Chromium::Start(Chromium::Settings{c.program, {}, milliseconds(1000)});
        ASSERT_FALSE(failed) << c.program;
        EXPECT_NE(failed.ErrorMessage().find(c.error), std::string::npos) << failed.ErrorMessage();
        // The hanging case takes its 1 s of start-up and then at most two waits of 5 s in the
        // shutdown, since there is no connection to ask over; 15 s leaves room for that.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << c.program;
    }
    const std::string child = TempFolder::Read(pidFile);
    // std::stoi throws on an empty string, so a script that never wrote its id has to fail here.
    ASSERT_FALSE(child.empty());
    // Signal 0 sends nothing and only tells whether the process exists. The child belongs to the
    // script's process group, so ending the group has to reach it too.
    EXPECT_NE(::kill(std::stoi(child), 0), 0) << "the hanging browser's child outlived it";

    auto started = Chromium::Start();
    ASSERT_TRUE(started) << started.ErrorMessage();
    auto browser = std::move(started.Value());
    // The group and the folder are copied now, because the object that knows them is about to be
    // destroyed.
    const pid_t group = browser->ProcessGroup();
    const std::filesystem::path profile = browser->ProfileFolder();
    ASSERT_TRUE(std::filesystem::exists(profile));
    auto page = browser->OpenPage(true);
    ASSERT_TRUE(page) << page.ErrorMessage();
    ASSERT_TRUE(page.Value()->Evaluate("1"));
    // Shows that the probe finds the group while the browser runs; without this, the failing probe
    // below would prove nothing.
    EXPECT_EQ(::kill(-group, 0), 0);

    // Returns once the shutdown is over, so the checks below need no waiting.
    browser.reset();
    EXPECT_NE(::kill(-group, 0), 0) << "a process of the browser's group outlived it";
    EXPECT_FALSE(std::filesystem::exists(profile));
    const auto start = std::chrono::steady_clock::now();
    // The page still holds the connection, which has lost its browser. The call has to fail
    // promptly and not sit out a time-out, hence the limit of 2 s.
    EXPECT_FALSE(page.Value()->Evaluate("1"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Dropping a page after its browser must work as well, so it is done here explicitly.
    page.Value().reset();
}

}  // namespace
}  // namespace Vorn::Testing
