/*
 * Spawns ffmpeg without a shell, collects its standard output through a pipe and parses the SubRip
 * it prints into events of start, end and text. EventsByFfmpeg builds the arguments, forcing the
 * MicroDVD reader at a given rate when one is passed, then scans the output for time lines.
 * Trouble is reported through gtest failures, and the functions still return whatever they have.
 */
#include "support/ffmpeg_events.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

// Handed to posix_spawnp, so ffmpeg gets the test's environment, PATH included.
extern char** environ;

namespace tivoran::testing {

namespace {

// "01:02:03,456" gives ((1*60+2)*60+3)*1000+456 = 3723456. Text after the milliseconds is ignored,
// and -1 means four numbers were not found.
long long SrtMs(const std::string& t) {
  int h, m, s, ms;
  if (std::sscanf(t.c_str(), "%d:%d:%d,%d", &h, &m, &s, &ms) != 4) return -1;
  return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

}  // namespace

// Prints an event as 1000-2500 "text" in gtest's failure messages.
std::ostream& operator<<(std::ostream& os, const FfmpegEvent& e) {
  return os << e.startMs << "-" << e.endMs << " \"" << e.text << "\"";
}

std::string RunFfmpeg(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // exec wants mutable char*, so the program name and copies must outlive the spawn.
  std::string program = "ffmpeg";
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout becomes the pipe's write end and both original ends are closed in the
  // child. stdin comes from /dev/null, and stderr stays inherited, so -v error messages reach the
  // test log.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write end; otherwise read would never see end of file.
  close(out[1]);
  std::string output;
  // No child was made, so there is nothing to wait for.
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

std::vector<FfmpegEvent> EventsByFfmpeg(const std::string& path, const std::string& microDvdRate) {
  std::vector<std::string> args = {"-nostdin", "-v", "error"};
  if (!microDvdRate.empty()) {
    // The rate turns MicroDVD frame numbers into times.
    args.insert(args.end(), {"-f", "microdvd", "-subfps", microDvdRate});
  }
  args.insert(args.end(), {"-i", path, "-f", "srt", "-"});
  std::string out = RunFfmpeg(args);
  std::vector<FfmpegEvent> events;
  std::size_t pos = 0;
  // Each " --> " marks a time line: the start is the text from the line's beginning to the arrow,
  // the end what follows it.
  while ((pos = out.find(" --> ", pos)) != std::string::npos) {
    std::size_t lineStart = out.rfind('\n', pos);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    FfmpegEvent e{SrtMs(out.substr(lineStart, pos - lineStart)), SrtMs(out.substr(pos + 5)), {}};
    // The text: the lines after the time line, up to an empty one.
    std::size_t line = out.find('\n', pos);
    // The text ends at an empty line, "\r" counting as empty, or at the end of output. A cue with
    // no text keeps an empty string.
    while (line != std::string::npos && line + 1 < out.size()) {
      std::size_t next = out.find('\n', line + 1);
      std::string text =
          out.substr(line + 1, (next == std::string::npos ? out.size() : next) - line - 1);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (text.empty()) break;
      if (!e.text.empty()) e.text += '\n';
      e.text += text;
      line = next;
    }
    events.push_back(std::move(e));
    // The next search starts past this arrow.
    pos += 5;
  }
  return events;
}

}  // namespace tivoran::testing
