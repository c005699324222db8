#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/progress_bar.h"
#include "engine/sprite.h"

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// The largest progress below 1: every step but the last stays under it, so only the final
// step reaches the exact target. Progress 1 is tested with ==, not >=: an ease that overshoots
// (back out) passes above 1 on its way and must not be cut off there.
const float kBelowOne = std::nextafter(1.0f, 0.0f);

Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

// Height of a hop at progress t of `jumps` hops of the given height.
float hopHeight(float t, float height, int jumps) {
  if (jumps <= 0) return 0.0f;
  const float f = std::fmod(t * static_cast<float>(jumps), 1.0f);
  return height * 4.0f * f * (1.0f - f);
}

}  // namespace

// --- base classes ----------------------------------------------------------------------------

void Action::start(Node* target) { target_ = target; }

bool IntervalAction::initInterval(float seconds) {
  duration_ = std::max<Ticks>(secondsToTicks(seconds), 0);
  return true;
}

void IntervalAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
  started_ = true;
  done_ = false;
}

Ticks IntervalAction::step(Ticks dt) {
  if (done_) return dt;
  dt = std::max<Ticks>(dt, 0);
  const Ticks need = duration_ - elapsed_;
  if (dt >= need) {
    elapsed_ = duration_;
    done_ = true;
    update(1.0f);
    return dt - need;
  }
  elapsed_ += dt;
  const double t = static_cast<double>(elapsed_) / static_cast<double>(duration_);
  update(std::min(static_cast<float>(t), kBelowOne));
  return 0;
}

void InstantAction::start(Node* target) {
  Action::start(target);
  done_ = false;
}

Ticks InstantAction::step(Ticks dt) {
  if (!done_) {
    done_ = true;
    if (target_) fire();
  }
  return dt;
}

// --- moves -----------------------------------------------------------------------------------

bool MoveTo::init(float seconds, Vec2 to) {
  to_ = to;
  return initInterval(seconds);
}

void MoveTo::start(Node* target) {
  IntervalAction::start(target);
  from_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (!target_) return;
  target_->setPosition(t == 1.0f ? to_ : lerp(from_, to_, t));
}

bool MoveBy::init(float seconds, Vec2 delta) {
  delta_ = delta;
  return initInterval(seconds);
}

void MoveBy::start(Node* target) {
  IntervalAction::start(target);
  applied_ = Vec2{};
}

// Only the change since the last step is added, so whatever else moved the node in between
// (another relative move, a drag) is kept; the last step adds exactly what is left of delta.
void MoveBy::update(float t) {
  if (!target_) return;
  const Vec2 want = t == 1.0f ? delta_ : delta_ * t;
  target_->setPosition(target_->getPosition() + (want - applied_));
  applied_ = want;
}

bool JumpTo::init(float seconds, Vec2 to, float height, int jumps) {
  to_ = to;
  height_ = height;
  jumps_ = jumps;
  return initInterval(seconds);
}

void JumpTo::start(Node* target) {
  IntervalAction::start(target);
  from_ = target->getPosition();
}

void JumpTo::update(float t) {
  if (!target_) return;
  if (t == 1.0f) {
    target_->setPosition(to_);
    return;
  }
  Vec2 p = lerp(from_, to_, t);
  p.y += hopHeight(t, height_, jumps_);
  target_->setPosition(p);
}

bool JumpBy::init(float seconds, Vec2 delta, float height, int jumps) {
  delta_ = delta;
  height_ = height;
  jumps_ = jumps;
  return initInterval(seconds);
}

void JumpBy::start(Node* target) {
  IntervalAction::start(target);
  applied_ = Vec2{};
}

void JumpBy::update(float t) {
  if (!target_) return;
  Vec2 want = delta_;
  if (t != 1.0f) {
    want = delta_ * t;
    want.y += hopHeight(t, height_, jumps_);
  }
  target_->setPosition(target_->getPosition() + (want - applied_));
  applied_ = want;
}

// --- rotation, scale, opacity ----------------------------------------------------------------

bool RotateTo::init(float seconds, Vec3 deg, bool is3D) {
  to_ = deg;
  is3D_ = is3D;
  return initInterval(seconds);
}

void RotateTo::start(Node* target) {
  IntervalAction::start(target);
  from_ = target->getRotation3D();
}

// Straight interpolation, no shortest-way wrap: a turn to 360 ends on 360, not on 0.
void RotateTo::update(float t) {
  if (!target_) return;
  const Vec3 r = t == 1.0f ? to_ : lerp(from_, to_, t);
  if (is3D_)
    target_->setRotation3D(r);
  else
    target_->setRotation(r.z);
}

bool RotateBy::init(float seconds, Vec3 deg, bool is3D) {
  delta_ = deg;
  is3D_ = is3D;
  return initInterval(seconds);
}

void RotateBy::start(Node* target) {
  IntervalAction::start(target);
  from_ = target->getRotation3D();
}

void RotateBy::update(float t) {
  if (!target_) return;
  // from + delta * 1 is exactly from + delta, so the end needs no special case.
  const Vec3 r{from_.x + delta_.x * t, from_.y + delta_.y * t, from_.z + delta_.z * t};
  if (is3D_)
    target_->setRotation3D(r);
  else
    target_->setRotation(r.z);
}

bool ScaleTo::init(float seconds, float sx, float sy) {
  toX_ = sx;
  toY_ = sy;
  return initInterval(seconds);
}

void ScaleTo::start(Node* target) {
  IntervalAction::start(target);
  fromX_ = target->getScaleX();
  fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  if (t == 1.0f)
    target_->setScale(toX_, toY_);
  else
    target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

bool FadeTo::init(float seconds, std::uint8_t opacity) {
  to_ = opacity;
  return initInterval(seconds);
}

void FadeTo::start(Node* target) {
  IntervalAction::start(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  if (t == 1.0f) {
    target_->setOpacity(to_);
    return;
  }
  const float v = lerp(static_cast<float>(from_), static_cast<float>(to_), t);
  target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

// --- instants --------------------------------------------------------------------------------

void Show::fire() { target_->setVisible(true); }
void Hide::fire() { target_->setVisible(false); }

void CallFunc::fire() {
  if (!fn_) return;
  // A copy runs, so the callback may stop this very action without pulling the closure away.
  const auto fn = fn_;
  fn();
}

// --- composites ------------------------------------------------------------------------------
// Each composite checks target_ after every inner step: a callback inside it may have stopped
// the whole action (stopAllActions, a dropped scene), and then nothing more of it may run.

bool Sequence::init(std::vector<Action*> steps) {
  for (Action* a : steps)
    if (a) steps_.emplace_back(a);
  return true;
}

void Sequence::start(Node* target) {
  Action::start(target);
  current_ = 0;
  if (!steps_.empty()) steps_.front()->start(target);
}

// The time one step leaves over goes straight into the next, so a chain of instants and
// short steps all run within the frame in which they fall due.
Ticks Sequence::step(Ticks dt) {
  while (current_ < steps_.size()) {
    Action* a = steps_[current_].get();
    dt = a->step(dt);
    if (!target_ || !a->isDone()) return 0;
    a->stop();
    if (++current_ == steps_.size()) break;
    steps_[current_]->start(target_);
  }
  return dt;
}

bool Sequence::isDone() const { return current_ >= steps_.size(); }

void Sequence::stop() {
  if (current_ < steps_.size()) steps_[current_]->stop();
  Action::stop();
}

Ticks Sequence::duration() const {
  Ticks sum = 0;
  for (const auto& a : steps_) sum += a->duration();
  return sum;
}

bool Spawn::init(std::vector<Action*> parts) {
  for (Action* a : parts)
    if (a) parts_.emplace_back(a);
  return true;
}

void Spawn::start(Node* target) {
  Action::start(target);
  for (auto& p : parts_) p->start(target);
}

Ticks Spawn::step(Ticks dt) {
  Ticks left = dt;  // what the longest part leaves over
  bool all = true;
  for (auto& p : parts_) {
    if (p->isDone()) continue;
    const Ticks l = p->step(dt);
    if (!target_) return 0;
    if (p->isDone()) {
      p->stop();
      left = std::min(left, l);
    } else {
      all = false;
    }
  }
  return all ? left : 0;
}

bool Spawn::isDone() const {
  return std::all_of(parts_.begin(), parts_.end(), [](const auto& p) { return p->isDone(); });
}

void Spawn::stop() {
  for (auto& p : parts_) p->stop();
  Action::stop();
}

Ticks Spawn::duration() const {
  Ticks longest = 0;
  for (const auto& p : parts_) longest = std::max(longest, p->duration());
  return longest;
}

bool Repeat::init(Action* inner, unsigned times) {
  if (!inner) return false;
  inner_.reset(inner);
  times_ = times;
  return true;
}

void Repeat::start(Node* target) {
  Action::start(target);
  done_ = 0;
  if (times_ > 0) inner_->start(target);
}

Ticks Repeat::step(Ticks dt) {
  while (done_ < times_) {
    dt = inner_->step(dt);
    if (!target_ || !inner_->isDone()) return 0;
    inner_->stop();
    if (++done_ == times_) break;
    inner_->start(target_);
  }
  return dt;
}

void Repeat::stop() {
  inner_->stop();
  Action::stop();
}

Ticks Repeat::duration() const { return inner_->duration() * static_cast<Ticks>(times_); }

bool RepeatForever::init(Action* inner) {
  if (!inner) return false;
  inner_.reset(inner);
  return true;
}

void RepeatForever::start(Node* target) {
  Action::start(target);
  inner_->start(target);
}

Ticks RepeatForever::step(Ticks dt) {
  for (;;) {
    dt = inner_->step(dt);
    if (!target_ || !inner_->isDone()) return 0;
    inner_->stop();
    inner_->start(target_);
    // A round that takes no time would go round for ever within one frame: such an inner
    // action runs once a frame. One that takes time cannot finish on zero ticks, so the loop
    // ends once the leftover is used up.
    if (inner_->duration() == 0) return 0;
  }
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

// --- eases -----------------------------------------------------------------------------------

bool EaseAction::init(IntervalAction* inner) {
  if (!inner) return false;
  inner_.reset(inner);
  duration_ = inner->duration();
  return true;
}

void EaseAction::start(Node* target) {
  IntervalAction::start(target);
  inner_->start(target);
}

void EaseAction::stop() {
  inner_->stop();
  IntervalAction::stop();
}

float EaseBackIn::ease(float t) const {
  if (t == 1.0f) return 1.0f;
  return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

float EaseBackOut::ease(float t) const {
  if (t == 1.0f) return 1.0f;
  const float u = t - 1.0f;
  return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

float EaseBackInOut::ease(float t) const {
  if (t == 1.0f) return 1.0f;
  const float s = kBackOvershoot * 1.525f;
  float u = t * 2.0f;
  if (u < 1.0f) return (u * u * ((s + 1.0f) * u - s)) / 2.0f;
  u -= 2.0f;
  return (u * u * ((s + 1.0f) * u + s)) / 2.0f + 1.0f;
}

// --- frame animation, progress ---------------------------------------------------------------

bool Animate::init(std::vector<std::string> files, float delayPerFrame, unsigned loops, bool restoreOriginal) {
  files_ = std::move(files);
  loops_ = loops;
  restore_ = restoreOriginal;
  const Ticks perFrame = std::max<Ticks>(secondsToTicks(delayPerFrame), 0);
  duration_ = perFrame * static_cast<Ticks>(files_.size()) * static_cast<Ticks>(loops_);
  return true;
}

void Animate::start(Node* target) {
  IntervalAction::start(target);
  shown_ = -1;
  if (auto* sprite = dynamic_cast<Sprite*>(target)) original_ = sprite->file();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite || files_.empty()) return;
  int frame;
  if (t == 1.0f) {
    if (restore_) {
      sprite->setTexture(original_);
      shown_ = -1;
      return;
    }
    frame = static_cast<int>(files_.size()) - 1;
  } else {
    // Frame boundaries fall on whole ticks; the small nudge keeps a progress that lands a
    // rounding error short of a boundary on the frame that starts there.
    const double total = static_cast<double>(files_.size()) * loops_;
    const double pos = std::floor(static_cast<double>(t) * total + 1e-4);
    const auto index = static_cast<std::size_t>(std::clamp(pos, 0.0, total - 1.0));
    frame = static_cast<int>(index % files_.size());
  }
  if (frame != shown_) {
    sprite->setTexture(files_[static_cast<std::size_t>(frame)]);
    shown_ = frame;
  }
}

bool ProgressTo::init(float seconds, float percent) {
  to_ = percent;
  return initInterval(seconds);
}

void ProgressTo::start(Node* target) {
  IntervalAction::start(target);
  if (auto* bar = dynamic_cast<ProgressBar*>(target)) from_ = bar->getPercentage();
}

void ProgressTo::update(float t) {
  auto* bar = dynamic_cast<ProgressBar*>(target_);
  if (!bar) return;
  bar->setPercentage(t == 1.0f ? to_ : lerp(from_, to_, t));
}

}  // namespace engine
