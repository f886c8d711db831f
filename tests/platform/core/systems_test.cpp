// The systems' slots in the frame, and a world's services.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace av::test {
namespace {

using Journal = std::vector<std::string>;

class NamedSystem : public WorldSystem {
public:
    NamedSystem(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void before_frame(World&) override { journal_.push_back(name_ + ".before_frame"); }
    void physics_step(World&, float) override { journal_.push_back(name_ + ".physics_step"); }
    void render(World&) override { journal_.push_back(name_ + ".render"); }
    void end_of_frame(World&) override { journal_.push_back(name_ + ".end_of_frame"); }

private:
    std::string name_;
    Journal& journal_;
};

TEST(CoreSystems, EachPhaseVisitsTheSystemsInSlotOrderWhateverTheOrderTheyCameIn) {
    Journal journal;
    NamedSystem scenes("scenes", journal), render("render", journal), network("network", journal);
    World world;
    world.add_system(SystemSlot::Scenes, scenes);
    world.add_system(SystemSlot::Render, render);
    world.add_system(SystemSlot::Network, network);
    // A frame of exactly one physics step makes each of the four phases appear once per system: 3
    // systems times 4 phases is 12 entries.
    world.step(World::kPhysicsStep);
    EXPECT_EQ(journal, (Journal{"network.before_frame", "render.before_frame", "scenes.before_frame",
                                "network.physics_step", "render.physics_step", "scenes.physics_step",
                                "network.render", "render.render", "scenes.render",
                                "network.end_of_frame", "render.end_of_frame", "scenes.end_of_frame"}));
}

TEST(CoreSystems, ASlotHoldsOneSystemUntilItIsRemoved) {
    Journal journal;
    NamedSystem first("first", journal), second("second", journal);
    World world;
    world.add_system(SystemSlot::Input, first);
    world.add_system(SystemSlot::Input, first);  // again: no change
    // Only a different system is refused; the one already in the slot keeps its place.
    EXPECT_THROW(world.add_system(SystemSlot::Input, second), std::logic_error);
    EXPECT_EQ(world.system_in(SystemSlot::Input), &first);

    world.remove_system(first);
    EXPECT_EQ(world.system_in(SystemSlot::Input), nullptr);
    world.add_system(SystemSlot::Input, second);
    // A frame of no length needs no physics step, so that phase is missing from the journal.
    world.step(0.0f);
    EXPECT_EQ(journal, (Journal{"second.before_frame", "second.render", "second.end_of_frame"}));
}

TEST(CoreSystems, AServiceTheWorldWasNotGivenIsAnErrorThatNamesIt) {
    World world;
    try {
        world.physics();
        // Reached only if physics() returned, since FAIL ends the test.
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no physics"), std::string::npos) << e.what();
    }
    EXPECT_THROW(world.prefs(), std::logic_error);
    world.step(0.02f);  // a world without services still runs its frames
}

}  // namespace
}  // namespace av::test
