#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kb
{
/// A fixed set of worker threads taking tasks first in, first out. The threads wait on a condition
/// variable and cost nothing while idle; destroying the pool stops and joins them, dropping queued tasks.
class TaskPool
{
public:
    using Task = std::function<void()>;

    explicit TaskPool(std::size_t threads);
    ~TaskPool();

    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    void submit(Task task);
    std::size_t threadCount() const { return m_threads.size(); }

private:
    void work();

    std::vector<std::thread> m_threads;
    std::deque<Task> m_tasks;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_stop = false;
};
} // namespace kb
