// The level table: what the game takes from content/levels.json, and the
// one-line faults of a missing or bad table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/common/level_table.h"
#include "game/level_play/entry_gate.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

// Returns the table's fault, or an empty string if the text was accepted. Syntax errors from the
// JSON parser are a different exception type and are not caught, so the callers pass well-formed
// JSON.
std::string fault_of(const std::string& text) {
    try {
        game::parse_level_table(nlohmann::json::parse(text), "levels.json");
    } catch (const game::LevelTableError& e) {
        return e.what();
    }
    return "";
}

TEST(LevelTableTest, ReadsEachRowInOrderAndIgnoresWhatTheGeneratorsUse) {
    const game::LevelTable table = game::parse_level_table(nlohmann::json::parse(R"({"generated_by": "hand", "levels": [
        {"scene": "Level1", "entry_price": 10000, "name": "FIRST", "objective": "Fly."},
        {"scene": "Level2", "entry_price": 0}]})"), "levels.json");
    // Fatal, because the lines below dereference what find returns and a short table would give
    // them null.
    ASSERT_EQ(table.count(), 2);
    // Levels are numbered from 1 in file order, so row 0 of the array is level 1. Number 0 and
    // numbers past the count give null.
    EXPECT_EQ(table.find(1)->scene, "Level1");
    EXPECT_EQ(table.find(1)->entry_price, 10000);
    EXPECT_EQ(table.find(2)->number, 2);
    EXPECT_EQ(table.find(2)->entry_price, 0);
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.find(3), nullptr);
}

TEST(LevelTableTest, ABadTableIsOneLineNamingTheFileThePlaceAndTheFault) {
    // Places are written as JSON paths and count rows from 0: /levels/1/scene is the second
    // level's scene. A price has to be a whole number from 0 that fits an int, so 3000000000,
    // above 2147483647, is refused like 1.5 and -1.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"([])", "levels.json: /: expected {\"levels\""},
        {R"({"levels": []})", "levels.json: /: expected {\"levels\""},
        {R"({"levels": [7]})", "levels.json: /levels/0: expected an object"},
        {R"({"levels": [{"entry_price": 1}]})", "levels.json: /levels/0/scene: expected the name"},
        {R"({"levels": [{"scene": "", "entry_price": 1}]})", "levels.json: /levels/0/scene: expected the name"},
        {R"({"levels": [{"scene": "A"}]})", "levels.json: /levels/0/entry_price: expected a whole amount"},
        {R"({"levels": [{"scene": "A", "entry_price": 1.5}]})", "levels.json: /levels/0/entry_price: expected a whole"},
        {R"({"levels": [{"scene": "A", "entry_price": -1}]})", "levels.json: /levels/0/entry_price: expected a whole"},
        {R"({"levels": [{"scene": "A", "entry_price": 3000000000}]})", "/levels/0/entry_price: expected a whole"},
        {R"({"levels": [{"scene": "A", "entry_price": 1}, {"scene": "A", "entry_price": 1}]})",
         "levels.json: /levels/1/scene: \"A\" is already a level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string fault = fault_of(c.text);
        // Compares a part of the message, which leaves the rest of the wording free to change.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        EXPECT_EQ(fault.find('\n'), std::string::npos);
    }
}

TEST(LevelTableTest, AMissingOrBrokenFileIsNamed) {
    const av::TempDir dir;
    const std::filesystem::path file = dir.path() / "levels.json";
    // EXPECT_THROW checks just the exception's type. The inner try looks at the message first and
    // throws again, so that the macro still sees the exception.
    EXPECT_THROW(
        try { game::read_level_table(file, "content/levels.json"); } catch (const game::LevelTableError& e) {
            // The message carries the name passed as the second argument, not the temporary path
            // that was opened.
            EXPECT_STREQ(e.what(), "content/levels.json: cannot open the file");
            throw;
        },
        game::LevelTableError);
    // The file now exists but breaks off inside the array, which leads to the parser's fault and
    // not the one for opening.
    std::ofstream(file) << R"({"levels": [)";
    EXPECT_THROW(
        try { game::read_level_table(file, "content/levels.json"); } catch (const game::LevelTableError& e) {
            // rfind from position 0 tests for a prefix; what follows is the JSON library's own
            // text and is not fixed here.
            EXPECT_EQ(std::string(e.what()).rfind("content/levels.json: not valid JSON: ", 0), 0u) << e.what();
            throw;
        },
        game::LevelTableError);
}

// A level scene's gate (by `current_Level`) asks for the price of the level
// before it, as the menu shows that level's price.
TEST(LevelTableTest, EntryGatesFollowTheShippedTable) {
    const game::LevelTable& table = game::levels();
    // The first level has no level before it to pay for, and a number past the end of the table
    // has no gate either.
    EXPECT_FALSE(game::entry_gate_for(1));
    EXPECT_FALSE(game::entry_gate_for(table.count() + 1));
    for (int current_level = 2; current_level <= table.count(); ++current_level) {
        SCOPED_TRACE(current_level);
        const auto gate = game::entry_gate_for(current_level);
        ASSERT_TRUE(gate);
        // Markers count from 0: the gate in level 3 has marker 1 and asks for the price of level
        // 2.
        EXPECT_EQ(gate->new_marker, current_level - 2);
        EXPECT_EQ(gate->price, table.find(current_level - 1)->entry_price);
    }
}

}  // namespace
