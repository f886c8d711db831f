#pragma once
// The levels of the game, declared once in content/levels.json: the scene
// each level loads and the life cash its first entry asks for, in level
// order. The content generators (scripts/make_levels, scripts/make_menu) read
// the same file for the scenes, the build list and the menu's level cards, so
// a new level is a new row there and a landscape in scripts/make_levels.
//
// Level L is row L-1. The menu shows row L-1's price and gates level L with
// it; a level scene's own entry gate is keyed by its `current_Level` C and
// applies row C-2, the level before it (see entry_gate.h).
//
// The table is read on first use, which is when the component classes bind
// their per-level operations at program start; it is therefore read from the
// built-in content directory. A missing or bad table ends the program with
// one line naming the file and the fault.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct Level {
    int number = 0;     // 1 for the first row
    std::string scene;  // the scene it loads ("Level1")
    int entry_price = 0;  // life cash needed to enter it the first time
};

class LevelTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelTable {
public:
    explicit LevelTable(std::vector<Level> levels) : levels_(std::move(levels)) {}

    int count() const { return static_cast<int>(levels_.size()); }
    const std::vector<Level>& all() const { return levels_; }
    /// Level `number` (1 … count()), or null outside the table.
    const Level* find(int number) const;

private:
    std::vector<Level> levels_;
};

/// The table in `doc`; throws LevelTableError "LABEL: /json/path: what is wrong".
LevelTable parse_level_table(const nlohmann::json& doc, const std::string& label);
/// The table in a file; throws LevelTableError naming `label` when it is missing or bad.
LevelTable read_level_table(const std::filesystem::path& file, const std::string& label);

/// The game's table (content/levels.json), read on first use.
const LevelTable& levels();

}  // namespace game
