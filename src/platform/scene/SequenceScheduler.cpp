/*
 * Keeps each started sequence as a stack of coroutine handles and resumes the innermost one when
 * its wait is over. Start runs a sequence up to its first wait; after that the two frame passes go
 * through ResumeDue, which asks IsDue and calls Advance. Stopping only sets a flag, and
 * RemoveEnded destroys the frames once no resume is in progress. This matters because a running
 * sequence may stop itself or start others, and a coroutine must not be destroyed while it
 * executes.
 */
#include "platform/scene/SequenceScheduler.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace {
// Frame times are sums of float steps; a wait that ends within this margin counts as over.
constexpr double kTimeEpsilon = 1e-6;

// Awaiting a sequence moves its handle onto the stack, so the outer frame no longer owns it and
// each handle is destroyed once.
void DestroyStack(std::vector<Sequence::Handle>& stack) {
  for (Sequence::Handle handle : stack) handle.destroy();
  stack.clear();
}
}  // namespace

SequenceScheduler::~SequenceScheduler() {
  for (auto& entry : running_) DestroyStack(entry->stack);
}

SequenceId SequenceScheduler::Start(Component& owner, Sequence sequence, bool isInvoke) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("sequence not started: object \"{}\" is inactive", owner.gameObject().name);
    handle.destroy();
    return {};
  }
  auto entry = std::make_unique<Running>();
  entry->id = SequenceId{nextId_++};
  entry->owner = &owner;
  entry->isInvoke = isInvoke;
  entry->stack.push_back(handle);
  // The entry lives on the heap, so this reference survives running_ growing when the sequence
  // starts others.
  Running& started = *entry;
  running_.push_back(std::move(entry));
  Advance(started, false);
  // Copied first, because RemoveEnded may free the entry. A sequence that ended without waiting
  // still returns an id, for which IsRunning is false.
  const SequenceId id = started.id;
  if (started.stack.empty()) RemoveEnded();
  return id;
}

void SequenceScheduler::Advance(Running& entry, bool atEndOfFrame) {
  // A counter rather than a flag, since resumes nest: a sequence resumed by ResumeDue may call
  // Start, which advances another one.
  ++resumeDepth_;
  AdvanceStack(entry, atEndOfFrame);
  --resumeDepth_;
}

void SequenceScheduler::AdvanceStack(Running& entry, bool atEndOfFrame) {
  while (!entry.stack.empty() && !entry.stopped) {
    Sequence::Handle top = entry.stack.back();
    top.resume();
    // The sequence was stopped during its own resume; its frames stay on the stack for RemoveEnded
    // to destroy.
    if (entry.stopped) return;
    if (top.done()) {
      top.destroy();
      entry.stack.pop_back();
      continue;  // the awaiting sequence goes on at once
    }
    SequenceWait& wait = top.promise().wait;
    if (wait.kind == SequenceWait::Kind::Nested) {
      wait = {};
      // The nested sequence becomes the new top and runs at once, in the same frame.
      if (Sequence::Handle nested = std::exchange(top.promise().nested, {})) entry.stack.push_back(nested);
      continue;
    }
    entry.wait = wait;
    entry.suspendedFrame = time_.frameCount;
    entry.suspendedAtEndOfFrame = atEndOfFrame;
    // The deadline is fixed when the wait begins: 0.5 s awaited at time 10.0 gives wakeAt 10.5.
    if (wait.kind == SequenceWait::Kind::GameSeconds) entry.wakeAt = time_.time + wait.seconds;
    if (wait.kind == SequenceWait::Kind::RealSeconds) entry.wakeAt = time_.unscaledTime + wait.seconds;
    return;
  }
}

bool SequenceScheduler::IsDue(const Running& entry, bool atEndOfFrame) const {
  if (entry.stopped || entry.stack.empty()) return false;
  // Even a wait of zero seconds lasts until a later frame, so a loop of such waits cannot spin
  // within one pass.
  const bool earlierFrame = entry.suspendedFrame < time_.frameCount;
  switch (entry.wait.kind) {
    case SequenceWait::Kind::EndOfFrame:
      // A wait begun during the frame is due at that frame's end; one begun in the end-of-frame
      // pass itself is held for the next frame.
      return atEndOfFrame && (earlierFrame || !entry.suspendedAtEndOfFrame);
    case SequenceWait::Kind::NextFrame:
      return !atEndOfFrame && earlierFrame;
    case SequenceWait::Kind::GameSeconds:
      // With wakeAt 0.5, a time of 0.4999995 already counts as due, which saves waiting another
      // frame over a rounding error.
      return !atEndOfFrame && earlierFrame && time_.time + kTimeEpsilon >= entry.wakeAt;
    case SequenceWait::Kind::RealSeconds:
      return !atEndOfFrame && earlierFrame && time_.unscaledTime + kTimeEpsilon >= entry.wakeAt;
    case SequenceWait::Kind::None:
    case SequenceWait::Kind::Nested:
      return false;
  }
  return false;
}

void SequenceScheduler::ResumeDue(bool atEndOfFrame) {
  // Sequences started while resuming are appended and wait for a later pass.
  ++resumeDepth_;
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& entry = *running_[i];
    if (IsDue(entry, atEndOfFrame)) Advance(entry, atEndOfFrame);
  }
  --resumeDepth_;
  RemoveEnded();
}

void SequenceScheduler::ResumeTimedWaits() { ResumeDue(false); }
void SequenceScheduler::ResumeEndOfFrameWaits() { ResumeDue(true); }

void SequenceScheduler::RemoveEnded() {
  // Entries are only removed between resumes: a running sequence may start or stop others.
  if (resumeDepth_ > 0) return;
  std::erase_if(running_, [](std::unique_ptr<Running>& entry) {
    if (!entry->stopped && !entry->stack.empty()) return false;
    DestroyStack(entry->stack);
    return true;
  });
}

// Ids are handed out from 1, so a default SequenceId matches no entry.
void SequenceScheduler::Stop(SequenceId id) {
  for (auto& entry : running_)
    if (entry->id == id) entry->stopped = true;
}

void SequenceScheduler::StopAll(const Component& owner) {
  for (auto& entry : running_)
    if (entry->owner == &owner) entry->stopped = true;
}

void SequenceScheduler::StopInvokes(const Component& owner) {
  for (auto& entry : running_)
    if (entry->owner == &owner && entry->isInvoke) entry->stopped = true;
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
  return std::any_of(running_.begin(), running_.end(), [id](const std::unique_ptr<Running>& entry) {
    return entry->id == id && !entry->stopped && !entry->stack.empty();
  });
}
