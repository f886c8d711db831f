// The nine levels open on nine different places: their take-off pictures,
// compared a coarse block at a time, differ from each other by more than a
// change of light over the same airfield would make.

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_executable.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 9;
constexpr int kBlock = 40;  // px: 32 x 18 blocks of a 1280 x 720 picture

/// The picture's mean brightness (0..255) in each block, and its mean colour
/// balance (red minus blue), so that a field of another colour counts too.
struct Blocks {
    std::vector<std::array<double, 2>> cells;
};

Blocks take_off_picture(int level) {
    // Named by the process too: test runs of other checkouts share the temporary directory.
    const fs::path file =
        fs::temp_directory_path() / ("aerovelt_places_test_" + std::to_string(getpid()) + "_" + std::to_string(level) + ".png");
    fs::remove(file);
    const test_support::RunResult r =
        test_support::run_aerovelt("--screenshot " + file.string() + " --at 0.3 --scene Level" + std::to_string(level));
    EXPECT_EQ(r.exit_code, 0) << r.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* rgb = stbi_load(file.c_str(), &width, &height, &channels, 3);
    fs::remove(file);
    Blocks b;
    if (!rgb) return b;
    const int columns = width / kBlock, rows = height / kBlock;
    b.cells.assign(static_cast<std::size_t>(columns * rows), {0.0, 0.0});
    for (int y = 0; y < rows * kBlock; ++y) {
        for (int x = 0; x < columns * kBlock; ++x) {
            const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
            auto& cell = b.cells[static_cast<std::size_t>((y / kBlock) * columns + x / kBlock)];
            cell[0] += (p[0] + p[1] + p[2]) / 3.0;
            cell[1] += p[0] - p[2];
        }
    }
    for (auto& cell : b.cells) {
        cell[0] /= kBlock * kBlock;
        cell[1] /= kBlock * kBlock;
    }
    stbi_image_free(rgb);
    return b;
}

/// The mean over the blocks of how far apart two pictures are, after taking
/// away each one's overall brightness: a darker sky alone does not count.
double difference(const Blocks& a, const Blocks& b) {
    auto mean = [](const Blocks& p) {
        double m = 0;
        for (const auto& c : p.cells) m += c[0];
        return m / static_cast<double>(p.cells.size());
    };
    const double ma = mean(a), mb = mean(b);
    double sum = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        sum += std::abs((a.cells[i][0] - ma) - (b.cells[i][0] - mb)) + std::abs(a.cells[i][1] - b.cells[i][1]);
    }
    return sum / static_cast<double>(a.cells.size());
}

TEST(LevelPlaces, TheNineTakeOffPicturesDifferFromEachOther) {
    std::vector<Blocks> pictures;
    for (int n = 1; n <= kLevels; ++n) {
        pictures.push_back(take_off_picture(n));
        ASSERT_FALSE(pictures.back().cells.empty()) << "Level" << n;
    }
    // Levels that opened on one airfield with one camera, another sky and
    // water round it, came out at 9 to 14 apart; different fields seen
    // from different shots at 40 and more.
    constexpr double kDifferentPlace = 25.0;
    for (int i = 0; i < kLevels; ++i) {
        for (int j = i + 1; j < kLevels; ++j) {
            EXPECT_GT(difference(pictures[i], pictures[j]), kDifferentPlace) << "Level" << i + 1 << " and Level" << j + 1;
        }
    }
}

}  // namespace
