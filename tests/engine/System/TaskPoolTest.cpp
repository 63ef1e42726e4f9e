#include <kobal/System/TaskPool.hpp>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

TEST(TaskPoolTest, RunsTasksInOrderOnItsThreadAndStopsCleanly)
{
    std::mutex mutex;
    std::condition_variable done;
    std::vector<int> ran;
    {
        kb::TaskPool pool(1);
        EXPECT_EQ(pool.threadCount(), 1u);
        for (int i = 0; i < 5; ++i)
            pool.submit(
                [&, i]
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    ran.push_back(i);
                    done.notify_all();
                });
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return ran.size() == 5; }));
    } // the pool joins its thread here; a hang would stop the test
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Stopping right after starting races the worker to its first wait: a lost wake-up would hang here.
TEST(TaskPoolTest, AnIdlePoolStopsAtOnce)
{
    std::size_t threads = 0;
    for (int i = 0; i < 20; ++i)
        threads += kb::TaskPool(1).threadCount();
    EXPECT_EQ(threads, 20u);
}
