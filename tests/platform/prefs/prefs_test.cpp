/*
 * Checks the in-memory rules of Prefs and how it deals with a backing file, without touching a
 * disk. Plain Prefs objects show defaults, types and key comparison. For saving, a fake file
 * shares its state with the test, so writes can be examined even after the Prefs that made them is
 * destroyed.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace av {
namespace {

TEST(PrefsTest, MissingKeyReadsAsDefaults) {
    Prefs prefs;
    EXPECT_FALSE(prefs.has_key("volume"));
    EXPECT_EQ(prefs.get_int("volume"), 0);
    EXPECT_EQ(prefs.get_string("volume"), "");
    // Here a missing key can be told apart from a stored 0, which get_int cannot do.
    EXPECT_EQ(prefs.get("volume"), std::nullopt);
}

TEST(PrefsTest, LaterWriteDecidesTheTypeAndTheOtherTypeReadsAsMissing) {
    struct Case {
        const char* name;
        std::function<void(Prefs&)> writes;
        PrefValue stored;
        int as_int;
        std::string as_string;
    };
    // Values are not converted between types: after 7 and then "x", get_int returns 0, not the
    // earlier 7.
    const std::vector<Case> cases = {
        {"int", [](Prefs& p) { p.set_int("k", 7); }, 7, 7, ""},
        {"text", [](Prefs& p) { p.set_string("k", "seven"); }, std::string("seven"), 0, "seven"},
        {"int then text", [](Prefs& p) { p.set_int("k", 7); p.set_string("k", "x"); }, std::string("x"), 0, "x"},
        {"text then int", [](Prefs& p) { p.set_string("k", "x"); p.set_int("k", -5); }, -5, -5, ""},
        {"int twice", [](Prefs& p) { p.set_int("k", 1); p.set_int("k", 2); }, 2, 2, ""},
        {"zero is a value", [](Prefs& p) { p.set_int("k", 0); }, 0, 0, ""},
        {"empty text is a value", [](Prefs& p) { p.set_string("k", ""); }, std::string(), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs prefs;
        c.writes(prefs);
        // A stored zero still counts as present, although get_int returns the same for a missing
        // key.
        EXPECT_TRUE(prefs.has_key("k"));
        EXPECT_EQ(prefs.get("k"), c.stored);
        EXPECT_EQ(prefs.get_int("k"), c.as_int);
        EXPECT_EQ(prefs.get_string("k"), c.as_string);
    }
}

TEST(PrefsTest, KeysAreCaseSensitive) {
    Prefs prefs;
    prefs.set_int("Volume", 3);
    prefs.set_int("volume", 5);
    EXPECT_EQ(prefs.get_int("Volume"), 3);
    EXPECT_EQ(prefs.get_int("volume"), 5);
    // Neither of the two stored spellings may match a third.
    EXPECT_FALSE(prefs.has_key("VOLUME"));
}

TEST(PrefsTest, DeleteAllRemovesEveryKey) {
    Prefs prefs;
    prefs.set_int("a", 1);
    prefs.set_string("b", "two");
    prefs.delete_all();
    EXPECT_FALSE(prefs.has_key("a"));
    EXPECT_FALSE(prefs.has_key("b"));
}

// Records what a Prefs hands to its file; the state outlives the Prefs.
struct FakeFileState {
    // What load returns; each successful write replaces it.
    PrefEntries contents;
    // One entry per successful write, oldest first, so its size also counts the saves that got
    // through.
    std::vector<PrefEntries> writes;
    bool failing = false;
};

// Stands in for the real file and keeps everything in the shared state, as the Prefs owns and
// destroys this object.
class FakeFile : public PrefsBackingFile {
public:
    explicit FakeFile(std::shared_ptr<FakeFileState> state) : state_(std::move(state)) {}
    PrefEntries load() override { return state_->contents; }
    void write_all(const PrefEntries& entries) override {
        // Thrown before anything is recorded, so a failed write changes neither contents nor
        // writes.
        if (state_->failing) throw std::runtime_error("fake.sqlite3: disk full");
        state_->writes.push_back(entries);
        state_->contents = entries;
    }

private:
    std::shared_ptr<FakeFileState> state_;
};

class PrefsBackingTest : public ::testing::Test {
protected:
    // Each call makes a new Prefs over the same state, like reopening one file.
    std::unique_ptr<Prefs> open() { return std::make_unique<Prefs>(std::make_unique<FakeFile>(state)); }
    std::shared_ptr<FakeFileState> state = std::make_shared<FakeFileState>();
};

TEST_F(PrefsBackingTest, SaveHandsTheWholeSetIncludingLoadedAndErasedKeys) {
    // Filled before opening, as this is what the fake's load hands over.
    state->contents = {{"kept", 1}, {"name", std::string("Ada")}};
    auto prefs = open();
    EXPECT_EQ(prefs->get_string("name"), "Ada");

    prefs->set_int("level", 4);
    prefs->save();
    ASSERT_EQ(state->writes.size(), 1u);
    // The untouched key is included: write_all gets the complete set, not just the changes.
    EXPECT_EQ(state->writes.back(), (PrefEntries{{"kept", 1}, {"level", 4}, {"name", std::string("Ada")}}));

    prefs->delete_all();
    prefs->save();
    ASSERT_EQ(state->writes.size(), 2u);
    // Deleting everything still causes a write, with an empty set; skipping it would leave the old
    // keys in the file.
    EXPECT_TRUE(state->writes.back().empty());
}

TEST_F(PrefsBackingTest, DestructorWritesBackUnsavedChanges) {
    // The Prefs is a temporary and is destroyed at the end of this statement, which triggers the
    // write.
    open()->set_int("level", 9);
    ASSERT_EQ(state->writes.size(), 1u);
    EXPECT_EQ(state->writes.back(), (PrefEntries{{"level", 9}}));
}

TEST_F(PrefsBackingTest, FailedSaveIsLoggedAndTriedAgainLater) {
    auto prefs = open();
    prefs->set_int("level", 2);
    state->failing = true;
    const std::size_t log_from = log().lines().size();
    // The fake's exception must stop inside save and reach the caller only as log lines.
    EXPECT_NO_THROW(prefs->save());
    EXPECT_TRUE(log().contains("PREFS: could not save preferences", log_from));
    EXPECT_TRUE(log().contains("fake.sqlite3: disk full", log_from));
    // The value remains readable after the failure.
    EXPECT_EQ(prefs->get_int("level"), 2);

    state->failing = false;
    // Nothing was set in between, so this writes only if the failed save left the change marked as
    // unsaved.
    prefs->save();
    // The failed attempt was never recorded, so the retry is the first entry.
    ASSERT_EQ(state->writes.size(), 1u);
    EXPECT_EQ(state->writes.back(), (PrefEntries{{"level", 2}}));
}

}  // namespace
}  // namespace av
