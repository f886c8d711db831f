// Transforms: Euler convention, local and world pose through parents,
// re-parenting, look_at, translate and rotate, and the cached world pose.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace av {
namespace {

// Checks Transform against values worked out without it: rotation matrices built from sines and
// cosines, poses computed by hand, and a fold of local values from the root down. The helpers
// return assertion results, so a failed comparison prints the vectors or the size of the
// difference. Most tests set a pose through one space and read it back through another, which
// exercises the conversion through the parents. The last test mixes random changes with reads to
// catch a cached world pose that was not refreshed. This constant is the default distance allowed
// between two vectors.
constexpr float kEps = 1e-4f;

std::string text(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Compares by the length of the difference, not axis by axis. A NaN in either vector fails,
// because no comparison with NaN holds.
testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
    if (glm::length(actual - expected) <= eps) return testing::AssertionSuccess();
    return testing::AssertionFailure() << text(actual) << " is not " << text(expected);
}

// Same rotation (q and −q are one rotation).
testing::AssertionResult same_rotation(const glm::quat& a, const glm::quat& b) {
    // The absolute dot product of unit quaternions is the cosine of half the angle between the
    // rotations, so the limit below lets through about half a degree. Normalizing first keeps a
    // drift in length from counting as a turn.
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d >= 1.0f - 1e-5f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ: |dot| = " << d;
}

// A matrix written row by row (glm takes columns).
glm::mat3 rows(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    return glm::transpose(glm::mat3(a, b, c, d, e, f, g, h, i));
}

TEST(CoreTransform, EulerAnglesComposeAsHeadingThenPitchThenBank) {
    const std::vector<glm::vec3> angles = {
        {0, 0, 0},    {30, 0, 0},    {0, 45, 0},   {0, 0, 60},   {30, 45, 0},
        {-20, 120, 35}, {80, 200, 10}, {350, 10, 300}, {89, 270, 45}, {135, 315, 225},
    };
    World world;
    SceneObject& o = world.create_object("o");
    for (const glm::vec3& e : angles) {
        SCOPED_TRACE("euler " + text(e));
        const glm::vec3 r = glm::radians(e);
        const float cx = std::cos(r.x), sx = std::sin(r.x);
        const float cy = std::cos(r.y), sy = std::sin(r.y);
        const float cz = std::cos(r.z), sz = std::sin(r.z);
        const glm::mat3 rx = rows(1, 0, 0, 0, cx, -sx, 0, sx, cx);
        const glm::mat3 ry = rows(cy, 0, sy, 0, 1, 0, -sy, 0, cy);
        const glm::mat3 rz = rows(cz, -sz, 0, sz, cz, 0, 0, 0, 1);
        // With column vectors the rightmost factor acts first: bank about z, then pitch about x,
        // then heading about y. Another order agrees for the single-angle cases and fails for the
        // mixed ones.
        const glm::mat3 expected = ry * rx * rz;
        const glm::mat3 actual = glm::mat3_cast(quat_from_euler(e));
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(near(actual[c], expected[c])) << "column " << c;

        o.transform().set_euler(e);
        // Forward is the third column of the matrix, and bank has no part in it because it turns
        // about that very axis. Positive pitch looks down: pitch 30 gives y = -0.5.
        EXPECT_TRUE(near(o.transform().forward(), {sy * cx, -sx, cy * cx}));
        EXPECT_TRUE(near(o.transform().right(), expected[0]));
        EXPECT_TRUE(near(o.transform().up(), expected[1]));
    }
}

TEST(CoreTransform, EulerRoundTripGivesTheSameRotationInZeroTo360) {
    for (int x = 0; x < 360; x += 15) {
        for (int y = 0; y < 360; y += 15) {
            for (int z = 0; z < 360; z += 15) {
                const glm::vec3 e(x, y, z);
                const glm::quat q = quat_from_euler(e);
                const glm::vec3 back = euler_from_quat(q);
                SCOPED_TRACE("euler " + text(e) + " read back as " + text(back));
                for (int i = 0; i < 3; ++i) {
                    // Angles are read back without a sign, so a pitch of -30 comes out as 330.
                    EXPECT_GE(back[i], 0.0f);
                    EXPECT_LT(back[i], 360.0f);
                }
                // Compares rotations because the angles may differ: pitch 135 alone is the same
                // rotation as pitch 45, heading 180, bank 180.
                EXPECT_TRUE(same_rotation(quat_from_euler(back), q));
                // Pitch reads back in −90..90, so angles with pitch in that range come back as written.
                if (x < 90 || x > 270) {
                    // Pitch 90 and 270 are left out as well: there heading and bank turn about the
                    // same line, so only their combination can be recovered, not each angle.
                    for (int i = 0; i < 3; ++i) {
                        // Takes the difference the short way round, so 359.999 read back for 0
                        // counts as -0.001 and not as almost a full turn.
                        const float diff = std::remainder(back[i] - e[i], 360.0f);
                        EXPECT_NEAR(diff, 0.0f, 1e-2f) << "angle " << i;
                    }
                }
            }
        }
    }
}

TEST(CoreTransform, WorldAndLocalPoseThroughARotatedScaledParent) {
    World world;
    SceneObject& parent = world.create_object("parent");
    parent.transform().set_local_position({10, 0, 0});
    parent.transform().set_local_euler({0, 90, 0});
    parent.transform().set_local_scale({2, 2, 2});
    SceneObject& child = world.create_object("child", &parent);
    child.transform().set_local_position({1, 0, 0});
    Transform& t = child.transform();

    EXPECT_TRUE(near(t.position(), {10, 0, -2}));  // heading 90 turns +x to −z; scale 2
    // The child has no rotation of its own, so it faces where its parent does: heading 90 turns +z
    // to +x.
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    // Scale, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12,
    // 0, 0).
    EXPECT_TRUE(near(parent.transform().transform_point({0, 0, 1}), {12, 0, 0}));
    EXPECT_TRUE(near(parent.transform().inverse_transform_point({12, 0, 0}), {0, 0, 1}));

    t.set_position({12, 4, 0});
    // The same steps undone in reverse: (12, 4, 0) less the parent's position is (2, 4, 0), turned
    // back by 90 it is (0, 4, 2), and divided by scale 2 it is (0, 2, 1).
    EXPECT_TRUE(near(t.local_position(), {0, 2, 1}));
    EXPECT_TRUE(near(t.position(), {12, 4, 0}));

    t.set_euler({0, 180, 0});
    // The parent already supplies 90 of the 180 degrees.
    EXPECT_TRUE(near(t.local_euler(), {0, 90, 0}));
    EXPECT_TRUE(near(t.euler(), {0, 180, 0}));

    t.set_local_scale({1, 3, 1});
    EXPECT_TRUE(near(t.lossy_scale(), {2, 6, 2}));

    SceneObject& grandchild = world.create_object("grandchild", &child);
    grandchild.transform().set_local_position({0, 0, 1});
    // child: at (12, 4, 0), facing −z (heading 180 in the world), world scale (2, 6, 2)
    EXPECT_TRUE(near(grandchild.transform().position(), {12, 4, -2}));
}

TEST(CoreTransform, SetParentKeepsTheWorldPoseUnlessToldNotTo) {
    World world;
    SceneObject& parent = world.create_object("parent");
    parent.transform().set_local_position({5, 0, 0});
    parent.transform().set_local_euler({0, 90, 0});
    parent.transform().set_local_scale({2, 2, 2});
    SceneObject& o = world.create_object("o");
    o.transform().set_local_position({1, 2, 3});
    o.transform().set_local_euler({10, 20, 30});
    const glm::quat world_rotation = o.transform().rotation();

    o.set_parent(&parent);
    EXPECT_EQ(o.parent(), &parent);
    EXPECT_TRUE(near(o.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(same_rotation(o.transform().rotation(), world_rotation));
    EXPECT_TRUE(near(o.transform().lossy_scale(), {1, 1, 1}));
    // Keeping a world scale of 1 under a parent of scale 2 takes a local scale of 0.5.
    EXPECT_TRUE(near(o.transform().local_scale(), {0.5f, 0.5f, 0.5f}));

    o.set_parent(nullptr);
    // A root has no parent to go through, so its local values are its world values.
    EXPECT_TRUE(near(o.transform().local_position(), {1, 2, 3}));
    EXPECT_TRUE(same_rotation(o.transform().local_rotation(), world_rotation));
    EXPECT_TRUE(near(o.transform().local_scale(), {1, 1, 1}));

    // Now the local values are kept and the world pose changes instead: (1, 2, 3) is scaled to (2,
    // 4, 6), turned to (6, 4, -2) and moved to (11, 4, -2).
    o.set_parent(&parent, false);
    EXPECT_TRUE(near(o.transform().local_position(), {1, 2, 3}));
    EXPECT_TRUE(near(o.transform().position(), parent.transform().transform_point({1, 2, 3})));
}

TEST(CoreTransform, SetParentRefusesACycle) {
    World world;
    SceneObject& a = world.create_object("a");
    SceneObject& b = world.create_object("b", &a);
    SceneObject& c = world.create_object("c", &b);
    // c is below a through b, so this would cut the loop off from the roots. The call is ignored
    // without an error, as is making an object its own parent.
    a.set_parent(&c);
    a.set_parent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(world.roots(), std::vector<SceneObject*>{&a});
}

TEST(CoreTransform, LookAtPointsForwardWithoutBank) {
    const glm::vec3 from(1, 1, 1);
    const std::vector<glm::vec3> targets = {{1, 1, 11}, {11, 1, 1}, {1, 11, 11}, {-5, -2, 3}, {1, -4, 0}};
    World world;
    SceneObject& o = world.create_object("o");
    o.transform().set_position(from);
    for (const glm::vec3& target : targets) {
        SCOPED_TRACE("target " + text(target));
        // Starts each case banked, so a level result shows that look_at removed the bank and did
        // not just leave it at zero.
        o.transform().set_euler({0, 0, 40});
        o.transform().look_at(target);
        EXPECT_TRUE(near(o.transform().forward(), glm::normalize(target - from)));
        // A right axis with no height means the horizon is level.
        EXPECT_NEAR(o.transform().right().y, 0.0f, kEps);
        EXPECT_NEAR(o.transform().euler().z, 0.0f, kEps);
    }
}

TEST(CoreTransform, LookingStraightUpKeepsTheHeading) {
    World world;
    SceneObject& o = world.create_object("o");
    // Sets heading 90 first, so that there is a heading other than the default to keep.
    o.transform().look_at({10, 0, 0});
    const glm::vec3 right = o.transform().right();
    EXPECT_TRUE(near(right, {0, 0, -1}));
    // Straight up, the direction alone does not fix a heading, so the earlier one must decide
    // where right points.
    o.transform().look_at({0, 10, 0});
    EXPECT_TRUE(near(o.transform().forward(), {0, 1, 0}));
    EXPECT_TRUE(near(o.transform().right(), right));
    o.transform().look_at({0, 0, 0});  // the target is where it stands: nothing changes
    EXPECT_TRUE(near(o.transform().forward(), {0, 1, 0}));
}

TEST(CoreTransform, TranslateAndRotateInLocalOrWorldAxes) {
    World world;
    SceneObject& parent = world.create_object("parent");
    parent.transform().set_local_scale({2, 2, 2});
    SceneObject& o = world.create_object("o", &parent);
    o.transform().set_euler({0, 90, 0});

    o.transform().translate({0, 0, 1});  // along its own forward, +x, in world units
    // The parent's scale of 2 does not stretch the move: one unit in the world is 0.5 in the
    // parent's space.
    EXPECT_TRUE(near(o.transform().position(), {1, 0, 0}));
    o.transform().translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(near(o.transform().position(), {1, 0, 1}));

    SceneObject& local = world.create_object("local");
    SceneObject& global = world.create_object("global");
    for (SceneObject* s : {&local, &global}) s->transform().set_euler({0, 0, 90});  // banked: its up is world −x
    // Turns about the object's own up, which is world -x here, and that lifts forward from +z to
    // +y.
    local.transform().rotate({0, 90, 0});
    // Turns about the world's y whatever the bank, and that swings forward from +z to +x.
    global.transform().rotate({0, 90, 0}, Space::World);
    EXPECT_TRUE(near(local.transform().forward(), {0, 1, 0}));
    EXPECT_TRUE(near(global.transform().forward(), {1, 0, 0}));
}

// The world pose folded down from the root through the local values alone:
// what a cached pose must always equal.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};
Pose pose_from_locals(const SceneObject& o) {
    std::vector<const Transform*> chain;
    // Collects from the object up to its root; the loop below walks the list backwards to apply
    // the root first.
    for (const SceneObject* p = &o; p; p = p->parent()) chain.push_back(&p->transform());
    Pose w;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = **it;
        // Position has to come first, while rotation and scale still hold the parent's values.
        // Updated earlier, they would make the object's own rotation and scale move its own
        // origin.
        w.position = w.position + w.rotation * (w.scale * t.local_position());
        w.rotation = w.rotation * t.local_rotation();
        w.scale = w.scale * t.local_scale();
    }
    return w;
}

// Cached world poses against the uncached fold, after random local changes,
// re-parenting (with and without keeping the pose) and reads at any depth, in
// an order that leaves parts of the tree stale between reads.
TEST(CoreTransform, CachedWorldPoseFollowsEveryChangeAbove) {
    World world;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 24; ++i) {
        // Builds a binary tree: objects 1 and 2 go under 0, 3 and 4 under 1, and 23 under 11,
        // which puts it five levels deep. A change near the root therefore has many descendants to
        // reach.
        SceneObject* parent = i == 0 ? nullptr : objects[static_cast<std::size_t>(i - 1) / 2];
        objects.push_back(&world.create_object("o" + std::to_string(i), parent));
    }
    // A fixed seed, so a failing step comes up again on the next run.
    std::mt19937 rng(7);
    auto pick = [&] { return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng)]; };
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    auto vec = [&] { return glm::vec3(value(rng), value(rng), value(rng)); };
    for (int step = 0; step < 400; ++step) {
        SceneObject& o = *pick();
        switch (step % 7) {
            case 0: o.transform().set_local_position(vec()); break;
            case 1: o.transform().set_local_euler(vec() * 60.0f); break;
            // Keeps each axis between 0.5 and 3.5. A zero scale could not be undone when a world
            // position or a kept pose is converted to local values.
            case 2: o.transform().set_local_scale(glm::abs(vec()) + 0.5f); break;
            // About one time in four the object becomes a root. The picked parent may also be the
            // object itself or one of its descendants, which set_parent refuses, so the tree stays
            // free of loops.
            case 3: o.set_parent(rng() % 4 == 0 ? nullptr : pick(), rng() % 2 == 0); break;
            case 4: o.transform().translate(vec()); break;
            case 5: o.transform().rotate(vec() * 30.0f, Space::World); break;
            case 6: o.transform().set_position(vec()); break;
        }
        // Reads a single object per step, often not the one just changed, so the others can go
        // through several changes before their next read.
        SceneObject& read = *pick();
        SCOPED_TRACE("step " + std::to_string(step) + ", \"" + read.name() + "\"");
        const Pose expected = pose_from_locals(read);
        // Allows more than the default, since rounding grows with each level of parents. ASSERT
        // stops at the first mismatch, as the steps after it would build on the same state.
        ASSERT_TRUE(near(read.transform().position(), expected.position, 1e-3f));
        ASSERT_TRUE(same_rotation(read.transform().rotation(), expected.rotation));
        ASSERT_TRUE(near(read.transform().lossy_scale(), expected.scale, 1e-3f));
    }
}

}  // namespace
}  // namespace av
