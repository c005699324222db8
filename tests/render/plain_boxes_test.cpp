// plain-boxes' command line: its usage, and each mistake named before the usage. None of these
// opens a window.
#include <gtest/gtest.h>

#include "program_run.h"
#include "render_support.h"

namespace {

using program_test::Outcome;

TEST(PlainBoxes, AnswersHelpAndNamesEachMistake) {
  const engine::TempFolder cwd;
  render_test::writeText(cwd / "scene.dump", "");
  program_test::expectRows(
      TOYSHOP_PLAIN_BOXES,
      {
          {"--help", 0, &Outcome::out, "usage: plain-boxes --window WxH DUMP"},
          {"--fast -h", 0, &Outcome::out, "\n  --window WxH  the size of the window the dump was taken in"},
          {"", 2, &Outcome::err, "plain-boxes: --window WxH is needed"},
          {"scene.dump", 2, &Outcome::err, "plain-boxes: --window WxH is needed"},
          {"--window", 2, &Outcome::err, "plain-boxes: --window needs a value"},
          {"--window 540 scene.dump", 2, &Outcome::err, "--window wants WIDTHxHEIGHT in pixels, each 1 to 16384, got '540'"},
          {"--window 0x960 scene.dump", 2, &Outcome::err, "got '0x960'"},
          {"--window 540x20000 scene.dump", 2, &Outcome::err, "got '540x20000'"},
          {"--window 540x960", 2, &Outcome::err, "plain-boxes: no DUMP given"},
          {"--window 540x960 scene.dump other.dump", 2, &Outcome::err, "one DUMP only, got 'scene.dump' and 'other.dump'"},
          {"--fast --window 540x960 scene.dump", 2, &Outcome::err, "plain-boxes: unknown option '--fast'"},
          {"--window 540x960 missing.dump", 2, &Outcome::err, "plain-boxes: cannot read the dump missing.dump"},
      },
      cwd.path());
}

}  // namespace
