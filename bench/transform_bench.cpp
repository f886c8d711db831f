// Transforms in chains: N = 10000 objects that each move every frame, as
// roots (depth 1) or in chains of 9 (each object the child of the one before).
// With cached world poses the cost per object is meant not to grow with depth.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int64_t kObjects = 10000;
const glm::vec3 kNudge{0.0f, 0.0f, 0.001f};

// Moves along its own forward axis every frame: reads its world rotation and
// position and writes its position.
class ChainMover : public av::Component {
public:
    void on_frame() override { transform().translate(kNudge); }
};
AV_REGISTER_COMPONENT_AS(ChainMover, "ChainMover")

void BM_chain(benchmark::State& state) {
    const auto depth = state.range(0);
    av::World world;
    av::SceneObject* previous = nullptr;
    for (std::int64_t i = 0; i < kObjects; ++i) {
        av::SceneObject* parent = i % depth == 0 ? nullptr : previous;
        av::SceneObject& o = world.create_object("chain_" + std::to_string(i), parent);
        o.transform().set_local_euler({0.0f, 10.0f, 0.0f});  // turned, so each level's rotation counts
        o.add_component<ChainMover>();
        previous = &o;
    }
    world.step(kFrame);  // first frames out of the way
    for (auto _ : state) world.step(kFrame);
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(kObjects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_chain)->Name("core/chain_depth")->Arg(1)->Arg(9);

}  // namespace
