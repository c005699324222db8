// A toyshop-sim script replayed in the window: every line becomes input at the frame at which
// the simulator would deliver it, so the window shows what the simulator plays (and, with
// --trace, prints the same lines).
//
//   host-answer isLoadinterstitialAd YES   frame 0: the host's answer
//   wait 9                                 540 frames on
//   tap 384 512                            frame 540 down, frame 541 up
//   drag 300 400 500 600 0.1               down at 541, a move at each of 542..547, up at 547
//
// Times, frames and design points mean what they mean to the simulator (see README). The
// lines that only print (dump, state, sync, shot) have nothing to show in a window and are
// skipped; quit ends the replay and the window plays on by hand. A malformed line is reported
// and skipped, as the simulator does.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "engine/base.h"

namespace play {

struct ReplayStep {
  enum class Kind { Down, Move, Up, Key, HostAnswer, HostMissing, Notice, Background, Foreground };
  std::uint64_t frame = 0;  // delivered when this many frames have run, before the next one
  Kind kind = Kind::Down;
  engine::Vec2 at;          // design point of a touch
  int key = 0;              // engine key code
  std::string method;       // host method, or the notice: loaded, failed, earned
  std::string text;         // host answer
};

struct Replay {
  std::vector<ReplayStep> steps;     // in frame order
  std::vector<std::string> problems;  // "line N: reason" for each line skipped
};

Replay readReplay(std::istream& in);

}  // namespace play
