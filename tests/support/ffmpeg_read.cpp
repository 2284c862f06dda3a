/*
 * Spawns ffmpeg without a shell, with stdin from /dev/null and stdout into a pipe, and parses the
 * SubRip it writes into Subtitle values. ReadByFfmpeg forces the MicroDVD reader at the given rate
 * when asked and reads the output line by line. Each time line opens a subtitle and the lines
 * after it, up to a blank one, make its text. Failures go to gtest, and the parsed subtitles are
 * returned all the same.
 */
#include "support/ffmpeg_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

// Lets posix_spawnp pass on this process's environment for the PATH search.
extern char** environ;

namespace tivoran::testing {

namespace {

// Runs ffmpeg with the given arguments (no shell) and gives its standard
// output. ffmpeg is installed by the setup script, so a missing one fails.
std::string RunFfmpeg(const std::vector<std::string>& args) {
  // argv[0] is "ffmpeg"; copies owns every string whose pointer goes into argv.
  std::vector<std::string> copies = {"ffmpeg"};
  copies.insert(copies.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The write end stands in for stdout, and the child closes both pipe ends it inherited.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, read returns 0 once ffmpeg exits.
  close(out[1]);
  std::string output;
  if (rc != 0) {
    close(out[0]);
    ADD_FAILURE() << "ffmpeg could not be started (is it installed? scripts/setup.sh installs it)";
    return {};
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ffmpeg failed";
  return output;
}

// "00:00:01,500" gives 1500; anything not in h:m:s,ms form gives -1.
long long SrtMs(const std::string& t) {
  int h, m, s, ms;
  if (std::sscanf(t.c_str(), "%d:%d:%d,%d", &h, &m, &s, &ms) != 4) return -1;
  return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const Subtitle& s) {
  return os << s.startMs << "-" << s.endMs << " \"" << s.text << "\"";
}

std::vector<Subtitle> ReadByFfmpeg(const std::string& path, const std::string& microDvdRate) {
  std::vector<std::string> args = {"-nostdin", "-v", "error"};
  // The rate turns MicroDVD frame numbers into times.
  if (!microDvdRate.empty()) args.insert(args.end(), {"-f", "microdvd", "-subfps", microDvdRate});
  args.insert(args.end(), {"-i", path, "-f", "srt", "-"});
  std::istringstream srt(RunFfmpeg(args));
  std::vector<Subtitle> subtitles;
  std::string line;
  // getline drops the '\n' but keeps a '\r'. Lines without an arrow, such as cue numbers and
  // blanks, are skipped.
  while (std::getline(srt, line)) {
    std::size_t arrow = line.find(" --> ");
    if (arrow == std::string::npos) continue;
    // sscanf stops after the milliseconds, so anything after the end time is ignored.
    Subtitle s{SrtMs(line.substr(0, arrow)), SrtMs(line.substr(arrow + 5)), {}};
    // The text runs to the blank line; its own line breaks come as CR LF.
    while (std::getline(srt, line) && !line.empty()) {
      // The '\r' is dropped and the lines are joined with '\n'.
      if (line.back() == '\r') line.pop_back();
      s.text += (s.text.empty() ? "" : "\n") + line;
    }
    subtitles.push_back(std::move(s));
  }
  return subtitles;
}

}  // namespace tivoran::testing
