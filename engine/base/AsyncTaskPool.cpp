/*
 * Runs tasks in the order queued, one at a time per task type, and posts a task's completion to
 * the scheduler once the task returns. enqueue starts a queue's thread on first use, and run loops
 * there until stopping is set. Each queue has its own mutex, so a long task holds up only its own
 * queue.
 */
#include "base/AsyncTaskPool.h"

#include "base/Director.h"
#include "base/Scheduler.h"

namespace mirel2d {

namespace {
AsyncTaskPool* s_pool = nullptr;
}

AsyncTaskPool* AsyncTaskPool::getInstance() {
  if (!s_pool) s_pool = new AsyncTaskPool();
  return s_pool;
}

void AsyncTaskPool::destroyInstance() {
  delete s_pool;
  s_pool = nullptr;
}

AsyncTaskPool::AsyncTaskPool() = default;

AsyncTaskPool::~AsyncTaskPool() {
  for (Queue& q : _queues) {
    {
      std::lock_guard<std::mutex> lock(q.mutex);
      // Set under the lock, so a worker cannot miss it between testing its condition and going to
      // sleep.
      q.stopping = true;
      q.tasks.clear();
    }
    q.wake.notify_all();
    if (q.worker.joinable()) q.worker.join();
  }
}

void AsyncTaskPool::stopTasks(TaskType type) {
  int i = static_cast<int>(type);
  // TASK_OTHER (2) is the last valid index; TASK_MAX_TYPE (3) is the array's size and is turned
  // away.
  if (i < 0 || i >= static_cast<int>(TaskType::TASK_MAX_TYPE)) return;
  std::lock_guard<std::mutex> lock(_queues[i].mutex);
  _queues[i].tasks.clear();
}

void AsyncTaskPool::enqueue(TaskType type, std::function<void()> task, std::function<void()> completion) {
  int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(TaskType::TASK_MAX_TYPE) || !task) return;
  Queue& q = _queues[i];
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    if (q.stopping) return;
    q.tasks.emplace_back(std::move(task), std::move(completion));
    if (!q.worker.joinable()) q.worker = std::thread([this, &q] { run(q); });
  }
  q.wake.notify_one();
}

void AsyncTaskPool::run(Queue& q) {
  for (;;) {
    std::pair<std::function<void()>, std::function<void()>> job;
    {
      std::unique_lock<std::mutex> lock(q.mutex);
      q.wake.wait(lock, [&q] { return q.stopping || !q.tasks.empty(); });
      if (q.stopping) return;
      job = std::move(q.tasks.front());
      q.tasks.pop_front();
    }
    // Runs unlocked, so a task may itself call enqueue or stopTasks.
    job.first();
    if (job.second) {
      if (Director* director = Director::peekInstance()) {
        if (Scheduler* scheduler = director->getScheduler())
          scheduler->performFunctionInMainThread(std::move(job.second));
      }
    }
  }
}

}  // namespace mirel2d
