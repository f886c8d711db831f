// Command-line parsing of the options that have rules of their own.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using av::app::Mode;
using av::app::parse_options;

TEST(Options, NoFrameCapLiftsThePacingOfTheWindowMode) {
    EXPECT_TRUE(parse_options({"--scene", "Level1"}).options.frame_cap);
    const auto r = parse_options({"--scene", "Level1", "--no-frame-cap"});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, Mode::Window);
    EXPECT_FALSE(r.options.frame_cap);
}

TEST(Options, NoFrameCapIsRefusedOutsideTheWindowMode) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--headless", "--no-frame-cap"},
             {"--screenshot", "/tmp/x.png", "--at", "1", "--no-frame-cap"},
             {"--no-frame-cap", "--scenario", "x.json"}}) {
        EXPECT_EQ(parse_options(args).error, "--no-frame-cap goes with the window mode") << args.front();
    }
}

}  // namespace
