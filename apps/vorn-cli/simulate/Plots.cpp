/*
 * Draws three charts from a run's days.csv, optionally with a second run in the same pictures, by
 * writing a gnuplot script and running it. Band adds a figure's spread and median to the coin and
 * territory charts; the flow chart draws daily means and reads the files itself only to leave out
 * figures that stay at 0. Gnuplot reads the figures from the CSV files, so the script holds their
 * paths and not their numbers. The script stays in the output folder as plots.gp.
 */
#include "vorn-cli/simulate/Plots.h"

#include "vorn-cli/simulate/PlayerTally.h"

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <map>
#include <vector>
#include <sstream>
#include <sys/wait.h>

namespace Vorn::Cli::Simulate {

namespace {

// A text gnuplot reads as a single-quoted string.
std::string Quoted(const std::string& text) {
    // Gnuplot writes a quote inside a single-quoted string as two quotes: it's becomes 'it''s'.
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// A shell has no escape inside single quotes, so each quote closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string File(const std::filesystem::path& folder, const char* name) { return Quoted((folder / name).string()); }

// Adds two plot elements: the area between the 10th and 90th percentile and the median line over
// it. For the figure "coins" it uses the columns coins_p10, coins_p90 and coins_p50. The data must
// already be quoted, as File returns it, while the title is quoted here. The caller puts the comma
// between two bands.
void Band(std::ostringstream& s, const std::string& data, const std::string& figure, const std::string& title,
          const std::string& colour) {
    s << data << " using \"day\":\"" << figure << "_p10\":\"" << figure << "_p90\" with filledcurves fc rgb '" << colour
      << "' fs transparent solid 0.25 noborder title " << Quoted(title + " p10-p90") << ", " << data << " using \"day\":\""
      << figure << "_p50\" with lines lw 2 lc rgb '" << colour << "' title " << Quoted(title + " median");
}

// The columns of a days.csv by name; empty when the file cannot be read.
std::map<std::string, std::vector<double>> ReadColumns(const std::filesystem::path& file) {
    std::map<std::string, std::vector<double>> columns;
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line)) return columns;
    std::vector<std::string> names;
    std::stringstream header(line);
    for (std::string name; std::getline(header, name, ',');) names.push_back(name);
    while (std::getline(in, line)) {
        std::stringstream row(line);
        size_t i = 0;
        // Cells pair with header names by position. Cells beyond the header are dropped, a short
        // row leaves its last columns without a value, and text that is no number reads as 0.
        for (std::string cell; std::getline(row, cell, ',') && i < names.size(); ++i)
            columns[names[i]].push_back(std::strtod(cell.c_str(), nullptr));
    }
    return columns;
}

bool AllZero(const std::map<std::string, std::vector<double>>& columns, const std::string& name) {
    auto it = columns.find(name);
    // A missing column counts as zero, so without a second run, whose columns are then empty, the
    // first run alone decides what is drawn.
    if (it == columns.end()) return true;
    for (double v : it->second)
        if (v != 0.0) return false;
    return true;
}

}  // namespace

Platform::Status DrawPlots(const std::filesystem::path& folder, const std::string& title,
                           const std::optional<std::filesystem::path>& compare, const std::string& compareTitle) {
    const std::string days = File(folder, "days.csv");
    const std::string otherDays = compare ? File(*compare, "days.csv") : "";
    std::ostringstream s;
    // Settings hold for the charts that follow until they are set again, which is why each chart
    // sets its own title, label and number format.
    s << "set terminal pngcairo size 1100,600 font 'DejaVu Sans,11'\n"
         "set datafile separator ','\n"
         "set key left top\n"
         "set grid\n"
         "set xlabel 'day'\n"
         "set autoscale xfix\n";
    // Coins over days.
    s << "set output " << File(folder, "coins.png") << "\nset title 'Coins at the end of each day'\nset ylabel 'coins'\n"
      << "set format y '%.2s%c'\nplot ";
    Band(s, days, "coins", title, "#1f77b4");
    if (compare) {
        s << ", ";
        Band(s, otherDays, "coins", compareTitle, "#d62728");
    }
    s << "\n";
    // Territory progress: territories completed (the level) and stars.
    s << "set output " << File(folder, "territory.png")
      << "\nset title 'Territory progress (stars: one per character step, 25 per completed territory)'\nset ylabel 'stars'\n"
      << "set format y '%g'\nplot ";
    Band(s, days, "stars", title, "#2ca02c");
    if (compare) {
        s << ", ";
        Band(s, otherDays, "stars", compareTitle, "#9467bd");
    }
    s << "\n";
    // Sources and sinks: the mean per player and day, leaving out what stays at 0 in both runs.
    const auto columns = ReadColumns(folder / "days.csv");
    const auto otherColumns = compare ? ReadColumns(*compare / "days.csv") : decltype(columns){};
    s << "set output " << File(folder, "flows.png")
      << "\nset title 'Coins won by source and spent by sink per day (mean over players)'\nset ylabel 'coins per day'\n"
      << "set key outside right top\nset format y '%.2s%c'\nplot ";
    const char* colours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};
    int colour = 0;
    bool first = true;
    auto line = [&](const std::string& data, const std::string& figure, const std::string& label, const char* dash) {
        // Skipped only when both runs are at 0. If one run has the figure, both lines are drawn,
        // so a zero line stays visible beside the other run.
        if (AllZero(columns, figure + "_mean") && AllZero(otherColumns, figure + "_mean")) return;
        s << (first ? "" : ", ") << data << " using \"day\":\"" << figure << "_mean\" with linespoints lw 2 dt " << dash
          << " lc rgb '" << colours[colour % 9] << "' title " << Quoted(label);
        first = false;
    };
    // The colour moves on for skipped figures too, so a source or sink has the same colour
    // whatever else is left out. Six sources and three sinks use up the nine colours; a tenth
    // figure would start again with the first. Both runs share a figure's colour and differ in the
    // dash type, 1 or 2.
    for (int i = 0; i < SourceCount; ++i, ++colour) {
        const std::string name = SourceName(static_cast<CoinSource>(i));
        // The reels' payouts read as "reels" in the legend; the column keeps the source's name.
        const std::string label = name == "wins" ? std::string("reels") : name;
        line(days, "won_" + name, title + ": won from " + label, "1");
        if (compare) line(otherDays, "won_" + name, compareTitle + ": won from " + label, "2");
    }
    for (int i = 0; i < SinkCount; ++i, ++colour) {
        const std::string name = SinkName(static_cast<CoinSink>(i));
        const std::string label = name == "raidedByFriends" ? std::string("lost to friends' raids") : "spent on " + name;
        line(days, "spent_" + name, title + ": " + label, "1");
        if (compare) line(otherDays, "spent_" + name, compareTitle + ": " + label, "2");
    }
    // A plot command needs at least one element, so a constant without a legend entry stands in.
    if (first) s << "0 notitle";  // nothing was won or spent
    s << "\n";

    const auto script = folder / "plots.gp";
    {
        // The stream lives only in this block, so the script is flushed and closed before gnuplot
        // opens it.
        std::ofstream out(script, std::ios::binary | std::ios::trunc);
        out << s.str();
        if (!out) return Platform::Status::Failure("cannot write " + script.string());
    }
    // Joins the error stream to the pipe, so gnuplot's complaints end up in the failure message.
    const std::string command = "gnuplot " + ShellQuoted(script.string()) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return Platform::Status::Failure("cannot start gnuplot");
    std::string output;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Called after the output was read to its end; a child with more to say than the pipe holds
    // would otherwise be stuck writing.
    const int status = pclose(pipe);
    if (status != 0) {
        // The status is the encoded wait status, not the exit code, so it has to be unpacked. A
        // shell exits with 127 when it cannot find the command.
        const bool missing = WIFEXITED(status) && WEXITSTATUS(status) == 127;
        return Platform::Status::Failure(missing ? std::string("gnuplot is not installed (scripts/install-deps installs it)")
                                                 : "gnuplot failed: " + output);
    }
    return {};
}

}  // namespace Vorn::Cli::Simulate
