/*
 * Turns a designer's JSON text into a checked Persona, starting from the struct's defaults and
 * replacing only the fields that are present. LoadPersona finds and reads the file and hands its
 * text to ParsePersona, which pulls the fields through a FieldReader. The reader remembers each
 * field it was asked for and keeps the first error, so the reads can run one after another and the
 * result is tested once at the end. Unknown fields can be refused only after the known ones have
 * been looked up.
 */
#include "vorn-cli/simulate/Persona.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Vorn::Cli::Simulate {

namespace {

using Json = nlohmann::json;

// Bounds that keep a typo from running for hours: a day has 1440 minutes.
constexpr int32_t MostSessionsPerDay = 48;
// Minutes in one day, so a single session cannot be set to outlast it.
constexpr double LongestSessionMinutes = 1440.0;
constexpr int32_t MostAdsPerSession = 100;

// Reads the fields of one JSON object into variables that already hold their defaults: an absent
// field or a wrong one leaves the variable as it was. It keeps a reference to the object, so the
// parsed JSON must outlive the reader.
class FieldReader {
public:
    FieldReader(const Json& object, std::string source) : _object(object), _source(std::move(source)) {}

    template <typename T>
    void Number(const char* field, T& value, T min, T max) {
        const auto* found = Find(field);
        if (!found) return;
        // For a whole-number field a value written as 4.0 is refused too, since JSON stores it as
        // a floating-point number.
        if (!found->is_number() || (std::is_integral_v<T> && !found->is_number_integer())) {
            Fail(field, std::is_integral_v<T> ? "must be a whole number" : "must be a number");
            return;
        }
        // The range is tested on a double before the conversion to T. With the bounds 0 and 48,
        // the value 5000000000 is refused here instead of being cut down to an int32_t. Both
        // bounds are allowed values.
        const auto read = found->get<double>();
        if (read < static_cast<double>(min) || read > static_cast<double>(max)) {
            std::ostringstream range;
            range << "must lie in " << min << " … " << max;
            Fail(field, range.str());
            return;
        }
        value = found->get<T>();
    }
    void Flag(const char* field, bool& value) {
        const auto* found = Find(field);
        if (!found) return;
        if (!found->is_boolean()) return Fail(field, "must be true or false");
        value = found->get<bool>();
    }
    void Text(const char* field, std::string& value) {
        const auto* found = Find(field);
        if (!found) return;
        if (!found->is_string()) return Fail(field, "must be a text");
        value = found->get<std::string>();
    }
    template <typename E>
    void Choice(const char* field, E& value, std::initializer_list<std::pair<const char*, E>> names) {
        std::string text;
        const bool had = Find(field) != nullptr;
        Text(field, text);
        // An absent field keeps its default. An error, from this field or an earlier one, also
        // ends the read, so the list of allowed names is not built for nothing.
        if (!had || !Ok()) return;
        for (const auto& [name, choice] : names)
            if (text == name) {
                value = choice;
                return;
            }
        std::string allowed;
        for (const auto& [name, choice] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
        Fail(field, "must be one of " + allowed);
    }
    const Json* Find(const char* field) {
        // Noted even when the field is absent, because RefuseOthers takes this list as the full
        // set of known names. Asking twice for a field does no harm.
        _known.emplace_back(field);
        auto it = _object.find(field);
        return it == _object.end() ? nullptr : &*it;
    }
    // Refuses every field nobody asked for.
    void RefuseOthers() {
        // Call it after the last read; a field not looked up by then counts as unknown. A misspelt
        // "SessionPerDay" gives: field "SessionPerDay" is not a persona field.
        for (auto it = _object.begin(); it != _object.end(); ++it)
            if (std::find(_known.begin(), _known.end(), it.key()) == _known.end()) Fail(it.key().c_str(), "is not a persona field");
    }
    void Fail(const std::string& field, const std::string& message) {
        // Keeps the first error; later ones are dropped, so one message names one field.
        if (_error.empty()) _error = _source + ": field \"" + field + "\" " + message;
    }
    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

private:
    const Json& _object;
    std::string _source;
    std::vector<std::string> _known;
    std::string _error;
};

}  // namespace

std::vector<std::string> ShippedPersonaNames(const std::filesystem::path& shippedFolder) {
    std::vector<std::string> names;
    // With an error code a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(shippedFolder, error))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the list the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

Platform::Result<Persona> ParsePersona(const std::string& text, const std::string& source) {
    // With exceptions off, broken text comes back as a discarded value, tested next.
    const auto json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return Platform::Result<Persona>::Failure(source + ": not JSON");
    if (!json.is_object()) return Platform::Result<Persona>::Failure(source + ": a persona is a JSON object");
    Persona persona;
    FieldReader read(json, source);
    read.Text("Name", persona.Name);
    read.Number("SessionsPerDay", persona.SessionsPerDay, 0, MostSessionsPerDay);
    read.Number("SessionMinutes", persona.SessionMinutes, 0.0, LongestSessionMinutes);
    read.Number("SecondsPerSpin", persona.SecondsPerSpin, 0.1, 600.0);
    read.Flag("WaitsForEnergy", persona.WaitsForEnergy);
    read.Number("AdsPerSession", persona.AdsPerSession, 0, MostAdsPerSession);
    read.Choice("Bet", persona.Bet, {{"Lowest", Persona::BetChoice::Lowest}, {"Highest", Persona::BetChoice::Highest}});
    read.Choice("Upgrades", persona.Upgrades,
                {{"Never", Persona::UpgradeChoice::Never},
                 {"AtOnce", Persona::UpgradeChoice::AtOnce},
                 {"SessionEnd", Persona::UpgradeChoice::SessionEnd}});
    read.Number("FriendTargetShare", persona.FriendTargetShare, 0.0, 1.0);
    read.Flag("TakesRevenge", persona.TakesRevenge);
    read.Choice("Bribes", persona.Bribes,
                {{"None", Persona::BribeChoice::None},
                 {"Coin", Persona::BribeChoice::Coin},
                 {"Energy", Persona::BribeChoice::Energy}});
    if (const auto* purchases = read.Find("Purchases")) {
        if (!purchases->is_array()) {
            read.Fail("Purchases", "must be a list");
        } else {
            // An error in an earlier field skips the entries, and the check at the end reports it.
            for (size_t i = 0; i < purchases->size() && read.Ok(); ++i) {
                const auto& entry = (*purchases)[i];
                // Names the entry in messages, counted from 0: a bad second purchase is reported
                // at Purchases[1].
                const std::string at = source + " Purchases[" + std::to_string(i) + "]";
                if (!entry.is_object()) {
                    read.Fail("Purchases", "must hold objects");
                    break;
                }
                PersonaPurchase purchase;
                FieldReader item(entry, at);
                item.Number("Day", purchase.Day, 0, 100000);
                item.Text("Package", purchase.Package);
                // Text accepts an absent field, so the presence of the package is tested
                // separately. Day may be left out and is then 0.
                if (!item.Find("Package")) item.Fail("Package", "is missing");
                item.RefuseOthers();
                if (!item.Ok()) return Platform::Result<Persona>::Failure(item.Error());
                persona.Purchases.push_back(std::move(purchase));
            }
        }
    }
    read.RefuseOthers();
    if (!read.Ok()) return Platform::Result<Persona>::Failure(read.Error());
    return persona;
}

Platform::Result<Persona> LoadPersona(const std::string& nameOrFile, const std::filesystem::path& shippedFolder) {
    std::filesystem::path path = nameOrFile;
    // A text with a slash or the ending .json is a path and is opened as given; "daily" becomes
    // daily.json in the shipped folder.
    const bool isName = nameOrFile.find('/') == std::string::npos && path.extension() != ".json";
    if (isName) path = shippedFolder / (nameOrFile + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string known;
        for (const auto& name : ShippedPersonaNames(shippedFolder)) known += (known.empty() ? "" : ", ") + name;
        if (isName) return Platform::Result<Persona>::Failure("no persona \"" + nameOrFile + "\" (shipped: " + known + ")");
        return Platform::Result<Persona>::Failure("cannot read the persona file " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParsePersona(text.str(), path.string());
}

}  // namespace Vorn::Cli::Simulate
