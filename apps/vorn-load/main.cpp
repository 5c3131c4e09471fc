// vorn-load: simulated players against a deployment of vorn-backend, as the game speaks to it.
// Prints throughput, latency percentiles and errors by kind as it goes, and at the end checks
// every acknowledged save and inbox message against the database.

#include "EndCheck.h"
#include "LoadRun.h"

#include <CLI/CLI.hpp>
#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// True only when the file holds exactly crypto_sign_SEEDBYTES raw bytes. A file that cannot be
// opened leaves the stream failed and gives false. A newline after the seed makes 33 bytes and is
// refused too, so the seed must not be saved as a line of text.
bool ReadSeed(const std::string& path, std::string& seed) {
    std::ifstream file(path, std::ios::binary);
    seed.assign(std::istreambuf_iterator<char>(file), {});
    return file.good() || file.eof() ? seed.size() == crypto_sign_SEEDBYTES : false;
}

// The encoded length counts the closing zero that sodium_bin2base64 writes, so the last character
// is cut off again: a 32-byte key needs 45 characters of room and gives 44 of text.
std::string Base64(const unsigned char* bytes, size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return out;
}

// Every player holds a connection: the default limit of 1024 descriptors is too few.
void RaiseDescriptorLimit() {
    rlimit limit{};
    // A process may raise its own soft limit up to the hard one without privileges. If either call
    // fails, the run goes on with the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

// Exit codes, for scripts: 0 when the run ended and the end check, if asked for, found nothing; 1
// when libsodium or the run itself failed; 2 for wrong arguments or a wrong seed file; 3 when the
// check found missing saves, or messages lost or stored twice; 4 when the check could not run.
// Failed requests alone do not change the code: they are in the total line and the summary.
int main(int argc, char** argv) {
    Vorn::Load::LoadSettings settings;
    std::string seedFile;
    bool printPublicKey = false;
    CLI::App app{"vorn-load: simulated players against a vorn-backend deployment"};
    app.add_option("--backend", settings.backendUrl, "base URL of the balancer (https://host:port/)");
    app.add_option("--cacert", settings.caFile, "CA file that signs the balancer's certificate");
    app.add_option("--graph", settings.graphUrl, "a loopback instance with --test-controls: graph seeding and logins");
    app.add_option("--store-seed-file", seedFile, "32-byte seed of the store's signing key (payments)");
    app.add_flag("--print-store-public-key", printPublicKey, "print the seed's public key (Base64) and exit");
    app.add_option("--check-db", settings.checkDb, "libpq URI of the database for the end check");
    app.add_option("--summary", settings.summaryFile, "write a JSON summary here at the end");
    app.add_option("--id-prefix", settings.idPrefix, "prefix of this run's graph ids: letters, digits and _ (default: random)");
    // capture_default_str reads the field as it is now, so the help text shows the defaults of
    // LoadSettings. A value outside the range makes parse throw, which ends in exit code 2.
    app.add_option("--players", settings.players, "simulated players")->capture_default_str()->check(CLI::Range(1, 100000));
    app.add_option("--ramp-seconds", settings.rampSeconds, "players start spread over this time")->capture_default_str();
    app.add_option("--seconds", settings.seconds, "how long the players play")->capture_default_str()->check(CLI::Range(0.1, 86400.0));
    app.add_option("--think-ms", settings.thinkMs, "mean think time between a player's requests (exponential)")
        ->capture_default_str()->check(CLI::Range(1.0, 600000.0));
    app.add_option("--report-seconds", settings.reportSeconds, "a line every this many seconds")->capture_default_str();
    app.add_option("--retry-ms", settings.retryDelayMs, "wait before a failed request's one retry")->capture_default_str();
    app.add_option("--timeout-seconds", settings.timeoutSeconds, "a request's whole time")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help or the error. --help counts as success; CLI11's own error
        // numbers are folded into 2, so that they cannot be mistaken for the codes of the end
        // check.
        return app.exit(error) == 0 ? 0 : 2;
    }
    // Must come before the key derivation and the random prefix below. It answers 1 when the
    // library is already set up, so only a negative value is a failure.
    if (sodium_init() < 0) {
        std::fprintf(stderr, "vorn-load: libsodium cannot start\n");
        return 1;
    }
    if (!seedFile.empty() && !ReadSeed(seedFile, settings.storeSeed)) {
        std::fprintf(stderr, "vorn-load: %s must hold exactly 32 bytes\n", seedFile.c_str());
        return 2;
    }
    // Handled before the URLs are checked, so the key can be printed without --backend and
    // --graph.
    if (printPublicKey) {
        if (settings.storeSeed.empty()) {
            std::fprintf(stderr, "vorn-load: --print-store-public-key needs --store-seed-file\n");
            return 2;
        }
        unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
        unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
        // Reads 32 bytes from the seed without knowing its length; ReadSeed has made sure of them,
        // and the empty seed was turned away above. The call fills both keys, though only the
        // public one is printed.
        crypto_sign_seed_keypair(publicKey, secretKey, reinterpret_cast<const unsigned char*>(settings.storeSeed.data()));
        std::printf("%s\n", Base64(publicKey, sizeof publicKey).c_str());
        return 0;
    }
    for (std::string* url : {&settings.backendUrl, &settings.graphUrl}) {
        if (url->empty()) {
            std::fprintf(stderr, "vorn-load: --backend and --graph are required\n");
            return 2;
        }
        if (url->back() != '/') url->push_back('/');
    }
    // The number is below 1,000,000,000, as in "load48213377_", so two runs on one database are
    // very unlikely to share graph ids.
    if (settings.idPrefix.empty()) {
        settings.idPrefix = "load" + std::to_string(randombytes_uniform(1'000'000'000)) + "_";
    }
    // Needed before the run opens its connections. The same goes for curl's global setup, which
    // belongs ahead of any other use of curl.
    RaiseDescriptorLimit();
    curl_global_init(CURL_GLOBAL_DEFAULT);

    Vorn::Load::LoadRun run(settings);
    if (!run.Run()) return 1;
    auto& total = run.Total();
    // The rates divide by the time the run really took, not by --seconds: 6000 requests in 30 s
    // are 200 rps. The floor of one millisecond keeps a run that ended at once from dividing by
    // zero.
    const double seconds = std::max(0.001, run.ElapsedSeconds());
    std::printf("total: %.1fs players=%d requests=%lld rps=%.0f saves/s=%.0f p50=%.1fms p95=%.1fms p99=%.1fms "
                "max=%.0fms retried=%lld (%s) failed=%lld (%s)\n",
                seconds, run.PlayersReady(), static_cast<long long>(total.Requests()),
                static_cast<double>(total.Requests()) / seconds, static_cast<double>(total.Saves()) / seconds,
                total.Percentile(0.5), total.Percentile(0.95), total.Percentile(0.99), total.MaxMs(),
                static_cast<long long>(total.Retried()), total.Describe(total.RetriesByKind()).c_str(),
                static_cast<long long>(total.Failed()), total.Describe(total.FailuresByKind()).c_str());

    // "players" is the number asked for and "playersReady" the number the run reports, so a script
    // can see a shortfall. The "check" object is added below only with --check-db.
    nlohmann::json summary = {{"players", settings.players},
                              {"playersReady", run.PlayersReady()},
                              {"seconds", seconds},
                              {"requests", total.Requests()},
                              {"savesPerSecond", static_cast<double>(total.Saves()) / seconds},
                              {"p50", total.Percentile(0.5)},
                              {"p95", total.Percentile(0.95)},
                              {"p99", total.Percentile(0.99)},
                              {"maxMs", total.MaxMs()},
                              {"retried", total.Retried()},
                              {"retriesByKind", total.RetriesByKind()},
                              {"failed", total.Failed()},
                              {"failedUnavailable", total.FailedUnavailable()},
                              {"failuresByKind", total.FailuresByKind()}};
    int exitCode = 0;
    if (!settings.checkDb.empty()) {
        const auto check = Vorn::Load::CheckAgainstDatabase(settings.checkDb, run.Acks());
        // Filled in before the result is judged, so that a check that could not run still leaves
        // its error in the summary.
        summary["check"] = {{"ran", check.ran},
                            {"error", check.error},
                            {"savesChecked", check.savesChecked},
                            {"savesMissing", check.savesMissing},
                            {"messagesChecked", check.messagesChecked},
                            {"messagesLost", check.messagesLost},
                            {"messagesTwice", check.messagesTwice},
                            {"firstProblem", check.firstProblem}};
        if (!check.ran) {
            std::printf("end check: could not run: %s\n", check.error.c_str());
            exitCode = 4;
        } else {
            std::printf("end check: %lld accounts' acknowledged saves, %lld missing or gone back; %lld acknowledged "
                        "inbox messages, %lld lost; %lld stored twice%s%s\n",
                        static_cast<long long>(check.savesChecked), static_cast<long long>(check.savesMissing),
                        static_cast<long long>(check.messagesChecked), static_cast<long long>(check.messagesLost),
                        static_cast<long long>(check.messagesTwice),
                        check.firstProblem.empty() ? "" : "; first: ", check.firstProblem.c_str());
            if (check.savesMissing > 0 || check.messagesLost > 0 || check.messagesTwice > 0) exitCode = 3;
        }
    }
    // Written after the check, whose result belongs in it. The temporary stream is flushed and
    // closed at the end of this statement, before the program exits.
    if (!settings.summaryFile.empty()) std::ofstream(settings.summaryFile) << summary.dump(2) << "\n";
    curl_global_cleanup();
    return exitCode;
}
