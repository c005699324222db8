// Runs one of the project's programs as a shell would, and keeps what it wrote to each stream
// and how it ended, for the tests of the programs' command lines.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/temp_folder.h"

namespace program_test {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when the program did not exit by itself
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `program` with `args` (already shell-quoted), run from `cwd` with `input` on its standard
// input (empty by default); `env` goes before the program (variables, or `env -u NAME`).
inline Outcome run(const std::string& program, const std::string& args, const std::filesystem::path& cwd,
                   const std::string& env = "", const std::string& input = "") {
  const engine::TempFolder streams;
  const std::filesystem::path in = streams.path() / "in";
  const std::filesystem::path out = streams.path() / "out";
  const std::filesystem::path err = streams.path() / "err";
  std::ofstream(in, std::ios::binary) << input;
  const std::string line = "cd '" + cwd.string() + "' && " + env + " '" + program + "' " + args + " <'" +
                           in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(line.c_str());
  Outcome o;
  o.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = slurp(out);
  o.err = slurp(err);
  return o;
}

// One command line and what it must give: the exit status, and a text that the stream it
// belongs on must hold. A refused command line writes nothing to standard output.
struct Row {
  Row(std::string a, int s, std::string Outcome::*on, std::string m, std::string e = {})
      : args(std::move(a)), status(s), stream(on), mentions(std::move(m)), env(std::move(e)) {}
  std::string args;
  int status;
  std::string Outcome::*stream;
  std::string mentions;
  std::string env;  // see run()
};

inline void expectRows(const std::string& program, const std::vector<Row>& rows,
                       const std::filesystem::path& cwd) {
  for (const Row& r : rows) {
    const Outcome o = run(program, r.args, cwd, r.env);
    EXPECT_EQ(o.status, r.status) << r.env << " '" << r.args << "': " << o.err;
    EXPECT_NE((o.*r.stream).find(r.mentions), std::string::npos)
        << "'" << r.args << "' should say '" << r.mentions << "'; out:\n" << o.out << "err:\n" << o.err;
    if (r.status != 0) {
      EXPECT_EQ(o.out, "") << "'" << r.args << "'";
    }
  }
}

}  // namespace program_test
