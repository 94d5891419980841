#pragma once
// Runs the timed sequences of the scene's components and resumes each when its wait is over.

#include <memory>
#include <vector>

#include "platform/scene/Sequence.h"
#include "platform/scene/Time.h"

class Component;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const FrameTime& time) : time_(time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs `sequence` at once up to its first wait. `isInvoke` marks a delayed call (CancelInvoke).
  SequenceId Start(Component& owner, Sequence sequence, bool isInvoke = false);
  void Stop(SequenceId id);
  void StopAll(const Component& owner);
  void StopInvokes(const Component& owner);
  bool IsRunning(SequenceId id) const;

  // Called by the frame loop after the per-frame updates: game-time, real-time and next-frame waits.
  void ResumeTimedWaits();
  // Called at the very end of the frame.
  void ResumeEndOfFrameWaits();

 private:
  struct Running {
    SequenceId id;
    const Component* owner = nullptr;
    bool isInvoke = false;
    std::vector<Sequence::Handle> stack;  // innermost nested sequence last
    SequenceWait wait;
    double wakeAt = 0.0;
    long long suspendedFrame = 0;
    bool suspendedAtEndOfFrame = false;
    bool stopped = false;
  };

  // Resumes the innermost sequence until it waits again or the whole stack has finished.
  void Advance(Running& entry, bool atEndOfFrame);
  void AdvanceStack(Running& entry, bool atEndOfFrame);
  bool IsDue(const Running& entry, bool atEndOfFrame) const;
  void ResumeDue(bool atEndOfFrame);
  void RemoveEnded();

  const FrameTime& time_;
  std::vector<std::unique_ptr<Running>> running_;
  unsigned long long nextId_ = 1;
  int resumeDepth_ = 0;
};
