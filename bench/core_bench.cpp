// Engine core: the frame loop, timed calls, named messages and look-up by name,
// each at N = 1000, 10000 and 100000, next to a plain virtual-call loop doing
// the same per-object work (the floor the frame loop is held to).
//
// Scenes are one tree: object i > 0 hangs under object (i - 1) / 10, so a tenth
// of the objects are parents of 10 children each.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/services.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 20240611;
const glm::vec3 kNudge{0.0f, 0.0f, 0.001f};

// Counts and moves every frame; `ping` is the operation timed calls and messages name.
class BenchMover : public av::Component {
public:
    std::int64_t counter = 0;
    void on_frame() override {
        ++counter;
        transform().translate(kNudge);
    }
    void ping() { ++counter; }
    static void bind(av::Binder<BenchMover>& b) { b.method("ping", &BenchMover::ping); }
};
AV_REGISTER_COMPONENT_AS(BenchMover, "BenchMover")

// An every-frame hook that does nothing: the cost of the loop alone.
class BenchIdle : public av::Component {
public:
    void on_frame() override {}
};
AV_REGISTER_COMPONENT_AS(BenchIdle, "BenchIdle")

// No frame hooks: only receives timed calls.
class BenchPinger : public av::Component {
public:
    static inline std::int64_t fired = 0;
    void ping() { ++fired; }
    static void bind(av::Binder<BenchPinger>& b) { b.method("ping", &BenchPinger::ping); }
};
AV_REGISTER_COMPONENT_AS(BenchPinger, "BenchPinger")

std::string object_name(std::size_t i) { return "obj_" + std::to_string(i); }

/// Builds the tree of `count` objects, each with one T; returns the components in creation order.
template <class T>
std::vector<T*> build_tree(av::World& world, std::size_t count) {
    std::vector<av::SceneObject*> objects;
    std::vector<T*> components;
    objects.reserve(count);
    components.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        av::SceneObject* parent = i == 0 ? nullptr : objects[(i - 1) / 10];
        av::SceneObject& o = world.create_object(object_name(i), parent);
        objects.push_back(&o);
        components.push_back(&o.add_component<T>());
    }
    world.step(kFrame);  // first frames out of the way
    return components;
}

/// Reports the time per item, for `per_iteration` items per benchmark iteration.
void report_per_item(benchmark::State& state, const char* counter_name, std::int64_t per_iteration) {
    state.counters[counter_name] = benchmark::Counter(static_cast<double>(per_iteration),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

/// 1000, 10000 and 100000 objects. With --benchmark_repetitions the fastest
/// repetition is reported too: on a shared machine it is the least disturbed.
void core_sizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(10)->Range(1000, 100000)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

template <class T>
void BM_frame(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    av::app::StandaloneWorld world;
    const std::vector<T*> components = build_tree<T>(world, n);
    for (auto _ : state) world.step(kFrame);
    report_per_item(state, "per_object", state.range(0));
}
BENCHMARK(BM_frame<BenchMover>)->Name("core/frame")->Apply(core_sizes);
BENCHMARK(BM_frame<BenchIdle>)->Name("core/frame_empty_hook")->Apply(core_sizes);

// The floor: the same components and work, called from a plain vector of pointers.
template <class T>
void BM_floor(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    av::app::StandaloneWorld world;
    const std::vector<T*> components = build_tree<T>(world, n);
    const std::vector<av::Component*> loop(components.begin(), components.end());
    for (auto _ : state) {
        for (av::Component* c : loop) c->on_frame();
        benchmark::ClobberMemory();
    }
    report_per_item(state, "per_object", state.range(0));
}
BENCHMARK(BM_floor<BenchMover>)->Name("core/floor")->Apply(core_sizes);
BENCHMARK(BM_floor<BenchIdle>)->Name("core/floor_empty_hook")->Apply(core_sizes);

// N timed calls with random delays up to 5 s, spread over 100 components, then
// frames until every one has fired.
void BM_timed_calls(benchmark::State& state) {
    constexpr int kFramesForAll = 5 * 60 + 2;
    const auto n = static_cast<std::size_t>(state.range(0));
    av::app::StandaloneWorld world;
    const std::vector<BenchPinger*> targets = build_tree<BenchPinger>(world, 100);
    std::mt19937 rng(kSeed);
    std::uniform_real_distribution<float> delay(0.0f, 5.0f);
    std::vector<float> delays(n);
    for (float& d : delays) d = delay(rng);
    for (auto _ : state) {
        BenchPinger::fired = 0;
        for (std::size_t i = 0; i < n; ++i) targets[i % targets.size()]->invoke("ping", delays[i]);
        for (int f = 0; f < kFramesForAll && BenchPinger::fired < static_cast<std::int64_t>(n); ++f) {
            world.step(kFrame);
        }
        if (BenchPinger::fired != static_cast<std::int64_t>(n)) state.SkipWithError("not every timed call fired");
    }
    report_per_item(state, "per_call", state.range(0));
}
BENCHMARK(BM_timed_calls)->Name("core/timed_call")->Apply(core_sizes)->Unit(benchmark::kMicrosecond);

void BM_broadcast(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    av::app::StandaloneWorld world;
    const std::vector<BenchMover*> components = build_tree<BenchMover>(world, n);
    av::SceneObject& root = components.front()->object();
    const std::int64_t leaf_count_before = components.back()->counter;
    for (auto _ : state) world.broadcast_message(root, "ping");
    if (components.back()->counter == leaf_count_before) state.SkipWithError("the message did not reach the leaves");
    report_per_item(state, "per_receiver", state.range(0));
}
BENCHMARK(BM_broadcast)->Name("core/broadcast")->Apply(core_sizes)->Unit(benchmark::kMicrosecond);

void BM_find(benchmark::State& state) {
    constexpr std::size_t kLookups = 10000;
    const auto n = static_cast<std::size_t>(state.range(0));
    av::app::StandaloneWorld world;
    build_tree<BenchIdle>(world, n);
    std::mt19937 rng(kSeed);
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    std::vector<std::string> names(kLookups);
    for (std::string& name : names) name = object_name(pick(rng));
    if (!std::all_of(names.begin(), names.end(), [&](const std::string& name) { return world.find(name); })) {
        state.SkipWithError("a look-up missed");
    }
    for (auto _ : state) {
        for (const std::string& name : names) benchmark::DoNotOptimize(world.find(name));
    }
    report_per_item(state, "per_lookup", kLookups);
}
BENCHMARK(BM_find)->Name("core/find")->Apply(core_sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
