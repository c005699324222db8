// The toyshop-storm program's command line: its usage, its refusals and a short storm's summary.
#include <gtest/gtest.h>

#include "program_run.h"

namespace {

using program_test::Outcome;

// Each row holds the argument words, the exit status, the stream to look in and a text to find
// there. A help word wins even after an unknown option, and a refusal exits with 2 and names its
// reason on the error stream. The row "2:5" plays a real storm of five events.
TEST(StormCommandLine, AnswersHelpAndRefusesMistakes) {
  const engine::TempFolder cwd;
  program_test::expectRows(TOYSHOP_STORM,
                           {
                               {"--help", 0, &Outcome::out, "usage: toyshop-storm"},
                               {"-h", 0, &Outcome::out, "--scripted"},
                               {"--fast --help", 0, &Outcome::out, "usage: toyshop-storm"},
                               {"2:5", 0, &Outcome::out, "storm seed 2: 5 events"},
                               {"", 2, &Outcome::err, "no SEED:EVENTS given"},
                               {"--fast 1:5", 2, &Outcome::err, "unknown option '--fast'"},
                               {"1:0", 2, &Outcome::err, "'1:0' is not SEED:EVENTS"},
                               {"seven", 2, &Outcome::err, "'seven' is not SEED:EVENTS"},
                           },
                           cwd.path());
}

}  // namespace
