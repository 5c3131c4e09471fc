/*
 * Checks that an asset file with broken JSON fails to load and that the error names the file, line
 * and column.
 */
#include "platform/json/AssetLoader.h"

#include "platform/store/TempFolder.h"
#include "tables/EnergyParameters.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Json::AssetLoader;
using Vorn::Testing::TempFolder;

TEST(AssetLoaderTest, TextThatIsNotJsonIsRefusedWithItsLineAndColumn) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Lines and columns count from 1. In the second case the 5 stands at column 27 and the stray x
    // at 28. When the text ends too early, the position is just past the last character, so a
    // final newline moves it to column 1 of the next line.
    const Case cases[] = {
        {"{\n  \"NormalEnergyMaxAmount\": 50,\n  oops\n}", "line 3, column 3"},
        {"{\"NormalEnergyMaxAmount\": 5x}", "line 1, column 28"},
        {"{\n  \"NormalEnergyMaxAmount\": 50,\n", "line 3, column 1: unexpected end of the file"},
        {"", "line 1, column 1: unexpected end of the file"},
    };
    for (const auto& c : cases) {
        TempFolder overlay;
        // The broken file goes into the overlay folder, which the loader reads in preference to
        // the default folder.
        TempFolder::Write(overlay / "EnergyParameters.json", c.text);
        const AssetLoader loader(AssetLoader::DefaultFolder(), overlay.Path());
        const auto loaded = loader.Load<Vorn::Tables::EnergyParameters>("EnergyParameters.json");
        ASSERT_FALSE(loaded) << c.text;
        EXPECT_EQ(loaded.ErrorMessage(), std::string("EnergyParameters.json: not valid JSON: ") + c.error) << c.text;
    }
}

}  // namespace
