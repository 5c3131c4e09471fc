// vorn-cli's shop, ad and tracking commands and the shop figures of balance, as a process.
#include "apps/CliProcess.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;

// Runs vorn-cli with shop and ad commands and checks prices, pay-outs, receipts, tracking events
// and the files left behind. Tests of a single run use the memory store; those about a restart run
// two processes over one temporary data folder, which is all that the two share. Within a run the
// state adds up, so the open purchases and the first-ad flag depend on the order of the commands.
const std::vector<std::string> MemoryRun{"run", "--store", "memory", "--seed", "7", "--start-time", "1700000000"};

// Checks that the process ended well and gave one answer per command, so that callers can match
// answers to commands by index. Refused commands count as answers too.
std::vector<JsonValue> Answers(const std::vector<std::string>& arguments, const std::vector<JsonValue>& commands) {
    const auto result = RunCli(arguments, Script(commands));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    auto lines = result.Lines();
    EXPECT_EQ(lines.size(), commands.size()) << result.out << result.err;
    return lines;
}

// A null outcome leaves the field out, and the command's default applies: the tests expect such a
// purchase to end as "Done".
JsonValue Buy(const char* title, const char* outcome = nullptr) {
    JsonValue command{{"cmd", "shop"}, {"op", "buy"}, {"title", title}};
    if (outcome) command["outcome"] = outcome;
    return command;
}

// As with Buy, no outcome means the default, here an ad watched to its end.
JsonValue Ad(const char* resource, const char* outcome = nullptr) {
    JsonValue command{{"cmd", "ad"}, {"resource", resource}};
    if (outcome) command["outcome"] = outcome;
    return command;
}

TEST(ShopCommandsTest, BalanceListsEveryPackageWithItsPayout) {
    const auto result = RunCli({"balance", "--levels", "0..19"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = result.Lines();
    // The range 0..19 includes both ends, so the index of a line is its level.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0]["shop"]["coins_1"], (JsonValue{{"Resource", "Coin"}, {"Payout", 1660000}}));
    EXPECT_EQ(lines[9]["shop"]["coins_1"]["Payout"], 6700000);
    // From level 0 to 9 the payout grows by 5040000, 560000 a level on average; from 9 to 19 by
    // 3640000, only 364000 a level.
    EXPECT_EQ(lines[19]["shop"]["coins_1"]["Payout"], 10340000);  // slower growth from level 14 on
    EXPECT_EQ(lines[0]["shop"]["coins_2"]["Payout"], 4300000);  // each tier grows with its price
    EXPECT_EQ(lines[0]["shop"]["coins_6"]["Payout"], 110000000);
    EXPECT_EQ(lines[0]["shop"]["spins_6"], (JsonValue{{"Resource", "Energy"}, {"Payout", 2800}}));
    EXPECT_EQ(lines[0]["shop"]["shield_1"], (JsonValue{{"Resource", "Shield"}, {"Payout", 1}}));
    EXPECT_EQ(lines[0]["shop"]["revenge_1"], (JsonValue{{"Resource", "Revenge"}, {"Payout", 5}}));
    // The exact count makes a package added to or lost from the shop show up here, and again in
    // the 14 entries of the list test.
    EXPECT_EQ(lines[0]["shop"].size(), 14u);
}

TEST(ShopCommandsTest, ListAndBuyWithEachOutcome) {
    const auto answers = Answers(MemoryRun, {{{"cmd", "shop"}, {"op", "list"}},
                                             Buy("coins_1"),
                                             Buy("spins_3", "Cancelled"),
                                             Buy("coins_2", "UnknownProduct"),
                                             Buy("no_such"),
                                             {{"cmd", "shop"}, {"op", "sell"}},
                                             Buy("coins_3", "Maybe"),
                                             {{"cmd", "tracking"}}});
    ASSERT_EQ(answers.size(), 8u);
    const auto& list = answers[0];
    EXPECT_EQ(list["available"], true);
    ASSERT_EQ(list["entries"].size(), 14u);
    EXPECT_EQ(list["entries"][0],
              (JsonValue{{"title", "coins_1"}, {"price", "$1.99"}, {"resource", "Coin"}, {"amount", 1660000}}));

    EXPECT_EQ(answers[1]["status"], "Done");
    EXPECT_EQ(answers[1]["success"], true);
    EXPECT_EQ(answers[1]["coinsGained"], 1660000);
    EXPECT_EQ(answers[1]["receiptSent"], true);
    // A paid purchase whose receipt went out is closed, so nothing is left open for the next
    // start.
    EXPECT_EQ(answers[1]["openPurchases"], 0);

    EXPECT_EQ(answers[2]["success"], false);
    EXPECT_EQ(answers[2]["payout"], (JsonValue{{"Resource", "None"}, {"Payout", 0}}));
    EXPECT_EQ(answers[2]["energyGained"], 0);

    EXPECT_EQ(answers[3]["success"], false);
    EXPECT_EQ(answers[3]["coinsGained"], 0);
    EXPECT_EQ(answers[3]["receiptSent"], false);
    // An unknown product pays nothing and sends no receipt, yet stays open, unlike the cancelled
    // purchase before it.
    EXPECT_EQ(answers[3]["openPurchases"], 1);

    // Refused in turn: a title that is not in the shop, an unknown op and an unknown outcome.
    for (size_t i : {4u, 5u, 6u}) EXPECT_EQ(answers[i]["ok"], false) << answers[i].dump();

    // The first purchase sends the first-purchase event; the second paid one would not.
    const auto& appsflyer = answers[7]["appsflyer"];
    // Both events come from coins_1, the one purchase that was paid; the cancelled and the unknown
    // one add none.
    ASSERT_EQ(appsflyer.size(), 2u);
    EXPECT_EQ(appsflyer[0]["name"], "kesto_first_ingame_purchase");
    EXPECT_EQ(appsflyer[1], (JsonValue{{"name", "af_purchase"}, {"values", {{"af_currency", "USD"}, {"af_revenue", "1.99"}}}}));
    // A lower bound, so that a further tracked document does not break the test.
    EXPECT_GE(answers[7]["documents"].size(), 18u);
    EXPECT_EQ(answers[7]["documents"][0]["eventId"], 142);
}

TEST(ShopCommandsTest, APendingPaymentAndAnUnknownProductComeBackAtTheNextStart) {
    TempFolder data;
    const std::vector<std::string> onDisk{"run", "--data", data.Path().string(), "--seed", "3"};
    // Neither purchase is finished in this run, so the open count goes from 1 to 2.
    const auto first = Answers(onDisk, {Buy("spins_1", "Pending"), Buy("coins_2", "UnknownProduct")});
    EXPECT_EQ(first[0]["status"], "Pending");
    EXPECT_EQ(first[0]["openPurchases"], 1);
    EXPECT_EQ(first[1]["openPurchases"], 2);
    // The next start receives both: the spins are paid out, the unknown product stays open.
    const auto second = Answers(onDisk, {{{"cmd", "state"}}, {{"cmd", "shop"}, {"op", "list"}}, {{"cmd", "tracking"}}});
    // The 25 spins are added once to 8, which gives 33; paid twice they would give 58.
    EXPECT_EQ(second[0]["energy"].get<int>(), 8 + 25);
    int purchases = 0;
    // Counts by name, because a first purchase also sends an event of its own. The unknown product
    // must add no af_purchase.
    for (const auto& event : second[2]["appsflyer"]) purchases += event["name"] == "af_purchase";
    EXPECT_EQ(purchases, 1);
}

TEST(ShopCommandsTest, EveryFileOfTheDataFolderIsTheUsersAloneAndAPendingReceiptIsSealed) {
    TempFolder data;
    // Starting from 0755 shows that the run itself narrows an existing folder to 0700.
    ASSERT_EQ(::chmod(data.Path().c_str(), 0755), 0);  // a --data folder made by someone else
    // The child process inherits this umask, so no mode bit is masked off by luck. The umask
    // belongs to the whole test process and is put back before the next ASSERT, which could
    // otherwise return early and leave it at 0 for later tests.
    const mode_t umask = ::umask(0);                     // the loosest umask there is
    const auto result = RunCli({"run", "--data", data.Path().string(), "--seed", "3"},
                               Script({Buy("spins_1", "Pending"), {{"cmd", "frames"}, {"count", 60}}}));
    ::umask(umask);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    struct stat info {};
    ASSERT_EQ(::stat(data.Path().c_str(), &info), 0);
    // 07777 drops the file type but keeps setuid, setgid and sticky, so these must be unset as
    // well.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        files.push_back(entry.path().filename().string());
        // lstat looks at the entry itself; stat would follow a symbolic link and report its target
        // as a regular file.
        ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << files.back();
        EXPECT_EQ(info.st_mode & 07777, 0600u) << files.back();
    }
    // Without this the loop above would also pass on an empty folder.
    for (const char* expected : {"purchase-store.json", "backend.log", "vorn-backend.sqlite", "prefs.sqlite3"})
        EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;

    std::ifstream file(data.Path() / "purchase-store.json");
    std::stringstream text;
    text << file.rdbuf();
    // rfind from position 0 can match only at the start, so this is a "starts with" check.
    EXPECT_EQ(text.str().rfind("sbx1:", 0), 0u) << text.str();
    // Words that a receipt in clear text would show.
    for (const char* clear : {"purchaseToken", "spins", "GPA."}) EXPECT_EQ(text.str().find(clear), std::string::npos) << clear;
}

TEST(ShopCommandsTest, TheEmbeddedBackendAcceptsTheStoresReceipts) {
    TempFolder data;
    const auto result = RunCli({"run", "--data", data.Path().string(), "--seed", "3"},
                               Script({Buy("coins_1"), {{"cmd", "frames"}, {"count", 60}}}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A quiet error output would also be seen if no receipt had been sent, so the backend's log
    // must show the accepted call as well.
    EXPECT_EQ(result.err.find("Payment: "), std::string::npos) << result.err;
    std::ifstream log(data.Path() / "backend.log");
    std::stringstream lines;
    lines << log.rdbuf();
    EXPECT_NE(lines.str().find("POST /user/payment 204"), std::string::npos) << lines.str();
}

TEST(ShopCommandsTest, TheFirstAdRuleAcrossAStartAfterAdvance) {
    struct Case {
        int hours;
        bool first;
    };
    // The two cases lie on either side of a day: 25 hours later an ad counts as the first again,
    // 23 hours later it does not. Each case has its own folder, so the second does not start with
    // the ads of the first.
    for (const Case& c : {Case{25, true}, Case{23, false}}) {
        TempFolder data;
        const std::string folder = data.Path().string();
        const auto first = Answers({"run", "--data", folder, "--start-time", "1700000000"},
                                   {Ad("Energy"), Ad("Coin", "Skipped"), Ad("Coin")});
        EXPECT_EQ(first[0]["isFirstAd"], true);
        EXPECT_EQ(first[0]["resource"], "Energy");
        EXPECT_EQ(first[1]["success"], false);
        // The Energy ad has used up the flag, and it is shared by the resources: the Coin ads are
        // no longer first.
        EXPECT_EQ(first[1]["isFirstAd"], false);
        EXPECT_EQ(first[2]["isFirstAd"], false);
        // A start c.hours after the last completed ad (a few seconds of the first run aside).
        const std::string later = std::to_string(1700000000 + c.hours * 3600);
        const auto second = Answers({"run", "--data", folder, "--start-time", later}, {Ad("Energy")});
        EXPECT_EQ(second[0]["isFirstAd"], c.first) << c.hours;
    }
}

TEST(ShopCommandsTest, ASkippedAdPaysNothingAndKeepsTheFlag) {
    const auto answers = Answers(MemoryRun, {Ad("Coin", "Skipped"), Ad("Coin", "Failed"), Ad("Coin"), Ad("Gold")});
    // The frame count is copied from the answer itself, since it is not what is tested; all other
    // fields must match exactly.
    EXPECT_EQ(answers[0], (JsonValue{{"ok", true}, {"success", false}, {"isFirstAd", true}, {"resource", "Coin"},
                                     {"nextIsFirstAd", true}, {"frames", answers[0]["frames"]}}));
    EXPECT_EQ(answers[1]["nextIsFirstAd"], true);
    EXPECT_EQ(answers[2]["isFirstAd"], true);
    // The flag goes with the first completed ad, not with the skipped and the failed one before
    // it.
    EXPECT_EQ(answers[2]["nextIsFirstAd"], false);
    EXPECT_EQ(answers[3]["ok"], false);
}

}  // namespace
}  // namespace Vorn::Testing
