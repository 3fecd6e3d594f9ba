#pragma once
// Decodes sound files on a worker thread of its own and hands each result
// to the main thread through the scheduler's main-thread queue. Every
// callback runs on the main thread; none is ever copied to the worker.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mirel2d {
class Scheduler;
namespace audio {

struct PcmAudio;

class AudioLoader {
 public:
  // pcm is null when decoding failed (the reason is logged, on the main thread).
  using Done = std::function<void(uint64_t ticket, std::shared_ptr<PcmAudio> pcm)>;

  explicit AudioLoader(Done done);
  ~AudioLoader();  // joins the worker; results not yet delivered are dropped
  AudioLoader(const AudioLoader&) = delete;
  AudioLoader& operator=(const AudioLoader&) = delete;

  // Queues the file; its result comes back with the returned ticket (never 0).
  uint64_t load(const std::string& fullPath, Scheduler* scheduler);
  // Delivers the results that are ready (also called each frame, so a result
  // whose queued hand-off was dropped still arrives).
  void deliver();

 private:
  struct State;
  std::shared_ptr<State> _state;
  Done _done;
};

}  // namespace audio
}  // namespace mirel2d
