// Outside JSON: every fault is refused with its place, and nothing blocks,
// overflows or recurses without bound.

#include "platform/scenes/json_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Gives parse_json_text faulty texts and read_regular_file awkward paths, and expects no value
// plus an error that says what is wrong. The depth cases are built from n opening brackets
// followed by n closing ones, which is valid JSON at any n, so only the depth limit can refuse it.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonText, RefusesWhatItCannotRepresentWithTheLineAndColumn) {
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    // Columns count from 1 and point at the offending character: 1e400 starts at column 15. In the
    // text case, 505 characters precede the nested brackets and the outer one is already level 1,
    // so level 129 is reached at 505 + 128 = 633. The unfinished object is 13 characters long, so
    // its fault is at column 14, just past the end.
    const Case cases[] = {
        {"a number no double holds", "{\"position\": [1e400, 0, 0]}", "not valid JSON at line 1, column 15: number overflow"},
        {"on a later line", "{\n  \"a\": 1,\n  \"b\": -1e999\n}", "at line 3, column 8"},
        {"one level too deep", nested(av::kMaxJsonDepth + 1), "column 129: nested deeper than 128"},
        {"a deep field value", "{\"scale\": " + nested(100000) + "}", "nested deeper than 128"},
        {"brackets in a text do not count", "[\"" + std::string(500, '[') + "\", " + nested(200) + "]", "column 633"},
        {"a syntax error", "{\"objects\": [", "at line 1, column 14: syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(av::parse_json_text(c.text, error).has_value());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    // Exactly the allowed depth still parses; one level more is refused above.
    EXPECT_TRUE(av::parse_json_text(nested(av::kMaxJsonDepth), error).has_value()) << error;
    EXPECT_TRUE(av::parse_json_text("{\"text\": \"[[[{{{\\\"\"}", error).has_value()) << error;
}

TEST(JsonText, AnErrorQuotesOnlyAnExcerptOfAHugeValue) {
    std::string error;
    // A raw control character is not allowed in a JSON string, so the fault comes only after ten
    // megabytes of the same value.
    const std::string text = "[\"" + std::string(10 * 1024 * 1024, 'x') + "\u0001\"]";
    EXPECT_FALSE(av::parse_json_text(text, error).has_value());
    EXPECT_LT(error.size(), 400u) << error;
    EXPECT_NE(error.find("column"), std::string::npos) << error;
}

TEST(JsonText, ReadsOnlyRegularFilesAndNeverBlocks) {
    const fs::path dir = fs::temp_directory_path() / ("aerovelt_json_text_test_" + std::to_string(getpid()));
    // Clears leftovers under the same process id; mkfifo fails if its path already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.json");
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
    // would hang the test.
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    // Twice the 1024 bytes the reads below allow.
    std::ofstream(dir / "big.json") << std::string(2048, ' ');
    std::ofstream(dir / "good.json") << "[1]";
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c : {Case{"folder.json", "is a directory, not a file"}, Case{"fifo.json", "is not a regular file"},
                          Case{"missing.json", "cannot open the file"}, Case{"big.json", "is larger than"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(av::read_regular_file((dir / c.name).string(), 1024, error).has_value());
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    }
    std::string error;
    EXPECT_EQ(av::read_regular_file((dir / "good.json").string(), 1024, error), "[1]");
    fs::remove_all(dir);
}

}  // namespace
