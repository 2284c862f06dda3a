/*
 * Runs the built program as a child process. Its environment is the parent's without display and
 * locale variables, plus a Qt platform that does not exist and LANG=C. The caller's NAME=value
 * entries then replace any entries with the same name. The child reads standard input from a pipe
 * or /dev/null and writes stdout and stderr into pipes. The parent first writes all of the input,
 * then polls both pipes until each reaches end of file, and last waits for the child's exit
 * status.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tivoran::testing {

Outcome Tivoran(const std::vector<std::string>& args, const std::optional<std::string>& input,
                const std::vector<std::string>& environment) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool dropped = false;
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LC_ALL=",
                             "LC_MESSAGES=", "LANG=", "LANGUAGE="}) {
      // Each prefix ends in '=', so "LANG=" does not also match "LANGUAGE=...".
      dropped = dropped || v.rfind(name, 0) == 0;
    }
    if (!dropped) env.push_back(v);
  }
  env.push_back("QT_QPA_PLATFORM=no-such-platform");
  env.push_back("LANG=C");
  for (const std::string& set : environment) {
    // The name keeps its '=' for the same reason: a prefix match then replaces only that exact
    // variable.
    const std::string name = set.substr(0, set.find('=') + 1);
    std::erase_if(env, [&](const std::string& v) { return v.rfind(name, 0) == 0; });
    env.push_back(set);
  }
  std::vector<char*> envp, argv;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string binary = TIVORAN_BINARY;
  std::vector<std::string> all = {binary};
  all.insert(all.end(), args.begin(), args.end());
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int outPipe[2], errPipe[2], inPipe[2] = {-1, -1};
  // A pipe failure returns a default Outcome, whose status is -1.
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  if (input && pipe(inPipe) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDONLY);
    // Without input the child reads /dev/null, so a program waiting on standard input sees end of
    // file at once.
    dup2(input ? inPipe[0] : devnull, 0);
    if (input) {
      close(inPipe[0]);
      close(inPipe[1]);
    }
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(outPipe[0]);
    close(errPipe[0]);
    execve(binary.c_str(), argv.data(), envp.data());
    // Reached only when execve fails, and reported as status 127.
    _exit(127);
  }
  // The parent closes its copies of the write ends, so read sees end of file once the child and
  // its descendants have closed theirs.
  close(outPipe[1]);
  close(errPipe[1]);
  if (input) {
    // A program that stops reading early must not end the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    close(inPipe[0]);
    // Loops over partial writes. An error such as EPIPE, when the child has stopped reading, ends
    // the writing early.
    for (std::size_t done = 0; done < input->size();) {
      const ssize_t n = write(inPipe[1], input->data() + done, input->size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(inPipe[1]);
  }
  Outcome run;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  char buf[4096];
  // Waits up to 60 s for each event. If poll times out or fails, the loop stops and waitpid still
  // blocks until the child ends.
  while (open > 0 && poll(fds, 2, 60000) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal is reported the way a shell reports it: SIGSEGV (11) gives 139.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace tivoran::testing
