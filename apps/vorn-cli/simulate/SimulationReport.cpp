/*
 * Turns a finished simulation into two CSV tables and a JSON summary. WriteReport makes the folder
 * and runs the three writers in turn, each on a freshly opened file, and stops at the first
 * failure. The daily table is driven by one list of columns, each a name with a function that
 * reads its figure from a day's record, so header and cells come from the same source. Percentile
 * supplies the spread over players for both the daily table and the summary, and Number formats
 * the computed figures of the CSV files.
 */
#include "vorn-cli/simulate/SimulationReport.h"

#include "vorn-cli/simulate/SpinExpectation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

namespace Vorn::Cli::Simulate {

namespace {

using Figure = std::function<double(const DayRecord&)>;

// One figure of the daily table; WriteDaysCsv expands it into four CSV columns: p10, p50, p90 and
// mean.
struct Column {
    std::string Name;
    Figure Value;
};

// The order here is the column order of days.csv. A new figure needs only an entry in this list,
// as the header and the rows both walk it.
std::vector<Column> DayColumns() {
    std::vector<Column> columns = {
        {"coins", [](const DayRecord& r) { return static_cast<double>(r.Coins); }},
        {"energy", [](const DayRecord& r) { return static_cast<double>(r.Energy); }},
        {"level", [](const DayRecord& r) { return static_cast<double>(r.Level); }},
        {"stars", [](const DayRecord& r) { return static_cast<double>(r.Stars); }},
        {"spins", [](const DayRecord& r) { return static_cast<double>(r.Day.Spins); }},
    };
    // The lambdas capture s by value because they are called long after the loop has ended; a
    // reference would dangle.
    for (int s = 0; s < SourceCount; ++s)
        columns.push_back({std::string("won_") + SourceName(static_cast<CoinSource>(s)),
                           [s](const DayRecord& r) { return static_cast<double>(r.Day.CoinsIn[s]); }});
    for (int s = 0; s < SinkCount; ++s)
        columns.push_back({std::string("spent_") + SinkName(static_cast<CoinSink>(s)),
                           [s](const DayRecord& r) { return static_cast<double>(r.Day.CoinsOut[s]); }});
    columns.push_back({"purchases", [](const DayRecord& r) { return static_cast<double>(r.Day.Purchases); }});
    columns.push_back({"purchase_value", [](const DayRecord& r) { return r.Day.PurchaseCents / 100.0; }});
    columns.push_back({"ads", [](const DayRecord& r) { return static_cast<double>(r.Day.Ads); }});
    columns.push_back({"attacks", [](const DayRecord& r) { return static_cast<double>(r.Day.Attacks); }});
    columns.push_back({"raids", [](const DayRecord& r) { return static_cast<double>(r.Day.Raids); }});
    columns.push_back({"bribes_sent", [](const DayRecord& r) { return static_cast<double>(r.Day.BribesSent); }});
    columns.push_back({"bribes_collected", [](const DayRecord& r) { return static_cast<double>(r.Day.BribesCollected); }});
    columns.push_back({"revenges", [](const DayRecord& r) { return static_cast<double>(r.Day.Revenges); }});
    columns.push_back({"friend_hits_suffered", [](const DayRecord& r) { return static_cast<double>(r.Day.AttacksSuffered); }});
    return columns;
}

// Numbers as CSV and JSON show them: whole numbers without a fraction, others with up to 6 digits.
std::string Number(double value) {
    // The finite test comes first, and the limit of 1e15 keeps the cast well inside int64_t and in
    // the range where a double holds whole numbers exactly. So 42.0 becomes "42" rather than
    // "42.000000".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<int64_t>(value));
    char text[64];
    // Six significant digits, not six decimals: 0.123456789 gives 0.123457, and 1234567.5 gives
    // 1.23457e+06.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

// Takes the values by copy because it sorts them; callers keep their own order and can ask for
// several quantiles of the same list.
double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // The rank is a fractional index into the sorted values. For 10, 20, 30, 40 and q = 0.9 it is
    // 2.7, so the result lies 0.7 of the way from 30 to 40, which is 37.
    const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto low = static_cast<size_t>(std::floor(rank));
    // At q = 1, or with a single value, low is already the last index; the min keeps high from
    // running past the end.
    const auto high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - static_cast<double>(low));
}

void WriteDaysCsv(const SimulationResult& result, std::ostream& out) {
    const auto columns = DayColumns();
    out << "day";
    for (const auto& column : columns)
        out << ',' << column.Name << "_p10," << column.Name << "_p50," << column.Name << "_p90," << column.Name << "_mean";
    out << '\n';
    // Days count from 0 in the records and from 1 in the file.
    for (int32_t day = 0; day < result.Options.Days; ++day) {
        out << day + 1;
        for (const auto& column : columns) {
            std::vector<double> values;
            values.reserve(result.Players.size());
            // A player without a record for this day is left out of the figures rather than
            // counted as zero. If no player has one, the quantiles and the mean are written as 0.
            for (const auto& player : result.Players)
                if (static_cast<size_t>(day) < player.Days.size()) values.push_back(column.Value(player.Days[static_cast<size_t>(day)]));
            for (double q : {0.1, 0.5, 0.9}) out << ',' << Number(Percentile(values, q));
            double sum = 0.0;
            for (double v : values) sum += v;
            out << ',' << Number(values.empty() ? 0.0 : sum / static_cast<double>(values.size()));
        }
        out << '\n';
    }
}

void WritePlayersCsv(const SimulationResult& result, std::ostream& out) {
    out << "player,coins,energy,level,stars,spins";
    // The header runs over the source and sink indexes while the rows below walk the arrays
    // CoinsIn and CoinsOut, so the columns line up only if those arrays have one entry per index
    // in the same order.
    for (int s = 0; s < SourceCount; ++s) out << ",won_" << SourceName(static_cast<CoinSource>(s));
    for (int s = 0; s < SinkCount; ++s) out << ",spent_" << SinkName(static_cast<CoinSink>(s));
    out << ",purchases,purchase_value,ads,attacks,raids,friend_hits,revenges,friend_hits_suffered,territories_completed,"
           "first_territory_days\n";
    for (const auto& player : result.Players) {
        // The end state is that of the last recorded day; a player with no days gets the zeros of
        // an empty record.
        const DayRecord last = player.Days.empty() ? DayRecord{} : player.Days.back();
        const auto& t = player.Total;
        out << player.Id << ',' << last.Coins << ',' << last.Energy << ',' << last.Level << ',' << last.Stars << ',' << t.Spins;
        for (auto v : t.CoinsIn) out << ',' << v;
        for (auto v : t.CoinsOut) out << ',' << v;
        out << ',' << t.Purchases << ',' << Number(t.PurchaseCents / 100.0) << ',' << t.Ads << ',' << t.Attacks << ','
            << t.Raids << ',' << t.FriendAttacks << ',' << t.Revenges << ',' << t.AttacksSuffered << ',' << player.CompletionDays.size() << ',';
        // Left blank when no territory was completed, so that it can't be mistaken for a
        // completion on day 0. The comma before it is already written, which keeps the number of
        // fields constant.
        if (!player.CompletionDays.empty()) out << Number(player.CompletionDays.front());
        out << '\n';
    }
}

// Builds the summary from totals summed over the players, not from averages per player, so someone
// who spins more weighs more in the spin and coin figures. The object is an ordered one: keys
// appear in the file in the order they are set here.
nlohmann::ordered_json Summary(const SimulationResult& result, const nlohmann::ordered_json& expectation) {
    nlohmann::ordered_json summary;
    summary["persona"] = result.PlayedPersona.Name;
    summary["players"] = result.Options.Players;
    summary["days"] = result.Options.Days;
    summary["seed"] = result.Options.Seed;

    PlayerTally total;
    size_t territories = 0;
    for (const auto& player : result.Players) {
        total.Add(player.Total);
        // The longest completion list decides how many territories are reported.
        territories = std::max(territories, player.CompletionDays.size());
    }
    // Time to complete territory t: the game days from the start to its completion, over the
    // players who completed it.
    auto completion = nlohmann::ordered_json::array();
    for (size_t t = 0; t < territories; ++t) {
        std::vector<double> days;
        for (const auto& player : result.Players)
            if (t < player.CompletionDays.size()) days.push_back(player.CompletionDays[t]);
        // The share is taken over all players, the quantiles only over those who got this far. If
        // four players completed 2, 1, 0 and 2 territories, territory 1 has 2 players and a share
        // of 0.5. The max avoids a division by zero.
        completion.push_back({{"territory", t},
                              {"players", days.size()},
                              {"share", static_cast<double>(days.size()) / std::max<size_t>(result.Players.size(), 1)},
                              {"p10", Percentile(days, 0.1)},
                              {"p50", Percentile(days, 0.5)},
                              {"p90", Percentile(days, 0.9)}});
    }
    summary["territoryCompletionDays"] = std::move(completion);

    int64_t spinCoins = 0;
    nlohmann::ordered_json byCategory = nlohmann::ordered_json::object();
    for (int c = 0; c < ComboCategoryCount; ++c) {
        spinCoins += total.SpinCoinsByCategory[c];
        // Both figures are divided by all spins, not by those of the category, so the coins per
        // spin of the categories add up to the overall value. With 200 spins, of which 50 in one
        // category brought 1000 coins, its share is 0.25 and its coinsPerSpin 5, not 20. At least
        // 1 is used so that no spins give zeros.
        const double spins = static_cast<double>(std::max<int64_t>(total.Spins, 1));
        byCategory[CategoryName(c)] = {{"share", total.SpinsByCategory[c] / spins},
                                       {"coinsPerSpin", total.SpinCoinsByCategory[c] / spins}};
    }
    summary["spins"] = total.Spins;
    summary["coinsPerSpin"] = total.Spins ? static_cast<double>(spinCoins) / total.Spins : 0.0;
    summary["coinsPerSpinByCategory"] = std::move(byCategory);
    summary["expectedSpinAtLevel0Bet1"] = expectation;

    // The sum over the sources is the base of the shares; with no coins won at all, each share is
    // written as 0 instead of dividing by zero.
    int64_t allIn = 0;
    for (auto v : total.CoinsIn) allIn += v;
    nlohmann::ordered_json shares = nlohmann::ordered_json::object();
    for (int s = 0; s < SourceCount; ++s)
        shares[SourceName(static_cast<CoinSource>(s))] = allIn ? static_cast<double>(total.CoinsIn[s]) / allIn : 0.0;
    summary["coinSourceShares"] = std::move(shares);
    nlohmann::ordered_json sinks = nlohmann::ordered_json::object();
    for (int s = 0; s < SinkCount; ++s) sinks[SinkName(static_cast<CoinSink>(s))] = total.CoinsOut[s];
    summary["coinsSpent"] = std::move(sinks);
    summary["purchases"] = total.Purchases;
    summary["purchaseValue"] = total.PurchaseCents / 100.0;
    summary["ads"] = total.Ads;
    summary["energyFromAds"] = total.EnergyFromAds;
    summary["attacks"] = total.Attacks;
    summary["raids"] = total.Raids;
    summary["friendHits"] = total.FriendAttacks;
    summary["revenges"] = total.Revenges;
    summary["bribesSent"] = total.BribesSent;
    summary["bribesCollected"] = total.BribesCollected;
    summary["energyFromBribes"] = total.EnergyFromBribes;
    return summary;
}

Platform::Status WriteReport(const SimulationResult& result, const nlohmann::ordered_json& expectation,
                             const std::filesystem::path& folder) {
    std::error_code error;
    // An existing folder is no error here, so a report can be written again to the same place.
    std::filesystem::create_directories(folder, error);
    if (error) return Platform::Status::Failure("cannot make the folder " + folder.string() + ": " + error.message());
    auto write = [&](const char* name, const std::function<void(std::ostream&)>& body) -> Platform::Status {
        // Binary mode keeps line ends as a plain \n on every platform, and trunc replaces the file
        // of an earlier run.
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        if (out) body(out);
        // Flushing before the test brings out errors of buffered data, such as a full disk; left
        // to the destructor, they would go unreported. A file that couldn't be opened skips the
        // body and fails the same test.
        out.flush();
        if (!out) return Platform::Status::Failure("cannot write " + (folder / name).string());
        return {};
    };
    // A failure returns at once; files written before it stay in the folder.
    if (auto s = write("days.csv", [&](std::ostream& o) { WriteDaysCsv(result, o); }); !s) return s;
    if (auto s = write("players.csv", [&](std::ostream& o) { WritePlayersCsv(result, o); }); !s) return s;
    return write("summary.json", [&](std::ostream& o) { o << Summary(result, expectation).dump(2) << '\n'; });
}

}  // namespace Vorn::Cli::Simulate
