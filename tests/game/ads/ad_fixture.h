#pragma once
// A world with simulated ad networks the test can configure and look at, a
// preference store that counts how often it is made durable, and the log
// lines written since the test began.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/services.h"
#include "platform/ads/simulated_ad_networks.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace ad_test {

using Names = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

class CountingFile : public av::PrefsBackingFile {
public:
    explicit CountingFile(int& writes) : writes_(writes) {}
    av::PrefEntries load() override { return {}; }
    void write_all(const av::PrefEntries&) override { ++writes_; }

private:
    int& writes_;
};

class AdWorldTest : public ::testing::Test {
protected:
    AdWorldTest() {
        av::reset_shared_state();
        auto owned = std::make_unique<av::SimulatedAdNetworks>();
        ads = owned.get();
        world.set_ads(std::move(owned));
        world.set_prefs(std::make_unique<av::Prefs>(std::make_unique<CountingFile>(saves)));
        log_start = av::log().lines().size();
    }

    void step() { world.step(kFrame); }
    void run_for(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) step();
    }

    /// Log lines written since the test began, or since the last forget_log().
    Names log_lines() const {
        const auto& all = av::log().lines();
        return Names(all.begin() + static_cast<long>(log_start), all.end());
    }
    int count_log(std::string_view line) const {
        const Names lines = log_lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    void forget_log() { log_start = av::log().lines().size(); }

    int saves = 0;
    av::app::StandaloneWorld world;
    av::SimulatedAdNetworks* ads = nullptr;
    std::size_t log_start = 0;
};

}  // namespace ad_test
