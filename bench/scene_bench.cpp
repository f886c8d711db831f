// Scene loading and unloading: a scene of N top-level objects, each with one
// child, all sharing a tag, built from JSON, attached, looked up by name and
// removed again, at N and 4N. Both should cost time linear in N.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "platform/scenes/scene_builder.h"

namespace {

nlohmann::json scene_of(std::size_t roots) {
    nlohmann::json objects = nlohmann::json::array();
    for (std::size_t i = 0; i < roots; ++i) {
        objects.push_back({{"name", "ring_" + std::to_string(i)},
                           {"tag", "Ring"},
                           {"position", {static_cast<double>(i), 0.0, 0.0}},
                           {"children", {{{"name", "marker"}}}}});
    }
    return objects;
}

void load(av::World& world, const nlohmann::json& objects) {
    av::SceneBuilder builder(world, "bench");
    builder.build_roots(objects, "/objects");
    builder.finish();
    world.clear_scene();
    world.attach(builder.roots());
}

void BM_load_and_unload(benchmark::State& state) {
    const auto roots = static_cast<std::size_t>(state.range(0));
    const nlohmann::json objects = scene_of(roots);
    av::World world;
    for (auto _ : state) {
        load(world, objects);
        benchmark::DoNotOptimize(world.find("ring_" + std::to_string(roots / 2) + "/marker"));
        world.clear_scene();
    }
    state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_load_and_unload)->Name("scene/load_and_unload")->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
