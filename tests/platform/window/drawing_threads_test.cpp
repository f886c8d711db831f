#include "platform/window/cores.h"
#include "platform/window/drawing_threads.h"

#include <sched.h>

#include <gtest/gtest.h>

namespace av {
namespace {

TEST(DrawingThreads, LeaveAQuarterOfTheCoresFromFourOn) {
    struct Case {
        unsigned cores, threads;
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{4, 3}, Case{8, 6}, Case{15, 12}, Case{16, 12}}) {
        EXPECT_EQ(drawing_threads_for(c.cores), c.threads) << c.cores << " cores";
    }
}

// Under taskset or a container's cpuset the process may run on fewer cores
// than the machine has; those are the ones its threads would share.
TEST(DrawingThreads, UsableCoresFollowTheAffinity) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const unsigned pinned = usable_cores();
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(pinned, 1u);
    EXPECT_EQ(usable_cores(), static_cast<unsigned>(CPU_COUNT(&before)));
}

}  // namespace
}  // namespace av
