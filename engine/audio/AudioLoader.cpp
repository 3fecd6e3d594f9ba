/*
 * Decodes queued sound files one at a time, in the order they were asked for, and passes the
 * outcomes to the loader's callback. load queues a ticket and path, the worker puts the result in
 * a ready list and posts a hand-off, and deliver empties that list. The worker and the posted
 * functions share ownership of the state, so it can outlive the loader.
 */
#include "audio/AudioLoader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "audio/AudioDecoder.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "base/Scheduler.h"

namespace mirel2d {
namespace audio {

struct AudioLoader::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<uint64_t, std::string>> queue;
  struct Result {
    uint64_t ticket;
    std::string path;
    std::shared_ptr<PcmAudio> pcm;  // null when decoding failed
    std::string error;
  };
  std::vector<Result> ready;
  bool quit = false;
  std::thread worker;
  // Retained and released on the main thread only; the worker posts to it
  // under the mutex, so it never posts to a scheduler that is gone.
  RefPtr<Scheduler> scheduler;
  uint64_t nextTicket = 1;
  // Main thread only: set while the owning loader lives.
  AudioLoader* owner = nullptr;
};

AudioLoader::AudioLoader(Done done) : _state(std::make_shared<State>()), _done(std::move(done)) {
  _state->owner = this;
}

AudioLoader::~AudioLoader() {
  std::thread worker;
  {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->quit = true;
    _state->queue.clear();
    // Moved out under the lock but joined after its release: the worker needs the mutex to see
    // quit, so joining while holding it would deadlock.
    worker = std::move(_state->worker);
  }
  _state->wake.notify_all();
  if (worker.joinable()) worker.join();
  // Hand-offs still queued in the scheduler keep the state alive, find no owner and do nothing.
  _state->owner = nullptr;
  _state->ready.clear();
  _state->scheduler = nullptr;
}

uint64_t AudioLoader::load(const std::string& fullPath, Scheduler* scheduler) {
  std::shared_ptr<State> state = _state;
  std::lock_guard<std::mutex> lock(state->mutex);
  if (scheduler != state->scheduler.get()) state->scheduler = scheduler;
  const uint64_t ticket = state->nextTicket++;
  state->queue.emplace_back(ticket, fullPath);
  if (!state->worker.joinable()) {
    state->worker = std::thread([state]() {
      for (;;) {
        std::pair<uint64_t, std::string> job;
        {
          std::unique_lock<std::mutex> lock(state->mutex);
          state->wake.wait(lock, [&] { return state->quit || !state->queue.empty(); });
          if (state->quit) return;
          job = std::move(state->queue.front());
          state->queue.pop_front();
        }
        State::Result result{job.first, job.second, std::make_shared<PcmAudio>(), std::string()};
        if (!decodeAudioFile(job.second, *result.pcm, result.error)) result.pcm.reset();
        std::lock_guard<std::mutex> lock(state->mutex);
        // quit may have been set during the decoding, which runs unlocked; the result is then
        // discarded.
        if (state->quit) return;
        state->ready.push_back(std::move(result));
        if (state->scheduler) {
          state->scheduler->performFunctionInMainThread([state]() {
            if (AudioLoader* owner = state->owner) owner->deliver();
          });
        }
      }
    });
  }
  state->wake.notify_one();
  return ticket;
}

void AudioLoader::deliver() {
  // A result's callback may end the loader itself: nothing of it is used after that.
  std::shared_ptr<State> state = _state;
  Done done = _done;
  std::vector<State::Result> ready;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    // Takes the whole batch, so the callbacks run unlocked and may call load. If tickets 1 and 2
    // are both ready, the first hand-off delivers both and the second finds nothing.
    ready.swap(state->ready);
  }
  for (auto& result : ready) {
    if (!state->owner || !done) break;
    if (!result.pcm) log("audio: %s: %s", result.path.c_str(), result.error.c_str());
    done(result.ticket, std::move(result.pcm));
  }
}

}  // namespace audio
}  // namespace mirel2d
