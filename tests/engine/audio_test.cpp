// The audio module's state rules, checked through the recording backend so that every case
// also shows what reached the backend.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "headless/recording_audio.h"

namespace {

using engine::Audio;
using State = Audio::EffectState;

// The recording backend, plus effects that the test declares played to their end.
class FinishingAudio : public headless::RecordingAudio {
 public:
  using RecordingAudio::RecordingAudio;
  // Answers from the set, so a test ends an effect by inserting its id; while the set is empty, no
  // effect finishes by itself.
  bool effectFinished(unsigned id) override { return finished.count(id) != 0; }
  std::set<unsigned> finished;
};

// The sink captures this and writes to trace, so a fixture must stay where it was built. Members
// are destroyed in reverse order, which lets trace outlive the audio object whose backend writes
// to it.
struct AudioFixture {
  std::vector<std::string> trace;
  FinishingAudio* backend = nullptr;
  std::unique_ptr<Audio> audio;
  AudioFixture() {
    auto b = std::make_unique<FinishingAudio>([this](const std::string& l) { trace.push_back(l); });
    // Read before the move, because b is null afterwards. The pointer does not own the backend,
    // which is handed to audio on the next line.
    backend = b.get();
    audio = std::make_unique<Audio>(std::move(b));
  }
};

// A null state is how effectState reports an id with no live effect, whether it was stopped, has
// finished or was not handed out.
std::string stateName(const State* s) {
  if (s == nullptr) return "gone";
  switch (*s) {
    case State::Playing: return "playing";
    case State::Paused: return "paused";
    case State::PausedByAll: return "paused-by-all";
  }
  return "?";
}

// A script names effects by letter: "play a" plays a new effect called a, "pause a" pauses
// it, "pause-all" and friends address them all. The expectation lists every letter's state.
struct EffectCase {
  const char* name;
  const char* script;
  const char* expected;
};

class EffectStates : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectStates, FollowTheScript) {
  AudioFixture f;
  // Sorted by letter, so the result string comes out in alphabetical order whatever the order of
  // the plays. Stopped effects keep their entry, which is how they get listed as gone.
  std::map<std::string, unsigned> ids;
  std::istringstream script(GetParam().script);
  for (std::string step; std::getline(script, step, ';');) {
    std::istringstream words(step);
    std::string verb, who;
    // Cutting at the semicolon leaves a leading space, as in " pause b", which the extraction
    // skips. For "pause-all" the second extraction finds nothing and who stays empty.
    words >> verb >> who;
    // Playing a letter again would replace its id. The branches below use at(), which throws for a
    // letter not yet played instead of quietly adding it with id 0.
    if (verb == "play") ids[who] = f.audio->playEffect(who + ".mp3");
    else if (verb == "pause") f.audio->pauseEffect(ids.at(who));
    else if (verb == "resume") f.audio->resumeEffect(ids.at(who));
    else if (verb == "stop") f.audio->stopEffect(ids.at(who));
    else if (verb == "pause-all") f.audio->pauseAllEffects();
    else if (verb == "resume-all") f.audio->resumeAllEffects();
    else if (verb == "stop-all") f.audio->stopAllEffects();
    else FAIL() << "bad step " << step;
  }
  std::string actual;
  for (const auto& [who, id] : ids) {
    actual += (actual.empty() ? "" : " ") + who + "=" + stateName(f.audio->effectState(id));
  }
  EXPECT_EQ(actual, GetParam().expected) << GetParam().script;
}

// In the first row a and b play and b is paused, so pause-all marks a alone as PausedByAll. c
// starts later and stays playing; resume-all then brings back a and leaves b paused. The first
// field becomes part of the test's name, so it must be unique and hold just letters, digits or
// underscores.
const EffectCase kEffectCases[] = {
    {"PauseAllSparesLaterAndPaused", "play a; play b; pause b; pause-all; play c; resume-all",
     "a=playing b=paused c=playing"},
    {"PauseAllMarksOnlyPlaying", "play a; play b; pause b; pause-all; play c", "a=paused-by-all b=paused c=playing"},
    {"StopAllThenResumeAllResumesNothing", "play a; play b; pause-all; stop-all; resume-all", "a=gone b=gone"},
    {"StopOneWhilePausedByAll", "play a; play b; pause-all; stop a; resume-all", "a=gone b=playing"},
    {"ExplicitPauseOverridesPauseAll", "play a; pause-all; pause a; resume-all", "a=paused"},
    {"ExplicitResumeOfOnePausedByAll", "play a; play b; pause-all; resume a", "a=playing b=paused-by-all"},
    {"PauseAllTwiceStillResumes", "play a; pause-all; pause-all; resume-all", "a=playing"},
    {"ResumeAllLeavesIndividuallyPaused", "play a; pause a; resume-all", "a=paused"},
    {"StoppedStaysGoneAfterResume", "play a; stop a; resume a", "a=gone"},
};
INSTANTIATE_TEST_SUITE_P(Audio, EffectStates, ::testing::ValuesIn(kEffectCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(AudioEffects, IdsCountUpFromOneAndSurviveStopAll) {
  AudioFixture f;
  EXPECT_EQ(f.audio->playEffect("a.mp3"), 1u);
  EXPECT_EQ(f.audio->playEffect("b.mp3", true), 2u);
  f.audio->stopAllEffects();
  EXPECT_EQ(f.audio->playEffect("c.mp3"), 3u);  // an id is never handed out twice
  EXPECT_EQ(f.trace, (std::vector<std::string>{"sound play a.mp3 id=1", "sound play b.mp3 id=2 loop",
                                               "sound stop-all", "sound play c.mp3 id=3"}));
}

// Calls naming an unknown or finished id reach nothing; the all-calls always reach the backend,
// even with nothing playing, so the trace shows what the game asked.
TEST(AudioEffects, UnknownAndFinishedIdsAreNoOpsButAllCallsAlwaysForward) {
  AudioFixture f;
  const unsigned a = f.audio->playEffect("a.mp3");
  const unsigned b = f.audio->playEffect("b.mp3");
  // The backend now reports a as over, without any call on Audio itself to say so.
  f.backend->finished.insert(a);
  f.trace.clear();
  // One finished effect, one id not handed out yet, and zero, which lies below the first id of 1.
  for (const unsigned id : {a, 99u, 0u}) {
    f.audio->pauseEffect(id);
    f.audio->resumeEffect(id);
    f.audio->stopEffect(id);
    EXPECT_EQ(f.audio->effectState(id), nullptr) << id;
  }
  // front() would be invalid on an empty trace, but gtest evaluates the streamed message just when
  // the check fails, and then there is a line to show.
  EXPECT_TRUE(f.trace.empty()) << f.trace.front();
  // b is still playing, so its stop does reach the backend. After it nothing plays, which is the
  // state the three all-calls are tested in.
  f.audio->stopEffect(b);
  f.audio->pauseAllEffects();
  f.audio->resumeAllEffects();
  f.audio->stopAllEffects();
  EXPECT_EQ(f.trace, (std::vector<std::string>{"sound stop 2", "sound pause-all", "sound resume-all",
                                               "sound stop-all"}));
}

TEST(AudioEffects, SettingsForwardWithShortestFloats) {
  AudioFixture f;
  f.audio->preloadEffect("tap.mp3");
  // 0.6 has no exact float form. The trace must show the shortest decimal that reads back as the
  // same float, so 0.6 and not 0.60000002.
  f.audio->setEffectsVolume(0.6f);
  f.audio->setBackgroundMusicVolume(0.25f);
  EXPECT_EQ(f.audio->effectsVolume(), 0.6f);
  EXPECT_EQ(f.audio->backgroundMusicVolume(), 0.25f);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"sound preload tap.mp3", "sound volume 0.6", "music volume 0.25"}));
}

// Music: each step's playing flag and the line it sends. Playing again restarts (a new play
// reaches the backend), and stopped music cannot be resumed into playing.
TEST(AudioMusic, PlayingStateFollowsEachCall) {
  enum class Op { Play, PlayOnce, Pause, Resume, Stop };
  // The flag is the one expected after the call, not before it.
  struct Step {
    Op op;
    bool playing;
    const char* line;
  };
  // The order matters, since each row starts from the state the row before it left. The first two
  // rows run before any music has played: both calls are forwarded, yet resume does not set the
  // flag. The same holds for the resume that follows the stop.
  const Step steps[] = {
      {Op::Resume, false, "music resume"},      {Op::Pause, false, "music pause"},
      {Op::Play, true, "music play bg.mp3 loop"}, {Op::Play, true, "music play bg.mp3 loop"},
      {Op::Pause, false, "music pause"},        {Op::Resume, true, "music resume"},
      {Op::Stop, false, "music stop"},          {Op::Resume, false, "music resume"},
      {Op::Pause, false, "music pause"},        {Op::PlayOnce, true, "music play bg.mp3 once"},
      {Op::Pause, false, "music pause"},        {Op::PlayOnce, true, "music play bg.mp3 once"},
  };
  AudioFixture f;
  EXPECT_FALSE(f.audio->isBackgroundMusicPlaying());
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    f.trace.clear();
    switch (steps[i].op) {
      case Op::Play: f.audio->playBackgroundMusic("bg.mp3", true); break;
      // Leaves the loop argument out, so this also checks that the default is to play once.
      case Op::PlayOnce: f.audio->playBackgroundMusic("bg.mp3"); break;
      case Op::Pause: f.audio->pauseBackgroundMusic(); break;
      case Op::Resume: f.audio->resumeBackgroundMusic(); break;
      case Op::Stop: f.audio->stopBackgroundMusic(); break;
    }
    EXPECT_EQ(f.audio->isBackgroundMusicPlaying(), steps[i].playing) << "step " << i;
    // The trace was cleared before the call and is compared whole, so a missing line and an extra
    // one both fail.
    EXPECT_EQ(f.trace, std::vector<std::string>{steps[i].line}) << "step " << i;
  }
}

}  // namespace
