#pragma once
// The preference store: small key/value settings that outlive a run (volume,
// last level, player name). Reads and writes work on memory; save() and the
// destructor hand the whole set to a backing file, which makes it durable.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace av {

/// One stored value; the int is 32-bit signed.
using PrefValue = std::variant<int, std::string>;
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

/// Where a Prefs keeps its entries between runs.
class PrefsBackingFile {
public:
    virtual ~PrefsBackingFile() = default;
    /// Every entry the file holds.
    virtual PrefEntries load() = 0;
    /// Replaces the file's contents with `entries` durably, all or nothing.
    /// Throws std::exception (saying what failed and where) when it cannot.
    virtual void write_all(const PrefEntries& entries) = 0;
};

class Prefs {
public:
    /// A store in memory only.
    Prefs();
    /// A store backed by `file` (nullptr: memory only), starting with its contents.
    explicit Prefs(std::unique_ptr<PrefsBackingFile> file);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    /// Writes back unsaved changes.
    ~Prefs();

    bool has_key(std::string_view key) const;
    /// 0 when the key is missing or holds text.
    int get_int(std::string_view key) const;
    void set_int(std::string_view key, int value);
    /// "" when the key is missing or holds an int.
    std::string get_string(std::string_view key) const;
    void set_string(std::string_view key, std::string value);
    /// Makes every write so far durable. A failure is logged, not thrown: the
    /// game goes on with its settings in memory and the next save tries again.
    void save();
    void delete_all();

    std::optional<PrefValue> get(std::string_view key) const;
    /// Every entry, by key.
    const PrefEntries& entries() const { return entries_; }

private:
    PrefEntries entries_;
    std::unique_ptr<PrefsBackingFile> file_;
    bool unsaved_ = false;
};

}  // namespace av
