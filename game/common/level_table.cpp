/*
 * Reads the game's levels from JSON, checks each row and offers them as a table numbered from 1.
 * levels() loads the table on its first call through read_level_table, which parses the file and
 * passes the document to parse_level_table for checking. Those two report bad input by throwing
 * LevelTableError; levels() turns that into a message and the end of the program.
 */
#include "game/common/level_table.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <set>

#include "platform/log/log.h"
#include "platform/scenes/content.h"

namespace game {

const Level* LevelTable::find(int number) const {
    // Level 1 is element 0; number 0 and count() + 1 both give null.
    if (number < 1 || number > count()) return nullptr;
    return &levels_[static_cast<std::size_t>(number - 1)];
}

LevelTable parse_level_table(const nlohmann::json& doc, const std::string& label) {
    // Always throws, and the code after each call relies on that: the checks below do not return
    // by themselves. The path counts rows from 0, so "/levels/2" is level 3.
    auto fail = [&](const std::string& where, const std::string& what) -> void {
        throw LevelTableError(label + ": " + where + ": " + what);
    };
    // The tests run left to right, so "levels" is looked up only in an object that has it. An
    // empty list is refused, so a parsed table has at least one level.
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty()) {
        fail("/", "expected {\"levels\": [{\"scene\": ..., \"entry_price\": ...}, ...]}");
    }
    std::vector<Level> levels;
    std::set<std::string> scenes;
    for (std::size_t i = 0; i < doc["levels"].size(); ++i) {
        const nlohmann::json& row = doc["levels"][i];
        const std::string where = "/levels/" + std::to_string(i);
        if (!row.is_object()) fail(where, "expected an object");
        Level level;
        // The number comes from the row's position, so moving a row renumbers the levels.
        level.number = static_cast<int>(i) + 1;
        if (!row.contains("scene") || !row["scene"].is_string() || row["scene"].get<std::string>().empty()) {
            fail(where + "/scene", "expected the name of the level's scene");
        }
        level.scene = row["scene"].get<std::string>();
        if (!scenes.insert(level.scene).second) fail(where + "/scene", "\"" + level.scene + "\" is already a level");
        // A price written as 100.0 is a floating-point number in JSON and is refused. The range is
        // tested in long long before the conversion to int: 2147483647 passes, 2147483648 fails.
        const bool whole = row.contains("entry_price") && row["entry_price"].is_number_integer();
        if (!whole || row["entry_price"].get<long long>() < 0 ||
            row["entry_price"].get<long long>() > std::numeric_limits<int>::max()) {
            fail(where + "/entry_price", "expected a whole amount of life cash, 0 or more");
        }
        level.entry_price = row["entry_price"].get<int>();
        levels.push_back(std::move(level));
    }
    return LevelTable(std::move(levels));
}

LevelTable read_level_table(const std::filesystem::path& file, const std::string& label) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LevelTableError(label + ": cannot open the file");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw LevelTableError(label + ": not valid JSON: " + e.what());
    }
    return parse_level_table(doc, label);
}

const LevelTable& levels() {
    // The initialiser of a static local runs once, so the file is read on the first call and later
    // calls return the same table.
    static const LevelTable table = [] {
        try {
            const std::filesystem::path file = av::content_dir() / "levels.json";
            return read_level_table(file, file.string());
        } catch (const LevelTableError& e) {
            // Nothing can run without the levels; say why once and stop.
            av::log().write(e.what());
            std::cerr << e.what() << '\n';
            std::exit(EXIT_FAILURE);
        }
    }();
    return table;
}

}  // namespace game
