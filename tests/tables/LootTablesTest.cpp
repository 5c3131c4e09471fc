/*
 * Reads loot tables from JSON and checks how enumerators may be written, that percentages add up
 * to 100 on both levels, and how a message points to its field. The outer list gives each category
 * a percentage, and every category splits its own 100 percent among its combos.
 */
#include "tables/LootTables.h"

#include "platform/json/AssetReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Vorn::Json::AssetReader;
using Vorn::Json::Value;
using Vorn::Tables::ComboCategories;
using Vorn::Tables::ComboValues;
using Vorn::Tables::LootTables;

std::vector<std::string> Errors(const std::string& text) {
    AssetReader reader;
    LootTables table;
    reader.Read(Value::parse(text), table);
    return reader.Errors();
}

TEST(LootTablesTest, EnumeratorsByNameOrNumber) {
    AssetReader reader;
    LootTables table;
    // The outer percentages are 60 + 40 and the inner ones 30 + 70, so both levels hold. The
    // front() in the failure text is evaluated only when the read has failed.
    ASSERT_TRUE(reader.Read(Value::parse(R"({"Values":{"Probabilities":[
        {"Category":"Raid","Percent":60,"Combos":[{"Combo":"Three","Percent":100}]},
        {"Category":1,"Percent":40,"Combos":[{"Combo":0,"Percent":30},{"Combo":"Two","Percent":70}]}]}})"),
                            table))
        << reader.Errors().front();
    ASSERT_EQ(table.Values.Probabilities.size(), 2u);
    EXPECT_EQ(table.Values.Probabilities[0].Category, ComboCategories::Raid);
    EXPECT_EQ(table.Values.Probabilities[1].Category, ComboCategories::Bag);
    EXPECT_EQ(table.Values.Probabilities[1].Combos[1].Combo, ComboValues::Two);
    EXPECT_EQ(table.Values.Probabilities[1].Combos[1].Percent, 70);
}

TEST(LootTablesTest, RefusedTablesNameTheField) {
    // A value refused while it is read has its full path joined with dots, as in
    // Probabilities[0].Percent. A wrong sum is reported by the object that holds the list, after a
    // colon. An empty list counts as a sum of 0.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Values":{"Probabilities":[{"Category":"Coin","Percent":90,"Combos":[{"Combo":"One","Percent":100}]}]}})",
         "Values: Probabilities: percentages must add up to 100, not 90"},
        {R"({"Values":{"Probabilities":[{"Category":"Coin","Percent":100,"Combos":[{"Combo":"One","Percent":60},{"Combo":"Two","Percent":60}]}]}})",
         "Values.Probabilities[0]: Combos: percentages must add up to 100, not 120"},
        {R"({"Values":{"Probabilities":[{"Category":"Coin","Percent":100,"Combos":[]}]}})",
         "Values.Probabilities[0]: Combos: percentages must add up to 100, not 0"},
        {R"({"Values":{"Probabilities":[{"Category":"Gold","Percent":100,"Combos":[{"Combo":"One","Percent":100}]}]}})",
         "Values.Probabilities[0].Category: unknown enumerator \"Gold\""},
        {R"({"Values":{"Probabilities":[{"Category":"Coin","Percent":300,"Combos":[{"Combo":"One","Percent":100}]}]}})",
         "Values.Probabilities[0].Percent: integer out of range"},
        {R"({"Values":{"Probabilities":[{"Category":"Coin","Percent":100,"Combos":[{"Combo":"One","Percent":"100"}]}]}})",
         "Values.Probabilities[0].Combos[0].Percent: expected an integer, got a string"},
        {R"({"Values":{}})", "Values: Probabilities: missing"},
    };
    for (const auto& [text, error] : cases) {
        const auto errors = Errors(text);
        // The expected message may stand among others, so it is searched for instead of comparing
        // the whole list.
        EXPECT_NE(std::find(errors.begin(), errors.end(), error), errors.end()) << text << "\n" << testing::PrintToString(errors);
    }
}

}  // namespace
