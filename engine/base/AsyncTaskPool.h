#pragma once
// Background work in a few queues, one worker thread each: a task runs on
// its queue's thread, then its completion runs on the main thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace mirel2d {

class AsyncTaskPool {
 public:
  enum class TaskType { TASK_IO, TASK_NETWORK, TASK_OTHER, TASK_MAX_TYPE };

  static AsyncTaskPool* getInstance();
  // Finishes the running tasks, drops the queued ones and ends the threads.
  static void destroyInstance();

  // Drops the tasks of that queue that have not started; their completions never run.
  void stopTasks(TaskType type);
  void enqueue(TaskType type, std::function<void()> task, std::function<void()> completion = nullptr);

  AsyncTaskPool();
  ~AsyncTaskPool();
  AsyncTaskPool(const AsyncTaskPool&) = delete;
  AsyncTaskPool& operator=(const AsyncTaskPool&) = delete;

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> tasks;
    std::thread worker;
    bool stopping = false;
  };
  void run(Queue& q);
  Queue _queues[static_cast<int>(TaskType::TASK_MAX_TYPE)];
};

}  // namespace mirel2d
