// The window's folder of recordings: the best completed run of each level
// stays, and of the runs only the newest few.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/replay/replay_folder.h"

namespace {

namespace fs = std::filesystem;
using av::app::FlightEnd;
using av::app::FlightOutcome;

// Writes recordings that hold a header and an end but no frames, tidies the folder after each, and
// checks what is left on disk. Runs in one test build on each other, so their order matters: each
// is judged against the files the earlier ones left.
class ReplayFolder : public testing::Test {
protected:
    // The process id keeps test processes running side by side apart; the folder is emptied first
    // in case an earlier process with the same id left files.
    ReplayFolder() : dir_(fs::temp_directory_path() / ("aerovelt_replay_folder_" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ReplayFolder() override { fs::remove_all(dir_); }

    // Run n of `level`, written n seconds after the first, ended as given; then the folder is tidied.
    void run(int n, const std::string& level, FlightOutcome outcome, std::uint32_t rings, double seconds) {
        // Run 1 ends in "-120011.avr"; starting from 10 keeps the number at two digits up to n =
        // 89.
        const fs::path file = dir_ / (level + "-20260115-1200" + std::to_string(10 + n) + ".avr");
        av::app::ReplayHeader header;
        header.level = level;
        header.screen_width = 1280;
        header.screen_height = 720;
        FlightEnd end;
        end.outcome = outcome;
        end.rings = rings;
        end.seconds = seconds;
        {
            // The writer's scope ends before the file time is set, so nothing it writes on closing
            // can move that time.
            av::app::ReplayWriter writer(file, header);
            writer.finish(end);
        }
        // The runs are written almost at once; times set a second apart give them a definite
        // order.
        fs::last_write_time(file, start_ + std::chrono::seconds(n));
        av::app::keep_best_and_recent(dir_, level, file, end, 3);
    }
    // The best run of `level` as it ended: rings and seconds.
    std::pair<std::uint32_t, double> best(const std::string& level) const {
        std::string error;
        const auto replay = av::app::read_replay_file(av::app::best_run_file(dir_, level), error);
        // No best file, an unreadable one or one without an end all give -1 seconds, which no run
        // here has.
        if (!replay || !replay->end) return {0, -1.0};
        return {replay->end->rings, replay->end->seconds};
    }
    std::size_t runs_kept() const {
        std::size_t n = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) n += !entry.path().filename().string().starts_with("best-");
        return n;
    }

    fs::path dir_;
    fs::file_time_type start_ = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_F(ReplayFolder, TheBestCompletedRunOfEachLevelStays) {
    run(1, "Level1", FlightOutcome::Failed, 4, 50.0);
    EXPECT_EQ(best("Level1").second, -1.0) << "a failed run is no best";
    run(2, "Level1", FlightOutcome::Complete, 3, 150.0);
    EXPECT_EQ(best("Level1"), std::make_pair(3u, 150.0));
    run(3, "Level1", FlightOutcome::Complete, 3, 170.0);
    EXPECT_EQ(best("Level1"), std::make_pair(3u, 150.0)) << "slower with as many rings";
    // 190 s is slower than the best's 150 s, yet wins: rings count before time.
    run(4, "Level1", FlightOutcome::Complete, 4, 190.0);
    EXPECT_EQ(best("Level1"), std::make_pair(4u, 190.0)) << "more rings";
    run(5, "Level1", FlightOutcome::Complete, 4, 160.0);
    EXPECT_EQ(best("Level1"), std::make_pair(4u, 160.0)) << "as many rings, quicker";
    run(6, "Level2", FlightOutcome::Complete, 2, 300.0);
    EXPECT_EQ(best("Level2"), std::make_pair(2u, 300.0));
    EXPECT_EQ(best("Level1"), std::make_pair(4u, 160.0)) << "each level its own";
}

TEST_F(ReplayFolder, OnlyTheNewestRunsAreKept) {
    // Odd runs are Level1, even ones Level2; three left of six shows the limit spans levels, not
    // three for each.
    for (int n = 1; n <= 6; ++n) run(n, n % 2 ? "Level1" : "Level2", FlightOutcome::Failed, 0, 10.0);
    EXPECT_EQ(runs_kept(), 3u);
    for (int n = 4; n <= 6; ++n) {
        EXPECT_TRUE(fs::exists(dir_ / ((n % 2 ? "Level1" : "Level2") + std::string("-20260115-1200") +
                                       std::to_string(10 + n) + ".avr")))
            << n;
    }
    // Runs 5, 6 and 7 stay, and the best file makes a fourth.
    run(7, "Level1", FlightOutcome::Complete, 1, 99.0);
    EXPECT_EQ(runs_kept(), 3u);
    EXPECT_EQ(best("Level1"), std::make_pair(1u, 99.0)) << "the best is not one of the runs counted";
}

}  // namespace
