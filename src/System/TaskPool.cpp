/*
 * Runs submitted tasks on a fixed set of threads sharing one locked queue; destruction waits for
 * running tasks to finish.
 */
#include <kobal/System/TaskPool.hpp>

namespace kb
{
TaskPool::TaskPool(std::size_t threads)
{
    for (std::size_t i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(); });
}

TaskPool::~TaskPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_condition.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void TaskPool::submit(Task task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_condition.notify_one();
}

void TaskPool::work()
{
    for (;;)
    {
        Task task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_condition.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
            // Tested before the queue, so tasks still queued at destruction are dropped, not run.
            if (m_stop)
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Called without the lock, so other threads can submit and take tasks meanwhile.
        task();
    }
}
} // namespace kb
