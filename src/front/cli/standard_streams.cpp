#include "front/cli/standard_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/files.h"
#include "platform/signals.h"

namespace tivoran {

namespace {

constexpr const char* kStandardStream = "-";

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

// Writes all of the bytes; false with errno set when that failed.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

StandardStreams::~StandardStreams() {
  if (!outputPath_.empty()) ::unlink(outputPath_.c_str());
  if (!outputFolder_.empty()) ::rmdir(outputFolder_.c_str());
  if (!inputPath_.empty()) ::unlink(inputPath_.c_str());
  ForgetTemporary(outputSlot_);
  ForgetTemporary(outputFolderSlot_);
  ForgetTemporary(inputSlot_);
}

bool StandardStreams::Take(CliOptions& o, std::ostream& err) {
  for (std::string* target : {&o.target, &o.target2}) {
    if (*target == kStandardStream && !MakeOutput(*target, err)) return false;
  }
  return o.source != kStandardStream || ReadInput(o.source, err);
}

bool StandardStreams::ReadInput(std::string& path, std::ostream& err) {
  std::string name = TemporaryFolder() + "/tivoran-input-XXXXXX";
  int fd;
  {
    // Made and put on the signals' list as one step.
    SignalsHeld held;
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      err << "error: cannot make a temporary file in " << TemporaryFolder() << ": "
          << std::strerror(errno) << '\n';
      return false;
    }
    inputPath_ = name;
    inputSlot_ = RegisterTemporary(name);
  }
  // One byte past the largest source is enough for the job to refuse it as
  // too large, and the rest need not be read.
  std::vector<char> buffer(1 << 16);
  long long total = 0;
  bool written = true;
  while (total <= kMaxTextFileSize) {
    const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err << "error: cannot read standard input: " << std::strerror(errno) << '\n';
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    written = WriteAll(fd, buffer.data(), static_cast<std::size_t>(n));
    if (!written) break;
    total += n;
  }
  if (!written || ::close(fd) != 0) {
    err << "error: cannot write the temporary file " << name << ": " << std::strerror(errno)
        << '\n';
    return false;
  }
  path = name;
  return true;
}

bool StandardStreams::MakeOutput(std::string& path, std::ostream& err) {
  // A folder of our own: nobody else can put a file or a link where the
  // target will be written.
  std::string folder = TemporaryFolder() + "/tivoran-output-XXXXXX";
  SignalsHeld held;
  if (!::mkdtemp(folder.data())) {
    err << "error: cannot make a temporary folder in " << TemporaryFolder() << ": "
        << std::strerror(errno) << '\n';
    return false;
  }
  outputFolder_ = folder;
  outputFolderSlot_ = RegisterTemporary(folder);
  outputPath_ = folder + "/standard-output";
  outputSlot_ = RegisterTemporary(outputPath_);
  path = outputPath_;
  return true;
}

bool StandardStreams::GiveOutput(std::ostream& err) {
  if (outputPath_.empty()) return true;
  const int fd = ::open(outputPath_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // not written: the job said why
  std::cout.flush();
  // A reader that went away is told as an error, not by ending the run
  // before its temporaries are removed.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  std::vector<char> buffer(1 << 16);
  bool copied = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err << "error: cannot read " << outputPath_ << ": " << std::strerror(errno) << '\n';
      copied = false;
      break;
    }
    if (n == 0) break;
    if (!WriteAll(STDOUT_FILENO, buffer.data(), static_cast<std::size_t>(n))) {
      err << "error: cannot write standard output: " << std::strerror(errno) << '\n';
      copied = false;
      break;
    }
  }
  ::close(fd);
  ::sigaction(SIGPIPE, &old, nullptr);
  return copied;
}

}  // namespace tivoran
