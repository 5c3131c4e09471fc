#pragma once

#include "platform/Result.h"
#include "platform/json/AssetReader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Json {

// Finds and reads data asset files. The shipped folder holds every asset; an overlay folder, when
// given, replaces single files: a file there is read instead of the shipped file of that name.
class AssetLoader {
public:
    AssetLoader(std::filesystem::path shippedFolder, std::optional<std::filesystem::path> overlayFolder = {});

    // The folder the game ships its assets in (next to the sources in a build tree).
    static std::filesystem::path DefaultFolder();

    std::filesystem::path Locate(const std::string& fileName) const;

    // Reads and checks one asset; the error names the file and every field that failed.
    template <typename T>
    Platform::Result<T> Load(const std::string& fileName) const {
        auto json = ReadFile(fileName);
        if (!json) return Platform::Error{json.ErrorMessage()};
        AssetReader reader;
        T asset{};
        if (!reader.Read(*json, asset)) {
            std::string message;
            for (const auto& error : reader.Errors()) {
                if (!message.empty()) message += "\n";
                message += fileName + ": " + error;
            }
            return Platform::Error{message};
        }
        return asset;
    }

    // Loads into target and collects the error into errors; for loading many assets at once.
    template <typename T>
    void LoadInto(const std::string& fileName, T& target, std::vector<std::string>& errors) const {
        auto loaded = Load<T>(fileName);
        if (loaded)
            target = std::move(*loaded);
        else
            errors.push_back(loaded.ErrorMessage());
    }

    // Where a parse failed: "line L, column C" of the byte at the reader's byte count.
    static std::string DescribeParseError(std::string_view text, size_t byte);

private:
    Platform::Result<Value> ReadFile(const std::string& fileName) const;

    std::filesystem::path _shipped;
    std::optional<std::filesystem::path> _overlay;
};

}  // namespace Vorn::Json
