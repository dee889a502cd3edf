// The balance run's default worker count follows the CPUs the process is allowed, not the machine's.
#include "core/BalanceReport.h"
#include <gtest/gtest.h>
#include <sched.h>
#include <vector>

using Plonkett::Core::BalanceReport;

TEST(BalanceWorkers, DefaultCountIsTheAffinityMask) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(BalanceReport::UsableCpus(), CPU_COUNT(&all));

    // The CPUs to pin to are picked from the current mask, since the process may not be allowed
    // CPU 0 or a gapless range.
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) allowed.push_back(cpu);
    for (size_t keep : {size_t{1}, size_t{2}}) {
        // With a single allowed CPU the round for two is skipped.
        if (keep > allowed.size()) continue;
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (size_t i = 0; i < keep; ++i)
            CPU_SET(allowed[i], &pinned);
        ASSERT_EQ(sched_setaffinity(0, sizeof pinned, &pinned), 0);
        EXPECT_EQ(BalanceReport::UsableCpus(), static_cast<int>(keep)) << "pinned to " << keep;
    }
    // Gives back the full mask, so tests that run later in this process are not left pinned.
    sched_setaffinity(0, sizeof all, &all);
}
