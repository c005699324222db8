// The programs' shared command-line parser: the order it reads words in, its refusals, the kinds
// of values and the usage it lays out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "cli/cli.h"

namespace {

using Words = std::vector<std::string>;

// What a small program of every kind of row ends up with.
struct Read {
  bool verbose = false;
  int width = 0;
  int height = 0;
  // Starts at 1, not 0, so a refused seed that was stored as 0 would differ from the expected
  // Read.
  std::uint32_t seed = 1;
  // Empty until the option is given, which keeps "not given" apart from a given number.
  std::optional<double> scale{};
  double after = 0;
  std::filesystem::path store{};
  std::vector<std::string> tags{};   // gathered, in order
  std::vector<std::string> files{};  // the positional arguments
  // Compares member by member, so a case also checks that the fields it leaves out kept their
  // defaults.
  bool operator==(const Read&) const = default;
};

// The rows write straight into `r` when the program is parsed, so `r` must outlive the returned
// program.
cli::Program programOf(Read& r) {
  cli::Program p;
  p.summary = "usage: probe [-v] [--window WxH] ... FILE...\n  reads words\n";
  p.options = {
      cli::flag("-v", r.verbose, "say more"),
      cli::size("--window", "WxH", r.width, r.height, "WIDTHxHEIGHT, each 1 to 4096", "the size", 4096),
      cli::integer("--seed", "N", r.seed, "a number from 0 to 4294967295", "the seed"),
      cli::real("--scale", "F", r.scale, {.low = 0, .high = 16, .aboveLow = true}, "a number above 0 and at most 16",
                "the scale"),
      cli::real("--after", "S", r.after, {.low = 0, .high = 60}, "seconds from 0 to 60", "the wait"),
      cli::text("--store", "FILE", r.store, "a file name", "the store"),
      {.name = "--tag",
       .value = "T",
       .help = "a tag, again for each",
       .read = [&r](const std::string& w) -> std::string {
         // Refuses before the push, so a refused tag is not gathered. An empty return means the
         // word was taken.
         if (w.find(' ') != std::string::npos) return cli::refusal("--tag", "one word", w);
         r.tags.push_back(w);
         return {};
       }},
  };
  // The reason given here is the whole message: parse hands it back as it is, without an option
  // name in front.
  p.positional = [&r](const std::string& w) -> std::string {
    if (w == "bad") return "'bad' is no FILE";
    r.files.push_back(w);
    return {};
  };
  return p;
}

// One command line with its outcome. A new row needs a name that stays unique once punctuation and
// spaces have become underscores, since that is its test name.
struct ParseCase {
  const char* name;
  Words words;
  const char* reason;  // the whole reason; empty when every word is taken
  Read expected;       // what was set, up to the mistake when there is one
};

std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.name; }

class CliParse : public ::testing::TestWithParam<ParseCase> {};

// Compares `r` after a refusal as well as after a success, because words taken before the mistake
// keep their effect.
TEST_P(CliParse, ReadsTheWordsInOrderAndStopsAtTheFirstMistake) {
  const ParseCase& c = GetParam();
  Read r;
  EXPECT_EQ(cli::parse(programOf(r), c.words), c.reason);
  EXPECT_EQ(r, c.expected);
}

// In the row {"a", "bad", "c"}, "a" is stored, "bad" is refused and "c" is not reached, so files
// ends as {"a"}. With "--seed 5 --seed -1" the first value is stored and the refused second one
// leaves it at 5.
const ParseCase kParseCases[] = {
    {"nothing", {}, "", {}},
    {"every kind of row",
     {"-v", "--window", "720x1280", "--seed", "42", "--scale", "0.5", "--after", "2.5", "--store", "s.txt", "a", "b"},
     "",
     Read{.verbose = true, .width = 720, .height = 1280, .seed = 42,
          .scale = 0.5, .after = 2.5, .store = "s.txt", .files = {"a", "b"}}},
    {"a value is the next word whatever it looks like", {"--store", "-v", "--tag", "--seed"}, "",
     Read{.store = "-v", .tags = {"--seed"}}},
    {"the last of a repeated option counts", {"--seed", "3", "--seed", "4", "-v", "-v"}, "",
     Read{.verbose = true, .seed = 4}},
    {"a gathering row keeps every value in order", {"--tag", "b", "x", "--tag", "a"}, "",
     Read{.tags = {"b", "a"}, .files = {"x"}}},
    {"a lone dash and the empty word are positional", {"-", ""}, "", Read{.files = {"-", ""}}},
    {"a value option last", {"-v", "--seed"}, "--seed needs a value", Read{.verbose = true}},
    {"an unknown option", {"--fast"}, "unknown option '--fast'", {}},
    {"an unknown short option", {"-x"}, "unknown option '-x'", {}},
    {"no NAME=VALUE form", {"--seed=3"}, "unknown option '--seed=3'", {}},
    {"a refused positional", {"a", "bad", "c"}, "'bad' is no FILE", Read{.files = {"a"}}},
    {"the first of two mistakes is named", {"--seed", "x", "--fast"},
     "--seed wants a number from 0 to 4294967295, got 'x'", {}},
    {"nothing after a mistake is read", {"--fast", "--seed", "x", "-v"}, "unknown option '--fast'", {}},
    {"a refused value leaves the target", {"--seed", "5", "--seed", "-1"},
     "--seed wants a number from 0 to 4294967295, got '-1'", Read{.seed = 5}},
    {"a gathering row's own refusal", {"--tag", "two words"}, "--tag wants one word, got 'two words'", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CliParse, ::testing::ValuesIn(kParseCases), case_names::AsPrinted());

// With no positional reader a stray word is a mistake, and a lone dash counts as such a word
// rather than as an unknown option. The -v read before the stray word stays set.
TEST(CliPositional, AProgramWithoutPositionalsRefusesAStrayWord) {
  Read r;
  cli::Program p = programOf(r);
  p.positional = nullptr;
  EXPECT_EQ(cli::parse(p, {"-v", "stray"}), "unexpected argument 'stray'");
  EXPECT_EQ(cli::parse(p, {"-"}), "unexpected argument '-'");
  EXPECT_TRUE(r.verbose);
}

// A value each kind of row takes or refuses, with the reason it gives.
struct ValueCase {
  const char* option;
  const char* word;
  const char* reason;  // empty: taken
};

// Gives the case its test name: "--window" with "720x" prints as "--window 720x refused" and is
// listed as window_720x_refused. An empty word is spelled out, or it would vanish from the name.
std::ostream& operator<<(std::ostream& os, const ValueCase& c) {
  return os << c.option << " " << (*c.word ? c.word : "empty") << (*c.reason ? " refused" : " taken");
}

class CliValue : public ::testing::TestWithParam<ValueCase> {};

// Checks the reason alone; that taken values reach their targets is covered by CliParse.
TEST_P(CliValue, EachKindTakesItsValuesAndNamesWhatItWants) {
  const ValueCase& c = GetParam();
  Read r;
  EXPECT_EQ(cli::parse(programOf(r), {c.option, c.word}), c.reason);
}

// Pairs values at the edge of a range with ones just past it: 4096 and 4097 for a side, 4294967295
// (the largest 32-bit unsigned number) and 4294967296 for the seed. The lower bound of --scale is
// itself refused, while that of --after is taken. An empty --store has a reason without the "got"
// part.
const ValueCase kValueCases[] = {
    {"--window", "1x1", ""},
    {"--window", "4096x4096", ""},
    {"--window", "4097x10", "--window wants WIDTHxHEIGHT, each 1 to 4096, got '4097x10'"},
    {"--window", "0x10", "--window wants WIDTHxHEIGHT, each 1 to 4096, got '0x10'"},
    {"--window", "10x-5", "--window wants WIDTHxHEIGHT, each 1 to 4096, got '10x-5'"},
    {"--window", "720", "--window wants WIDTHxHEIGHT, each 1 to 4096, got '720'"},
    {"--window", "720x", "--window wants WIDTHxHEIGHT, each 1 to 4096, got '720x'"},
    {"--window", "x720", "--window wants WIDTHxHEIGHT, each 1 to 4096, got 'x720'"},
    {"--window", "7x8x9", "--window wants WIDTHxHEIGHT, each 1 to 4096, got '7x8x9'"},
    {"--window", "+7x8", "--window wants WIDTHxHEIGHT, each 1 to 4096, got '+7x8'"},
    {"--window", "", "--window wants WIDTHxHEIGHT, each 1 to 4096, got ''"},
    {"--seed", "0", ""},
    {"--seed", "4294967295", ""},
    {"--seed", "4294967296", "--seed wants a number from 0 to 4294967295, got '4294967296'"},
    {"--seed", "1.5", "--seed wants a number from 0 to 4294967295, got '1.5'"},
    {"--scale", "16", ""},
    {"--scale", "1e-3", ""},
    {"--scale", "0", "--scale wants a number above 0 and at most 16, got '0'"},
    {"--scale", "16.01", "--scale wants a number above 0 and at most 16, got '16.01'"},
    {"--scale", "nan", "--scale wants a number above 0 and at most 16, got 'nan'"},
    {"--scale", "inf", "--scale wants a number above 0 and at most 16, got 'inf'"},
    {"--scale", "1.5x", "--scale wants a number above 0 and at most 16, got '1.5x'"},
    {"--after", "0", ""},
    {"--after", "60", ""},
    {"--after", "-0.5", "--after wants seconds from 0 to 60, got '-0.5'"},
    {"--store", "-", ""},
    {"--store", "", "--store wants a file name"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CliValue, ::testing::ValuesIn(kValueCases), case_names::AsPrinted());

// The search knows nothing of the options, so "--store --help" asks for help although parse would
// take the second word as a file name. Words must match whole and in case: "-hv" and "-H" do not
// ask.
TEST(CliHelp, AHelpWordAnywhereAsksForTheUsage) {
  const std::pair<Words, bool> rows[] = {
      {{"--help"}, true},
      {{"-h"}, true},
      {{"--fast", "x", "-h"}, true},
      {{"--store", "--help"}, true},  // even where a value is due
      {{}, false},
      {{"--helpme", "-hv", "help", "-H"}, false},
  };
  for (const auto& [words, asks] : rows) {
    EXPECT_EQ(cli::asksForHelp(words), asks) << ::testing::PrintToString(words);
  }
}

// The widest left parts, "--window WxH" and "--store FILE", have 12 characters. With two spaces
// before and two after, the help texts all start after 16 characters, and "-v" is padded to match.
TEST(CliUsage, LinesUpEachOptionsHelp) {
  Read r;
  EXPECT_EQ(cli::usage(programOf(r)),
            "usage: probe [-v] [--window WxH] ... FILE...\n"
            "  reads words\n"
            "  -v            say more\n"
            "  --window WxH  the size\n"
            "  --seed N      the seed\n"
            "  --scale F     the scale\n"
            "  --after S     the wait\n"
            "  --store FILE  the store\n"
            "  --tag T       a tag, again for each\n");
  // Without options the summary comes back with nothing added.
  cli::Program bare;
  bare.summary = "usage: bare\n";
  EXPECT_EQ(cli::usage(bare), "usage: bare\n");
}

// A word is a number only if all of it is used up; what is left over, or does not fit the type,
// gives nullopt rather than a partial value.
TEST(CliNumber, ReadsOnlyAWholeWord) {
  EXPECT_EQ(cli::number<int>("-12"), -12);
  EXPECT_EQ(cli::number<double>("1e3"), 1000.0);
  // Compared exactly, so the result must be the same float as the literal.
  EXPECT_EQ(cli::number<float>("0.1"), 0.1f);
  EXPECT_EQ(cli::number<std::uint64_t>("18446744073709551615"), 18446744073709551615u);
  // "1e3" is refused here although it reads as 1000 for a double, and "99999999999" is a proper
  // number too large for an int.
  for (const char* word : {"", " 1", "1 ", "+1", "0x10", "1e3", "12a", "99999999999"}) {
    EXPECT_EQ(cli::number<int>(word), std::nullopt) << "'" << word << "'";
  }
  // Infinities and nan are refused by name, and "1e999" because it is beyond the range of a
  // double.
  for (const char* word : {"nan", "inf", "-inf", "1e999", "1,5", "."}) {
    EXPECT_EQ(cli::number<double>(word), std::nullopt) << "'" << word << "'";
  }
  // A minus sign must not wrap round to 4294967295.
  EXPECT_EQ(cli::number<std::uint32_t>("-1"), std::nullopt);
}

}  // namespace
