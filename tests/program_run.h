// Runs one of the project's programs as a shell would, and keeps what it wrote to each stream
// and how it ended, for the tests of the programs' command lines.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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

// The shell line of run(): the program and its arguments, run from `cwd` with `in` on its
// standard input.
inline std::string commandLine(const std::string& program, const std::string& args, const std::filesystem::path& cwd,
                               const std::string& env, const std::filesystem::path& in) {
  return "cd '" + cwd.string() + "' && " + env + " '" + program + "' " + args + " <'" + in.string() + "'";
}

// The shell line run with every file it writes limited to `bytes` and SIGXFSZ ignored, so that a
// write past the limit fails (EFBIG) as a write to a full disk would. Its standard output and
// error go through pipes, which the limit does not cut short.
inline Outcome runUnderFileSizeLimit(const std::string& line, rlim_t bytes) {
  Outcome o;
  int outPipe[2];
  int errPipe[2];
  if (::pipe(outPipe) != 0) return o;
  if (::pipe(errPipe) != 0) {
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    return o;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) ::close(fd);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* into[2] = {&o.out, &o.err};
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[65536];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int raw = 0;
  if (pid > 0 && ::waitpid(pid, &raw, 0) == pid) o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return o;
}

// `program` with `args` (already shell-quoted), run from `cwd` with `input` on its standard
// input (empty by default); `env` goes before the program (variables, or `env -u NAME`). With
// `fileSizeLimit`, every file the program writes is limited to that many bytes, as on a disk
// that fills up (runUnderFileSizeLimit).
inline Outcome run(const std::string& program, const std::string& args, const std::filesystem::path& cwd,
                   const std::string& env = "", const std::string& input = "",
                   std::optional<rlim_t> fileSizeLimit = std::nullopt) {
  const engine::TempFolder streams;
  const std::filesystem::path in = streams.path() / "in";
  const std::filesystem::path out = streams.path() / "out";
  const std::filesystem::path err = streams.path() / "err";
  std::ofstream(in, std::ios::binary) << input;
  const std::string command = commandLine(program, args, cwd, env, in);
  if (fileSizeLimit) return runUnderFileSizeLimit(command, *fileSizeLimit);
  const std::string line = command + " >'" + out.string() + "' 2>'" + err.string() + "'";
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
