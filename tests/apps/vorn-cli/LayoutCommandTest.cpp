// The layout of every scene and menu screen, read from outside through vorn-cli run's layout
// command, against the rules a player's eye holds it to: no two tappable widgets overlap, no text
// leaves its rectangle, no text lies under something drawn over it, and a screen's panel covers
// what is behind it.
#include "apps/CliProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;

const std::vector<std::string> OfflineRun{"run", "--store", "memory", "--offline", "--seed", "7", "--start-time", "1700000000"};

struct Box {
    float x0, y0, x1, y1;
    static std::optional<Box> Of(const JsonValue& rect) {
        if (!rect.is_array() || rect.size() != 4) return std::nullopt;
        const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        return Box{x, y, x + w, y + h};
    }
    float Overlap(const Box& o) const {
        const float w = std::min(x1, o.x1) - std::max(x0, o.x0), h = std::min(y1, o.y1) - std::max(y0, o.y0);
        return w > 0 && h > 0 ? w * h : 0.0f;
    }
    // Inside `o`, give or take `slack` pixels.
    bool Within(const Box& o, float slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
};

struct Widget {
    std::string path;
    int order = 0;
    Box rect{};
    std::optional<Box> textRect;
    std::string text;
    bool taps = false, catches = false, image = false;
    std::string sprite;
};

// One widget lies in the other's subtree (a button and its label): they are one thing on screen.
bool Related(const Widget& a, const Widget& b) {
    auto under = [](const std::string& p, const std::string& q) { return p.size() > q.size() && p.compare(0, q.size() + 1, q + "/") == 0; };
    return a.path == b.path || under(a.path, b.path) || under(b.path, a.path);
}

// `b` hangs from one of `a`'s parents (or both are top-level): drawn before `a` in the same place.
bool Beside(const Widget& a, const Widget& b) {
    const size_t slash = b.path.rfind('/');
    if (slash == std::string::npos) return true;
    const std::string parent = b.path.substr(0, slash + 1);
    return a.path.compare(0, parent.size(), parent) == 0;
}

std::vector<Widget> Widgets(const JsonValue& layout) {
    std::vector<Widget> widgets;
    for (const auto& w : layout["widgets"]) {
        Widget widget;
        widget.path = w["path"];
        widget.order = w["order"];
        widget.rect = *Box::Of(w["rect"]);
        if (w.contains("textRect")) widget.textRect = Box::Of(w["textRect"]);
        if (w["text"].is_string()) widget.text = w["text"];
        widget.taps = w["taps"];
        widget.catches = w["catches"];
        widget.image = !w["image"].is_null();
        if (widget.image) widget.sprite = w["image"];
        widgets.push_back(std::move(widget));
    }
    return widgets;
}

// What breaks the rules, one line per fault; `where` names the scene and screen.
std::vector<std::string> Faults(const JsonValue& layout) {
    std::vector<std::string> faults;
    const auto all = Widgets(layout);
    const float screenArea = layout["width"].get<float>() * layout["height"].get<float>();
    // What the player can see: a widget wholly inside one drawn later that catches the pointer
    // (an open screen's panel) is behind it, out of play, and not judged.
    std::vector<const Widget*> front;
    for (const auto& w : all) {
        bool behind = false;
        for (const auto& o : all)
            if (o.order > w.order && o.catches && o.image && !Related(w, o) && w.rect.Within(o.rect, 0.5f)) behind = true;
        if (!behind) front.push_back(&w);
    }
    for (const Widget* a : front) {
        if (a->taps)
            for (const Widget* b : front)
                if (b->taps && b->order > a->order && !Related(*a, *b) && a->rect.Overlap(b->rect) > 1.0f)
                    faults.push_back("tappable " + a->path + " overlaps tappable " + b->path);
        if (!a->textRect || a->text.empty()) continue;
        if (!a->textRect->Within(a->rect, 1.5f)) faults.push_back("text \"" + a->text + "\" of " + a->path + " leaves its rectangle");
        // The picture the text is drawn on: the last one before it, in its own tree or beside
        // one of its parents (a screen's frame), that holds it all.
        int backdrop = -1;
        for (const Widget* b : front)
            if (b->image && (Related(*a, *b) || Beside(*a, *b)) && b->order < a->order && a->textRect->Within(b->rect, 0.5f))
                backdrop = std::max(backdrop, b->order);
        for (const Widget* b : front) {
            if (Related(*a, *b) || a->textRect->Overlap(b->rect) <= 4.0f) continue;
            if (b->order <= backdrop) continue;  // the text's own backdrop, or under it: out of its way
            // Drawn over the text; or drawn under it while not the text's own backdrop nor the
            // scene's background (a picture the text lies across).
            if (b->order > a->order && (b->image || b->taps))
                faults.push_back("text \"" + a->text + "\" of " + a->path + " lies under " + b->path);
            else if (b->order < a->order && (b->image || b->taps) && b->rect.Overlap(b->rect) < screenArea * 0.9f)
                faults.push_back("text \"" + a->text + "\" of " + a->path + " lies over " + b->path);
        }
    }
    // An information panel is not covered by a picture drawn over it.
    for (const Widget* a : front)
        if (a->sprite == "panel")
            for (const Widget* b : front)
                if (b->order > a->order && b->image && !Related(*a, *b) && a->rect.Overlap(b->rect) > 4.0f &&
                    !b->rect.Within(a->rect, 0.5f))
                    faults.push_back("panel " + a->path + " is covered by " + b->path);
    return faults;
}

std::vector<JsonValue> RunScript(const std::vector<JsonValue>& commands) {
    const auto result = RunCli(OfflineRun, Script(commands));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.Lines();
}

TEST(LayoutCommandTest, EveryWidgetIsAnsweredWithItsRectangleTextTapsAndScreen) {
    const auto answers = RunScript({{{"cmd", "layout"}}, {{"cmd", "screen"}, {"action", "Settings"}}, {{"cmd", "layout"}},
                                    {{"cmd", "layout"}, {"colour", "red"}},
                                    {{"cmd", "screen"}, {"op", "close"}},
                                    {{"cmd", "fb"}, {"op", "login"}, {"user", "ann"}, {"name", "Ann Lee"}},
                                    {{"cmd", "frames"}, {"count", 30}},
                                    {{"cmd", "layout"}}});
    ASSERT_EQ(answers.size(), 8u);
    const auto& game = answers[0];
    ASSERT_EQ(game["ok"], true) << game.dump();
    EXPECT_EQ(game["scene"], "Game");
    EXPECT_EQ(game["width"], 540);
    EXPECT_EQ(game["height"], 960);
    auto find = [](const JsonValue& layout, const std::string& path) -> const JsonValue* {
        for (const auto& w : layout["widgets"])
            if (w["path"] == path) return &w;
        return nullptr;
    };
    const JsonValue* spin = find(game, "SpinButton/SlotControls/SpinButton");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ((*spin)["taps"], true);
    EXPECT_EQ((*spin)["screen"], nullptr);
    const JsonValue* shop = find(game, "ShopHud/ShopButton/Label");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ((*shop)["text"], "SHOP");
    EXPECT_EQ((*shop)["taps"], false);
    EXPECT_EQ(find(game, "Settings"), nullptr) << "a closed panel is no widget";
    EXPECT_NE(std::find(game["screens"].begin(), game["screens"].end(), "Settings"), game["screens"].end());

    const JsonValue* sound = find(answers[2], "Settings/SoundButton");
    ASSERT_NE(sound, nullptr) << answers[2].dump();
    EXPECT_EQ((*sound)["screen"], "Settings");
    EXPECT_EQ((*sound)["taps"], true);
    EXPECT_EQ(answers[3]["ok"], false);

    // The header shows the player: a guest by the territory's level, then by the Facebook name.
    const JsonValue* header = find(game, "Title");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ((*header)["text"], "LEVEL 1");
    const JsonValue* named = find(answers[7], "Title");
    ASSERT_NE(named, nullptr) << answers[7].dump();
    EXPECT_EQ((*named)["text"], "Ann");
}

TEST(LayoutCommandTest, EveryScreenOfEverySceneKeepsTheLayoutRules) {
    // The screens of the Game scene, from the layout's own list.
    const auto first = RunScript({{{"cmd", "layout"}}});
    ASSERT_EQ(first.size(), 1u);
    // The first moments: the start's toast shows, then it has gone.
    std::vector<JsonValue> script{{{"cmd", "layout"}},
                                  {{"cmd", "fb"}, {"op", "login"}, {"user", "ann"}, {"name", "Ann Lee"}},
                                  {{"cmd", "frames"}, {"count", 240}},
                                  {{"cmd", "layout"}}};
    std::vector<std::string> where{"Game/start", "", "", "Game"};
    // The Game scene's other moments: the territory stage, a toast, and a win's feedback.
    const std::vector<std::pair<std::vector<JsonValue>, std::string>> moments{
        {{{{"cmd", "stage"}, {"name", "Territory"}}, {{"cmd", "frames"}, {"count", 60}}}, "Game/territory"},
        {{{{"cmd", "stage"}, {"name", "SlotMachine"}}, {{"cmd", "frames"}, {"count", 60}},
          {{"cmd", "resource"}, {"op", "set"}, {"resource", "Energy"}, {"amount", 0}}, {{"cmd", "frames"}, {"count", 30}}},
         "Game/out of energy: its toast shows"},
        {{{{"cmd", "resource"}, {"op", "set"}, {"resource", "Energy"}, {"amount", 40}},
          {{"cmd", "queue"}, {"category", "Coin"}, {"amount", "Three"}, {"isEvent", false}}, {{"cmd", "spin"}}},
         "Game/three of a kind"},
        {{{{"cmd", "frames"}, {"count", 600}}}, "Game/ten seconds after the win"},
    };
    for (const auto& [commands, name] : moments) {
        for (const auto& command : commands) {
            script.push_back(command);
            where.push_back("");
        }
        script.push_back({{"cmd", "layout"}});
        where.push_back(name);
    }
    for (const auto& screen : first[0]["screens"]) {
        script.push_back({{"cmd", "screen"}, {"action", screen}});
        script.push_back({{"cmd", "layout"}});
        script.push_back({{"cmd", "screen"}, {"op", "close"}});
        where.insert(where.end(), {"", "Game/" + screen.get<std::string>(), ""});
    }
    for (const char* scene : {"WorldMap", "Attack", "Raid", "ViewFriend", "Game"}) {
        script.push_back({{"cmd", "scene"}, {"name", scene}});
        script.push_back({{"cmd", "frames"}, {"count", 90}});  // the territory has slid in
        script.push_back({{"cmd", "layout"}});
        where.insert(where.end(), {"", "", scene});
    }
    const auto answers = RunScript(script);
    ASSERT_EQ(answers.size(), script.size());
    size_t layouts = 0;
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(script[i].dump());
        ASSERT_EQ(answers[i]["ok"], true) << answers[i].dump();
        if (where[i].empty()) continue;
        ++layouts;
        for (const auto& fault : Faults(answers[i])) ADD_FAILURE() << where[i] << ": " << fault;
        // Feedback leaves when it is done: ten seconds on, no toast and no win text is left.
        if (where[i] != "Game/ten seconds after the win") continue;
        for (const auto& w : answers[i]["widgets"]) {
            EXPECT_FALSE(w["path"].get<std::string>().find("Toasts") != std::string::npos ||
                         w["path"].get<std::string>().find("WinText") != std::string::npos)
                << w["path"] << " is still shown";
        }
    }
    EXPECT_GE(layouts, first[0]["screens"].size() + 6);
}

}  // namespace
}  // namespace Vorn::Testing
