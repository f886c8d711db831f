// The preference store's open path on one file: open it (moving it aside
// when it is not a usable store), read and write a key, save.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = av::fuzz::scratch_dir() / "prefs";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "prefs.sqlite3";
    av::fuzz::write_file(path, data, size);
    av::log().clear();
    {
        const auto prefs = av::open_prefs_file(path);
        const int cash = prefs->get_int("p_Cash");
        prefs->set_int("p_Cash", cash == 2147483647 ? 0 : cash + 1);
        prefs->set_string("AdStatus", prefs->get_string("AdStatus") + "x");
        prefs->save();
    }
    // What was saved opens again.
    const auto again = av::open_prefs_file(path);
    if (!again->has_key("AdStatus") && fs::exists(path)) __builtin_trap();
    return 0;
}
