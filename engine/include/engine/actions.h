// Timed actions. Every action runs on game time (ticks), stands still while frame updates are
// paused, and is dropped with its node's scene.
//
// Rules the game relies on:
// - An action begins at the game time at which it is run and takes its first step at the next
//   frame's action phase; one shorter than a frame completes there.
// - To-actions end exactly on their target and eases return exactly 1 at the end.
// - Move-to starts from wherever the node stands when the action starts. Relative moves
//   (move by, jump by) are applied as per-frame deltas, so several on one node add up and a
//   setPosition made in between (a drag) is kept.
// - In a sequence the time left over by one step carries into the next within the frame.
// - Several actions on one node update in the order they started.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

class Action : public Ref {
 public:
  // Called once when the action starts on a node.
  virtual void start(Node* target);
  // Advances the action by dt ticks; returns the ticks of dt it did not need (0 while running).
  virtual Ticks step(Ticks dt) = 0;
  virtual bool isDone() const = 0;
  virtual void stop() { target_ = nullptr; }
  Node* target() const { return target_; }
  // Duration in ticks (0 for instant actions; RepeatForever reports 0 too).
  virtual Ticks duration() const = 0;
  // A number of the caller's choosing (-1 by default), by which a node stops some of its
  // running actions and leaves the others (Node::stopActionsByTag).
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Node* target_ = nullptr;  // non-owning: the node owns its running actions

 private:
  int tag_ = -1;
};

// An action with a duration whose effect is a function of its progress t in [0, 1].
class IntervalAction : public Action {
 public:
  bool initInterval(float seconds);
  void start(Node* target) override;
  Ticks step(Ticks dt) override;
  // Done once the step that reached the end (with update(1)) has run: even an action of no
  // duration gets that one step.
  bool isDone() const override { return done_; }
  Ticks duration() const override { return duration_; }
  // Progress 0..1, exactly 1 on the last step and below 1 on every other.
  virtual void update(float t) = 0;

 protected:
  Ticks duration_ = 0;
  Ticks elapsed_ = 0;
  bool started_ = false;
  bool done_ = false;
};

class MoveTo : public IntervalAction {
 public:
  static MoveTo* create(float seconds, Vec2 to) { return makeAutoreleased<MoveTo>(seconds, to); }
  bool init(float seconds, Vec2 to);
  void start(Node* target) override;
  void update(float t) override;

 private:
  Vec2 from_, to_;
};

class MoveBy : public IntervalAction {
 public:
  static MoveBy* create(float seconds, Vec2 delta) { return makeAutoreleased<MoveBy>(seconds, delta); }
  bool init(float seconds, Vec2 delta);
  void start(Node* target) override;
  void update(float t) override;

 private:
  Vec2 delta_;
  Vec2 applied_;  // the part of delta already added to the node
};

// Jumps: height h * 4 * f * (1 - f) over each of `jumps` hops, ending exactly on the point.
class JumpTo : public IntervalAction {
 public:
  static JumpTo* create(float seconds, Vec2 to, float height, int jumps) {
    return makeAutoreleased<JumpTo>(seconds, to, height, jumps);
  }
  bool init(float seconds, Vec2 to, float height, int jumps);
  void start(Node* target) override;
  void update(float t) override;

 private:
  Vec2 from_, to_;
  float height_ = 0;
  int jumps_ = 1;
};

class JumpBy : public IntervalAction {
 public:
  static JumpBy* create(float seconds, Vec2 delta, float height, int jumps) {
    return makeAutoreleased<JumpBy>(seconds, delta, height, jumps);
  }
  bool init(float seconds, Vec2 delta, float height, int jumps);
  void start(Node* target) override;
  void update(float t) override;

 private:
  Vec2 delta_;
  Vec2 applied_;
  float height_ = 0;
  int jumps_ = 1;
};

// Rotations in degrees; the 2-D forms turn about Z, the Vec3 forms about all three axes.
class RotateTo : public IntervalAction {
 public:
  static RotateTo* create(float seconds, float deg) { return makeAutoreleased<RotateTo>(seconds, Vec3{0, 0, deg}, false); }
  static RotateTo* create(float seconds, Vec3 deg) { return makeAutoreleased<RotateTo>(seconds, deg, true); }
  bool init(float seconds, Vec3 deg, bool is3D);
  void start(Node* target) override;
  void update(float t) override;

 private:
  Vec3 from_, to_;
  bool is3D_ = false;
};

class RotateBy : public IntervalAction {
 public:
  static RotateBy* create(float seconds, float deg) { return makeAutoreleased<RotateBy>(seconds, Vec3{0, 0, deg}, false); }
  static RotateBy* create(float seconds, Vec3 deg) { return makeAutoreleased<RotateBy>(seconds, deg, true); }
  bool init(float seconds, Vec3 deg, bool is3D);
  void start(Node* target) override;
  void update(float t) override;

 private:
  Vec3 from_, delta_;
  bool is3D_ = false;
};

class ScaleTo : public IntervalAction {
 public:
  static ScaleTo* create(float seconds, float s) { return makeAutoreleased<ScaleTo>(seconds, s, s); }
  static ScaleTo* create(float seconds, float sx, float sy) { return makeAutoreleased<ScaleTo>(seconds, sx, sy); }
  bool init(float seconds, float sx, float sy);
  void start(Node* target) override;
  void update(float t) override;

 private:
  float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

// Fades run from the node's current opacity.
class FadeTo : public IntervalAction {
 public:
  static FadeTo* create(float seconds, std::uint8_t opacity) { return makeAutoreleased<FadeTo>(seconds, opacity); }
  bool init(float seconds, std::uint8_t opacity);
  void start(Node* target) override;
  void update(float t) override;

 private:
  std::uint8_t from_ = 255, to_ = 255;
};
struct FadeIn {
  static FadeTo* create(float seconds) { return FadeTo::create(seconds, 255); }
};
struct FadeOut {
  static FadeTo* create(float seconds) { return FadeTo::create(seconds, 0); }
};

class DelayTime : public IntervalAction {
 public:
  static DelayTime* create(float seconds) { return makeAutoreleased<DelayTime>(seconds); }
  bool init(float seconds) { return initInterval(seconds); }
  void update(float) override {}
};

// Instant actions: complete on their first step.
class InstantAction : public Action {
 public:
  Ticks step(Ticks dt) override;
  bool isDone() const override { return done_; }
  Ticks duration() const override { return 0; }
  void start(Node* target) override;
  virtual void fire() = 0;

 private:
  bool done_ = false;
};

class Show : public InstantAction {
 public:
  static Show* create() { return makeAutoreleased<Show>(); }
  bool init() { return true; }
  void fire() override;
};

class Hide : public InstantAction {
 public:
  static Hide* create() { return makeAutoreleased<Hide>(); }
  bool init() { return true; }
  void fire() override;
};

class CallFunc : public InstantAction {
 public:
  static CallFunc* create(std::function<void()> fn) { return makeAutoreleased<CallFunc>(std::move(fn)); }
  // A screen's member callback taking the elapsed time, like a timer callback.
  template <class T>
  static CallFunc* create(T* self, void (T::*cb)(float)) {
    return create([self, cb] { (self->*cb)(0.0f); });
  }
  bool init(std::function<void()> fn) { fn_ = std::move(fn); return true; }
  void fire() override;

 private:
  std::function<void()> fn_;
};

class Sequence : public Action {
 public:
  static Sequence* create(std::initializer_list<Action*> steps) {
    return makeAutoreleased<Sequence>(std::vector<Action*>(steps));
  }
  template <class... A>
  static Sequence* create(Action* first, A*... rest) { return create({first, rest...}); }
  bool init(std::vector<Action*> steps);  // null entries are skipped
  void start(Node* target) override;
  Ticks step(Ticks dt) override;
  bool isDone() const override;
  void stop() override;
  Ticks duration() const override;

 private:
  std::vector<RefPtr<Action>> steps_;
  std::size_t current_ = 0;
};

class Spawn : public Action {
 public:
  static Spawn* create(std::initializer_list<Action*> parts) {
    return makeAutoreleased<Spawn>(std::vector<Action*>(parts));
  }
  template <class... A>
  static Spawn* create(Action* first, A*... rest) { return create({first, rest...}); }
  bool init(std::vector<Action*> parts);
  void start(Node* target) override;
  Ticks step(Ticks dt) override;
  bool isDone() const override;
  void stop() override;
  Ticks duration() const override;

 private:
  std::vector<RefPtr<Action>> parts_;
};

// Runs its inner action `times` times (times restarts the inner action from its start).
class Repeat : public Action {
 public:
  static Repeat* create(Action* inner, unsigned times) { return makeAutoreleased<Repeat>(inner, times); }
  bool init(Action* inner, unsigned times);
  void start(Node* target) override;
  Ticks step(Ticks dt) override;
  bool isDone() const override { return done_ >= times_; }
  void stop() override;
  Ticks duration() const override;

 private:
  RefPtr<Action> inner_;
  unsigned times_ = 1;
  unsigned done_ = 0;
};

class RepeatForever : public Action {
 public:
  static RepeatForever* create(Action* inner) { return makeAutoreleased<RepeatForever>(inner); }
  bool init(Action* inner);
  void start(Node* target) override;
  Ticks step(Ticks dt) override;
  bool isDone() const override { return false; }
  void stop() override;
  Ticks duration() const override { return 0; }

 private:
  RefPtr<Action> inner_;
};

// Eases wrap an interval action and reshape its progress; overshoot 1.70158. Each returns
// exactly 1 at t = 1.
class EaseAction : public IntervalAction {
 public:
  bool init(IntervalAction* inner);
  void start(Node* target) override;
  void stop() override;
  void update(float t) override { inner_->update(ease(t)); }
  virtual float ease(float t) const = 0;

 protected:
  RefPtr<IntervalAction> inner_;
};
class EaseBackIn : public EaseAction {
 public:
  static EaseBackIn* create(IntervalAction* inner) { return makeAutoreleased<EaseBackIn>(inner); }
  float ease(float t) const override;
};
class EaseBackOut : public EaseAction {
 public:
  static EaseBackOut* create(IntervalAction* inner) { return makeAutoreleased<EaseBackOut>(inner); }
  float ease(float t) const override;
};
class EaseBackInOut : public EaseAction {
 public:
  static EaseBackInOut* create(IntervalAction* inner) { return makeAutoreleased<EaseBackInOut>(inner); }
  float ease(float t) const override;
};

// Frame animation: swaps a sprite's image through the listed files, `delayPerFrame` seconds
// each, `loops` times; with restoreOriginal the image the sprite had at the start comes back
// at the end. An animation stopped early leaves the frame it shows. On a node that is no
// sprite it only keeps time.
class Animate : public IntervalAction {
 public:
  static Animate* create(std::vector<std::string> files, float delayPerFrame, unsigned loops = 1,
                         bool restoreOriginal = false) {
    return makeAutoreleased<Animate>(std::move(files), delayPerFrame, loops, restoreOriginal);
  }
  bool init(std::vector<std::string> files, float delayPerFrame, unsigned loops, bool restoreOriginal);
  void start(Node* target) override;
  void update(float t) override;

 private:
  std::vector<std::string> files_;
  std::string original_;
  unsigned loops_ = 1;
  bool restore_ = false;
  int shown_ = -1;
};

// Percentage of a progress bar, from its current value to `percent`.
class ProgressTo : public IntervalAction {
 public:
  static ProgressTo* create(float seconds, float percent) { return makeAutoreleased<ProgressTo>(seconds, percent); }
  bool init(float seconds, float percent);
  void start(Node* target) override;
  void update(float t) override;

 private:
  float from_ = 0, to_ = 0;
};

}  // namespace engine
