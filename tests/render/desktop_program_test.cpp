// The toyshop program as a newcomer first starts it: its usage, its refusals (a mistyped path,
// no display to show the window on) and a screenshot run, which plays on a store of its own
// and shows what the simulator shows of a phone with an interstitial loaded, and what it says
// without a display or a sound device. Only the last needs a display (Xvfb): SDL's off-screen
// driver draws the screenshot.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "program_run.h"
#include "render_support.h"

namespace {

using program_test::Outcome;

// No display at all, or one of SDL's drivers that show nothing. A refusal that does not come
// would leave the game running unseen: the time limit ends it (status 124).
const std::string kNoDisplay = "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
const std::string kDummyDriver = "timeout 60 env SDL_VIDEODRIVER=dummy";
const std::string kOffscreenDriver = "timeout 60 env SDL_VIDEODRIVER=offscreen";

TEST(DesktopProgram, AnswersHelpAndRefusesMistakes) {
  const engine::TempFolder cwd;
  const std::string home = "HOME='" + cwd.path().string() + "' ";
  program_test::expectRows(
      TOYSHOP_PLAY,
      {
          {"--help", 0, &Outcome::out, "usage: toyshop"},
          {"--store -h", 0, &Outcome::out, "\n  --host-answer METHOD=TEXT  what the stand-in ad service answers"},
          {"--bogus", 2, &Outcome::err, "unknown option '--bogus'"},
          {"--assets no-such-art", 2, &Outcome::err, "--assets names no folder: no-such-art"},
          {"--replay .", 2, &Outcome::err, "--replay wants a script file, and . is a folder"},
          {"--replay no-such.sim", 2, &Outcome::err, "--replay cannot read the script no-such.sim"},
          {"", 1, &Outcome::err, "toyshop: no display", kNoDisplay + " " + home},
          {"", 1, &Outcome::err, "toyshop: no display: only SDL's 'dummy' video driver", kDummyDriver + " " + home},
          {"", 1, &Outcome::err, "toyshop: no display: only SDL's 'offscreen' video driver",
           kOffscreenDriver + " " + home},
      },
      cwd.path());
  // Refused before the store: nothing was made in the player's home.
  EXPECT_FALSE(std::filesystem::exists(cwd.path() / ".local"));
}

// A screenshot without --store leaves the player's store alone and starts from a fresh one,
// which it removes at exit; it says so, and says what art is missing. With the stand-in host
// answering as a phone with an interstitial loaded, 10 s in shows the title screen, the very
// picture the simulator's `shot` draws of that moment.
TEST(DesktopProgram, ScreenshotPlaysOnAFreshStoreAsTheSimulatorShows) {
  const engine::TempFolder cwd;
  const std::filesystem::path home = cwd.path() / "home";
  const std::filesystem::path tmp = cwd.path() / "tmp";
  const std::filesystem::path playersStore = home / ".local/share/toyshop/store.txt";
  render_test::writeText(playersStore, "CoinScore int 700\n");
  std::filesystem::create_directories(tmp);
  const std::string env = "timeout 60 env -u XDG_DATA_HOME " + render_test::windowedAsanOptions() +
                          " SDL_VIDEODRIVER=offscreen HOME='" + home.string() + "' TMPDIR='" + tmp.string() + "'";

  for (const char* shot : {"first.png", "second.png"}) {
    const Outcome o = program_test::run(TOYSHOP_PLAY, std::string("--window 540x960 --scale 1 --screenshot ") + shot +
                                                          " --after 10", cwd.path(), env);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("this screenshot plays on a fresh store of its own (" + tmp.string()), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("art missing under "), std::string::npos) << o.err;
  }
  EXPECT_EQ(render_test::readFile(playersStore), "CoinScore int 700\n");
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the fresh store was left behind";

  render_test::writeText(cwd.path() / "look.sim", "host-answer isLoadinterstitialAd YES\nwait 10\nshot sim.png\n");
  const Outcome sim = program_test::run(TOYSHOP_SIM, "--window 540x960 look.sim", cwd.path());
  ASSERT_EQ(sim.status, 0) << sim.err;
  EXPECT_NE(sim.out.find(" scene Main_Screen2"), std::string::npos) << sim.out;
  const std::string simulated = render_test::readFile(cwd.path() / "sim.png");
  ASSERT_FALSE(simulated.empty());
  EXPECT_TRUE(render_test::readFile(cwd.path() / "first.png") == simulated);
  EXPECT_TRUE(render_test::readFile(cwd.path() / "second.png") == simulated);
}

// Without --scale a screenshot has the device's size, whether a display is there or not: the
// device is larger than Xvfb's screen and than the stand-in screen of SDL's off-screen driver,
// either of which a window would be fitted to.
TEST(DesktopProgram, AScreenshotHasTheDevicesSizeWithOrWithoutADisplay) {
  const engine::TempFolder cwd;
  const std::string args = " --window 720x1280 --after 0.5 --screenshot ";
  const Outcome offScreen = program_test::run(
      TOYSHOP_PLAY, args + "off-screen.png", cwd.path(),
      "timeout 60 env " + render_test::windowedAsanOptions() + " SDL_VIDEODRIVER=offscreen HOME='" + cwd.path().string() + "'");
  ASSERT_EQ(offScreen.status, 0) << offScreen.err;
  const auto picture = render_test::Picture::load(cwd / "off-screen.png");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width(), 720);
  EXPECT_EQ(picture->height(), 1280);

  const std::filesystem::path xvfb = render_test::xvfbRun();
  if (xvfb.empty()) return;
  ASSERT_EQ(render_test::runLogged(render_test::underXvfb(xvfb, "env HOME='" + cwd.path().string() + "' " +
                                                                    render_test::shellQuoted(TOYSHOP_PLAY) + args +
                                                                    render_test::shellQuoted(cwd / "on-a-display.png")),
                                   cwd / "window.log"),
            0)
      << render_test::readFile(cwd / "window.log");
  const auto shown = render_test::Picture::load(cwd / "on-a-display.png");
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->width(), 720);
  EXPECT_EQ(shown->height(), 1280);
}

// Every line the program writes on standard error is its own ("toyshop: ..." and the indented
// lines that go on from one), where the libraries it drives would add theirs ahead of the
// program's own line that says the same.
void expectOnlyItsOwnLines(const std::string& err, const std::string& what) {
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(line.rfind("toyshop: ", 0) == 0 || line.rfind("  ", 0) == 0) << what << ": a line not its own: " << line;
  }
}

// No display at all, and no runtime folder that could hold a Wayland socket: the one reason
// comes first and alone, without libwayland's word on XDG_RUNTIME_DIR before it.
TEST(DesktopProgram, SaysNoDisplayInItsOwnLinesAlone) {
  const engine::TempFolder cwd;
  const Outcome o = program_test::run(TOYSHOP_PLAY, "", cwd.path(),
                                      kNoDisplay + " -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR HOME='" +
                                          cwd.path().string() + "'");
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(o.err.rfind("toyshop: no display: ", 0), 0u) << o.err;
  expectOnlyItsOwnLines(o.err, "no display");
}

// A sound device that cannot be opened: ALSA is told of a default device that does not exist,
// whatever sound card the machine has, and says so in lines of its own, which the window holds
// back behind its "no sound" line.
TEST(DesktopProgram, SaysNoSoundInItsOwnLineAlone) {
#if !defined(TOYSHOP_HAVE_ALSA)
  GTEST_SKIP() << "the window is built without ALSA's development files, so ALSA writes its own lines";
#endif
  const std::filesystem::path xvfb = render_test::xvfbRun();
  if (xvfb.empty()) return;
  const engine::TempFolder cwd;
  render_test::writeText(cwd / "alsa.conf", "pcm.!default { type plug slave.pcm \"no_such_device\" }\n");
  // SIGTERM ends the window as a closed one; the limit only bounds the run. The window's own
  // standard error is kept apart from xvfb-run's.
  const std::string window = "SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" + render_test::shellQuoted(cwd / "alsa.conf") +
                             " exec timeout -s TERM 4 " + render_test::shellQuoted(TOYSHOP_PLAY) + " --store " +
                             render_test::shellQuoted(cwd / "store.txt") + " 2>" +
                             render_test::shellQuoted(cwd / "window.err");
  render_test::runLogged(render_test::underXvfb(xvfb, "sh -c " + render_test::shellQuoted(window)), cwd / "xvfb.log");
  const std::string err = render_test::readFile(cwd / "window.err");
  EXPECT_NE(err.find("toyshop: no sound: "), std::string::npos) << err << render_test::readFile(cwd / "xvfb.log");
  EXPECT_NE(err.find("toyshop: art missing under "), std::string::npos) << "the window never started:\n" << err;
  expectOnlyItsOwnLines(err, "no sound");
}

// A picture or a recording that cannot be written is said, with the system's reason, and the
// run fails; a screenshot whose file cannot be made fails before it plays; no cut file is left
// under the asked name.
TEST(DesktopProgram, FilesThatCannotBeWrittenAreReported) {
  struct Case {
    const char* name;
    std::string args;
    std::optional<rlim_t> fileSizeLimit;
    std::string says;
  };
  const Case cases[] = {
      {"a screenshot into a missing folder", "--trace --screenshot no-such/shot.png --after 600", std::nullopt,
       "toyshop: cannot write no-such/shot.png: No such file or directory\n"},
      {"a screenshot into a folder", "--screenshot . --after 0", std::nullopt,
       "toyshop: cannot write .: Is a directory"},
      {"a screenshot on a full device", "--screenshot /dev/full --after 0", std::nullopt,
       "toyshop: cannot write /dev/full: No space left on device"},
      {"a screenshot on a full disk", "--screenshot shot.png --after 0", 4096,
       "toyshop: cannot write shot.png: File too large"},
      {"a recording on a full device", "--record /dev/full --screenshot shot.png --after 0", std::nullopt,
       "toyshop: the recording is not saved: cannot write /dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::TempFolder cwd;
    const std::string env = "timeout 60 env " + render_test::windowedAsanOptions() +
                            " SDL_VIDEODRIVER=offscreen HOME='" + cwd.path().string() + "' TMPDIR='" +
                            cwd.path().string() + "'";
    const Outcome o = program_test::run(TOYSHOP_PLAY, "--window 540x960 --scale 1 " + c.args, cwd.path(), env, "",
                                        c.fileSizeLimit);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    if (c.args.starts_with("--trace")) {
      EXPECT_EQ(o.err.find("log debug main engine_app_init"), std::string::npos) << "it played first:\n" << o.err;
    }
    for (const auto& e : std::filesystem::directory_iterator(cwd.path())) {
      if (e.path().filename() != "shot.png" || !c.args.starts_with("--record")) ADD_FAILURE() << "left: " << e.path();
    }
  }
}

}  // namespace
