#include "vorn-cli/simulate/Plots.h"

#include "vorn-cli/simulate/PlayerTally.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace Vorn::Cli::Simulate {

namespace {

// A text gnuplot reads as a single-quoted string.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

std::string ShellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string File(const std::filesystem::path& folder, const char* name) { return Quoted((folder / name).string()); }

void Band(std::ostringstream& s, const std::string& data, const std::string& figure, const std::string& title,
          const std::string& colour) {
    s << data << " using \"day\":\"" << figure << "_p10\":\"" << figure << "_p90\" with filledcurves fc rgb '" << colour
      << "' fs transparent solid 0.25 noborder title " << Quoted(title + " p10-p90") << ", " << data << " using \"day\":\""
      << figure << "_p50\" with lines lw 2 lc rgb '" << colour << "' title " << Quoted(title + " median");
}

}  // namespace

Platform::Status DrawPlots(const std::filesystem::path& folder, const std::string& title,
                           const std::optional<std::filesystem::path>& compare, const std::string& compareTitle) {
    const std::string days = File(folder, "days.csv");
    const std::string otherDays = compare ? File(*compare, "days.csv") : "";
    std::ostringstream s;
    s << "set terminal pngcairo size 1000,600 font 'DejaVu Sans,11'\n"
         "set datafile separator ','\n"
         "set key left top\n"
         "set grid\n"
         "set xlabel 'day'\n";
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
      << "\nset title 'Territory progress (stars: 5 per character step, 25 per territory)'\nset ylabel 'stars'\n"
      << "set format y '%g'\nplot ";
    Band(s, days, "stars", title, "#2ca02c");
    if (compare) {
        s << ", ";
        Band(s, otherDays, "stars", compareTitle, "#9467bd");
    }
    s << "\n";
    // Sources and sinks: the medians per day.
    s << "set output " << File(folder, "flows.png")
      << "\nset title 'Coins won by source and spent by sink per day (median player)'\nset ylabel 'coins per day'\n"
      << "set format y '%.2s%c'\nplot ";
    const char* colours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};
    int colour = 0;
    bool first = true;
    auto line = [&](const std::string& data, const std::string& figure, const std::string& label, const char* dash) {
        s << (first ? "" : ", ") << data << " using \"day\":\"" << figure << "_p50\" with linespoints lw 2 dt " << dash
          << " lc rgb '" << colours[colour % 9] << "' title " << Quoted(label);
        first = false;
    };
    for (int i = 0; i < SourceCount; ++i, ++colour) {
        const std::string name = SourceName(static_cast<CoinSource>(i));
        line(days, "won_" + name, title + ": won " + name, "1");
        if (compare) line(otherDays, "won_" + name, compareTitle + ": won " + name, "2");
    }
    for (int i = 0; i < SinkCount; ++i, ++colour) {
        const std::string name = SinkName(static_cast<CoinSink>(i));
        line(days, "spent_" + name, title + ": spent " + name, "1");
        if (compare) line(otherDays, "spent_" + name, compareTitle + ": spent " + name, "2");
    }
    s << "\n";

    const auto script = folder / "plots.gp";
    {
        std::ofstream out(script, std::ios::binary | std::ios::trunc);
        out << s.str();
        if (!out) return Platform::Status::Failure("cannot write " + script.string());
    }
    const std::string command = "gnuplot " + ShellQuoted(script.string()) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return Platform::Status::Failure("cannot start gnuplot");
    std::string output;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0) {
        const bool missing = WIFEXITED(status) && WEXITSTATUS(status) == 127;
        return Platform::Status::Failure(missing ? std::string("gnuplot is not installed (scripts/install-deps installs it)")
                                                 : "gnuplot failed: " + output);
    }
    return {};
}

}  // namespace Vorn::Cli::Simulate
