/*
 * Keeps the settings in a map in memory and hands the whole map to the backing file on a save.
 * Writes raise a flag, and a save without it does nothing, so the destructor's save costs nothing
 * after an explicit one.
 */
#include "platform/prefs/prefs.h"

#include <exception>
#include <utility>

#include "platform/log/log.h"

namespace av {

Prefs::Prefs() = default;

Prefs::Prefs(std::unique_ptr<PrefsBackingFile> file) : file_(std::move(file)) {
    // An exception from load() leaves the constructor; open_prefs_file() relies on that to notice
    // an unusable file.
    if (file_) entries_ = file_->load();
}

Prefs::~Prefs() { save(); }

bool Prefs::has_key(std::string_view key) const { return entries_.find(key) != entries_.end(); }

int Prefs::get_int(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return 0;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

void Prefs::set_int(std::string_view key, int value) {
    // Replaces the type as well as the value, so a key that held text becomes an int.
    entries_.insert_or_assign(std::string(key), value);
    unsaved_ = true;
}

std::string Prefs::get_string(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void Prefs::set_string(std::string_view key, std::string value) {
    entries_.insert_or_assign(std::string(key), std::move(value));
    unsaved_ = true;
}

void Prefs::save() {
    if (!file_ || !unsaved_) return;
    try {
        file_->write_all(entries_);
        // Reached only when write_all() did not throw, so a failed save stays pending.
        unsaved_ = false;
    } catch (const std::exception& e) {
        log().write(std::string("PREFS: could not save preferences, keeping them in memory: ") + e.what());
    }
}

void Prefs::delete_all() {
    entries_.clear();
    unsaved_ = true;
}

std::optional<PrefValue> Prefs::get(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

}  // namespace av
