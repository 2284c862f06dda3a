#include "front/cli/batch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "formats/format_table.h"
#include "front/cli/cli_translation.h"
#include "front/cli/subcommands.h"
#include "front/cli/terminal_ui.h"
#include "platform/files.h"

namespace tivoran {

namespace {

// The reason a job gives back is one box; more is never needed on a line.
constexpr std::size_t kMaxReason = 2000;

int UsageError(const std::string& text) {
  std::fprintf(stderr, "%s\nRun with --help for more information.\n", text.c_str());
  return 2;
}

// Where the extension of a file name starts (its dot); npos when it has
// none. A leading dot names a hidden file, not an extension.
std::string::size_type ExtensionDot(const std::string& name) {
  const std::string::size_type dot = name.find_last_of('.');
  return dot == 0 ? std::string::npos : dot;
}

// The extension a target gets in a format, as the window's save dialog
// adds it; empty when the target keeps its source's format.
std::string FormatExtension(const std::string& format) {
  const FormatModule* module = FormatNamed(format);
  return module != nullptr ? std::string(module->extension) : std::string();
}

std::string TargetFormat(const CliOptions& o) {
  if (o.command == "convert") return o.convertTo;
  if (o.command == "adjust") return o.mdvd ? "microdvd" : o.adjustTo;
  if (o.command == "sync") return o.syncTo;
  return {};
}

// A box's text on one line of the summary.
std::string OneLine(const std::string& text) {
  std::string line = TerminalText(text);
  std::replace(line.begin(), line.end(), '\n', ' ');
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line.size() > kMaxReason ? line.substr(0, kMaxReason) + "..." : line;
}

// The terminal's dialogue for one job of a batch, which also keeps what the
// summary tells of a job that was not done: its first error, or else the
// last question that it was answered No to.
class BatchUi : public TerminalUi {
 public:
  using TerminalUi::TerminalUi;

  Answer Box(BoxKind kind, Buttons buttons, const std::string& text,
             const std::string& title = {}) override {
    const Answer answer = TerminalUi::Box(kind, buttons, text, title);
    if (buttons == Buttons::Ok) {
      if (kind == BoxKind::Error && firstError.empty()) firstError = OneLine(UserText(text));
    } else if (answer == Answer::No || answer == Answer::Cancel) {
      declined =
          OneLine(UserText(text)) + (answer == Answer::No ? " (answered No)" : " (cancelled)");
    }
    return answer;
  }

  std::string Reason() const { return firstError.empty() ? declined : firstError; }

 private:
  std::string firstError;
  std::string declined;
};

enum class FileState { Waiting, Running, Done, Refused, Failed };

struct BatchFile {
  std::string source;
  std::string target;
  FileState state = FileState::Waiting;
  std::string reason;
  // What the job showed on standard error, told once it ended.
  std::string shown;
};

struct RunningJob {
  std::size_t file = 0;
  // The job's report: the length of what it showed (8 bytes), what it
  // showed, then the reason it gives for not being done.
  int reportPipe = -1;
  std::string report;
};

constexpr std::size_t kShownLength = sizeof(std::uint64_t);

class Batch {
 public:
  Batch(const CliOptions& o, std::ostream& err)
      : o_(o), err_(err), progress_(::isatty(STDERR_FILENO) != 0) {
    // One job at a time may ask at the terminal as a single run does; jobs
    // side by side never ask, and a question is answered No.
    live_ = o.jobs == 1 && o.rule == AnswerRule::Ask && ::isatty(STDIN_FILENO) != 0;
    for (const std::string& source : BatchSources(o)) {
      files_.push_back({source, BatchTargetPath(o, source), FileState::Waiting, {}, {}});
    }
  }

  // Refuses the whole batch when two targets would be one file, or a target
  // would replace a source of the batch (which another job may be reading).
  bool NamesRefused() {
    bool refused = false;
    std::map<std::string, std::size_t> byTarget;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      auto [it, added] = byTarget.emplace(files_[i].target, i);
      if (!added) {
        err_ << "error: " << files_[it->second].source << " and " << files_[i].source
             << " would both be written to " << files_[i].target << '\n';
        refused = true;
      }
    }
    // Every source exists, so only a target that exists can be one, under
    // any spelling or through a link.
    std::map<std::pair<dev_t, ino_t>, std::size_t> sources;
    struct stat st {};
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (::stat(files_[i].source.c_str(), &st) == 0)
        sources.emplace(std::pair(st.st_dev, st.st_ino), i);
    }
    for (const BatchFile& file : files_) {
      if (::stat(file.target.c_str(), &st) != 0) continue;
      if (auto same = sources.find({st.st_dev, st.st_ino}); same != sources.end()) {
        err_ << "error: the target of " << file.source << ", " << file.target << ", is the source "
             << files_[same->second].source << '\n';
        refused = true;
      }
    }
    if (refused) err_ << "error: nothing was done\n";
    return refused;
  }

  bool MakeOutDir() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(o_.outDir, error)) return true;
    if (fs::exists(o_.outDir, error)) {
      err_ << "error: " << o_.outDir << " is no folder; nothing was done\n";
      return false;
    }
    fs::create_directories(o_.outDir, error);
    if (error) {
      err_ << "error: cannot make the folder " << o_.outDir << ": " << error.message()
           << "; nothing was done\n";
      return false;
    }
    return true;
  }

  int Run() {
    if (NamesRefused() || !MakeOutDir()) return 1;
    // Nothing is replaced without -y: a target already there is refused
    // before anything runs.
    for (BatchFile& file : files_) {
      // A link counts as there even when it leads nowhere: the job would
      // write through it.
      std::error_code error;
      const bool there =
          std::filesystem::exists(std::filesystem::symlink_status(file.target, error));
      if (there && o_.rule != AnswerRule::Yes) {
        file.state = FileState::Refused;
        file.reason = file.target + " already exists; -y replaces it";
      }
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::size_t next = 0;
    ShowProgress();
    while (next < files_.size() || !running_.empty()) {
      while (running_.size() < static_cast<std::size_t>(o_.jobs) && next < files_.size()) {
        if (files_[next].state == FileState::Waiting) Start(next);
        ++next;
      }
      if (running_.empty()) continue;
      WaitForOne();
      TellFinished();
      ShowProgress();
    }
    TellFinished();
    return Summary();
  }

 private:
  void Start(std::size_t index) {
    BatchFile& file = files_[index];
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      Fail(file, std::string("cannot start the job: ") + std::strerror(errno));
      return;
    }
    if (live_) {
      // Its boxes and questions follow, as a single run shows them.
      ClearProgress();
      err_ << "file: " << file.source << " -> " << file.target << '\n' << std::flush;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      Fail(file, std::string("cannot start the job: ") + std::strerror(errno));
      return;
    }
    if (pid == 0) {
      ::close(fds[0]);
      RunJobProcess(file, fds[1], parent);
    }
    ::close(fds[1]);
    file.state = FileState::Running;
    running_[pid] = {index, fds[0], {}};
  }

  // The child: one ordinary run of the subcommand, as if its source and
  // target had been named alone. Never returns.
  [[noreturn]] void RunJobProcess(const BatchFile& file, int reportPipe, pid_t parent) {
    // A batch stopped from outside stops its jobs: each then removes its
    // temporaries as a single run would.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    if (!live_) {
      const int nothing = ::open("/dev/null", O_RDONLY);
      if (nothing >= 0) ::dup2(nothing, STDIN_FILENO);
    }
    CliOptions one = o_;
    one.outDir.clear();
    one.moreSources.clear();
    one.target2.clear();
    one.source = file.source;
    one.target = file.target;
    std::ostringstream unseen;
    BatchUi ui(one.rule, live_, std::cin, live_ ? static_cast<std::ostream&>(std::cerr) : unseen);
    ui.showPhases = live_ && ::isatty(STDERR_FILENO) != 0;
    int status = 1;
    std::string reason;
    try {
      status = RunSubcommand(one, ui, std::cout);
      reason = ui.Reason();
    } catch (const std::exception& e) {
      reason = e.what();
    }
    std::cout.flush();
    std::cerr.flush();
    if (reason.size() > kMaxReason) reason = reason.substr(0, kMaxReason) + "...";
    const std::string shown = unseen.str();
    const std::uint64_t length = shown.size();
    std::string report(reinterpret_cast<const char*>(&length), kShownLength);
    report += shown;
    report += reason;
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(reportPipe, report.data() + done, report.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(status);
  }

  // Reads the reports of the running jobs (a long one would not fit the
  // pipe's room, so the job could not end before it is read) until one of
  // them ends, and takes its outcome.
  void WaitForOne() {
    for (;;) {
      std::vector<pollfd> watched;
      std::vector<pid_t> pids;
      for (const auto& [pid, job] : running_) {
        watched.push_back({job.reportPipe, POLLIN, 0});
        pids.push_back(pid);
      }
      if (::poll(watched.data(), watched.size(), -1) < 0) {
        if (errno == EINTR) continue;
        for (pid_t pid : pids) End(pid, "its job was lost");
        return;
      }
      bool ended = false;
      for (std::size_t i = 0; i < watched.size(); ++i) {
        if (watched[i].revents == 0) continue;
        RunningJob& job = running_.at(pids[i]);
        char buffer[65536];
        const ssize_t n = ::read(job.reportPipe, buffer, sizeof buffer);
        if (n > 0) {
          job.report.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          End(pids[i], {});  // the report is whole: the job is ending
          ended = true;
        }
      }
      if (ended) return;
    }
  }

  // Waits for the job whose report ended and takes its outcome.
  void End(pid_t pid, const std::string& lost) {
    const RunningJob job = running_.at(pid);
    running_.erase(pid);
    ::close(job.reportPipe);
    BatchFile& file = files_[job.file];
    int status = 0;
    pid_t waited;
    do {
      waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0 || !lost.empty()) {
      Fail(file, lost.empty() ? "its job was lost" : lost);
      return;
    }
    std::string reason;
    if (job.report.size() >= kShownLength) {
      std::uint64_t length = 0;
      std::memcpy(&length, job.report.data(), kShownLength);
      length = std::min<std::uint64_t>(length, job.report.size() - kShownLength);
      file.shown = job.report.substr(kShownLength, length);
      reason = job.report.substr(kShownLength + length);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      file.state = FileState::Done;
    } else if (WIFSIGNALED(status)) {
      Fail(file, std::string("its job ended by signal ") + ::strsignal(WTERMSIG(status)));
    } else {
      Fail(file, reason.empty() ? "its job ended with status " + std::to_string(WEXITSTATUS(status))
                                : reason);
    }
  }

  // What the jobs showed, whole and in the order of their sources, as far as
  // every job before has ended: jobs side by side tell what one at a time
  // would, and the lines of two jobs never mix.
  void TellFinished() {
    bool cleared = false;
    for (; told_ < files_.size(); ++told_) {
      BatchFile& file = files_[told_];
      if (file.state == FileState::Waiting || file.state == FileState::Running) break;
      if (file.shown.empty()) continue;
      if (!cleared) ClearProgress();
      cleared = true;
      err_ << "file: " << file.source << " -> " << file.target << '\n' << file.shown;
      if (file.shown.back() != '\n') err_ << '\n';
      file.shown.clear();
    }
    if (cleared) err_ << std::flush;
  }

  void Fail(BatchFile& file, const std::string& reason) {
    file.state = FileState::Failed;
    file.reason = reason;
  }

  int Count(FileState state) const {
    return static_cast<int>(std::count_if(
        files_.begin(), files_.end(), [state](const BatchFile& f) { return f.state == state; }));
  }

  void ShowProgress() {
    if (!progress_) return;
    const int finished =
        Count(FileState::Done) + Count(FileState::Refused) + Count(FileState::Failed);
    err_ << "\r\x1b[K" << finished << '/' << files_.size() << " files: " << Count(FileState::Done)
         << " done, " << Count(FileState::Refused) << " refused, " << Count(FileState::Failed)
         << " failed" << std::flush;
  }

  void ClearProgress() {
    if (progress_) err_ << "\r\x1b[K" << std::flush;
  }

  int Summary() {
    ClearProgress();
    err_ << Count(FileState::Done) << " done, " << Count(FileState::Refused) << " refused, "
         << Count(FileState::Failed) << " failed\n";
    for (const BatchFile& file : files_) {
      if (file.state == FileState::Refused) {
        err_ << "refused: " << file.source << ": " << file.reason << '\n';
      } else if (file.state == FileState::Failed) {
        err_ << "failed: " << file.source << ": " << file.reason << '\n';
      }
    }
    err_ << std::flush;
    return Count(FileState::Done) == static_cast<int>(files_.size()) ? 0 : 1;
  }

  const CliOptions& o_;
  std::ostream& err_;
  bool progress_;
  bool live_ = false;
  std::vector<BatchFile> files_;
  std::map<pid_t, RunningJob> running_;
  std::size_t told_ = 0;  // the files whose jobs' messages were told
};

}  // namespace

bool WritesOneTarget(std::string_view command) {
  return command == "adjust" || command == "sync" || command == "convert" ||
         command == "framerate" || command == "expand" || command == "filter";
}

std::vector<std::string> BatchSources(const CliOptions& o) {
  std::vector<std::string> sources = {o.source};
  if (!o.target.empty()) sources.push_back(o.target);
  if (!o.target2.empty()) sources.push_back(o.target2);
  sources.insert(sources.end(), o.moreSources.begin(), o.moreSources.end());
  return sources;
}

std::string BatchTargetPath(const CliOptions& o, const std::string& source) {
  std::string name = source.substr(source.find_last_of('/') + 1);
  std::string extension = FormatExtension(TargetFormat(o));
  const std::string::size_type dot = ExtensionDot(name);
  if (extension.empty() && dot != std::string::npos) extension = name.substr(dot + 1);
  if (dot != std::string::npos) name.erase(dot);
  std::string folder = o.outDir;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name + (extension.empty() ? "" : "." + extension);
}

std::optional<int> FileNamesUsageError(const CliOptions& o) {
  if (!WritesOneTarget(o.command)) return std::nullopt;
  if (o.outDir.empty()) {
    if (o.target.empty()) return UsageError("TARGET is required");
    if (!o.moreSources.empty()) {
      return UsageError("'" + o.moreSources.front() +
                        "': more than one source needs --out-dir DIR");
    }
    if (o.target == "-" && o.target2 == "-") {
      return UsageError("only one target can be written to standard output (-)");
    }
    return std::nullopt;
  }
  if (!o.autoPart1.empty()) {
    return UsageError(
        "--out-dir: a split (--auto) writes two targets and runs one source at a "
        "time");
  }
  for (const std::string& source : BatchSources(o)) {
    if (source == "-") {
      return UsageError("--out-dir: standard input (-) has no name to name its target after");
    }
    if (!FileExists(source)) {
      return UsageError("--out-dir: '" + source +
                        "' is no existing file; with --out-dir every file named is a source, "
                        "and each target is named after its source");
    }
  }
  return std::nullopt;
}

int RunBatch(const CliOptions& o, std::ostream& err) {
  Batch batch(o, err);
  return batch.Run();
}

}  // namespace tivoran
