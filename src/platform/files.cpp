#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/composed_text.h"
#include "platform/failure.h"
#include "platform/signals.h"
#include "platform/translatable.h"

namespace tivoran {

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  struct stat sa {};
  struct stat sb {};
  const bool aThere = ::stat(a.c_str(), &sa) == 0;
  const bool bThere = ::stat(b.c_str(), &sb) == 0;
  if (aThere && bThere) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (aThere || bThere) return false;
  // Two new files: the same when their folders and names resolve alike.
  std::error_code ea;
  std::error_code eb;
  auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
  auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
  return !ea && !eb && ca == cb;
}

std::string IoErrorText(const std::string& action, const std::string& path) {
  // One whole sentence for each action, so that each is translated whole.
  const char* pattern =
      action == "open"      ? TR_NOOP("Messages", "I/O error: cannot open \"%1\": %2")
      : action == "create"  ? TR_NOOP("Messages", "I/O error: cannot create \"%1\": %2")
      : action == "read"    ? TR_NOOP("Messages", "I/O error: cannot read \"%1\": %2")
      : action == "write"   ? TR_NOOP("Messages", "I/O error: cannot write \"%1\": %2")
      : action == "replace" ? TR_NOOP("Messages", "I/O error: cannot replace \"%1\": %2")
                            : nullptr;
  if (pattern == nullptr)
    return "I/O error: cannot " + action + " \"" + path + "\": " + std::strerror(errno);
  return Compose(pattern, {path, std::strerror(errno)});
}

namespace {

std::string TooLargeText(const std::string& path, long long size, long long maxSize) {
  return Compose(
      TR_NOOP("Messages",
              "\"%1\" is too large to be a subtitle file (%2 MiB; the limit is %3 MiB)"),
      {path, std::to_string(size / (1024 * 1024)), std::to_string(maxSize / (1024 * 1024))});
}

std::string NotRegularText(const std::string& path) {
  return Compose(TR_NOOP("Messages", "\"%1\" is not a regular file"), {path});
}

}  // namespace

std::string SourceProblem(const std::string& path, long long maxSize) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return IoErrorText("open", path);
  if (S_ISDIR(st.st_mode))
    return Compose(TR_NOOP("Messages", "\"%1\" is a folder, not a subtitle file"), {path});
  if (!S_ISREG(st.st_mode)) return NotRegularText(path);
  if (st.st_size > maxSize) return TooLargeText(path, st.st_size, maxSize);
  if (::access(path.c_str(), R_OK) != 0) return IoErrorText("open", path);
  return {};
}

namespace {

struct InputFile {
  std::FILE* f = nullptr;
  ~InputFile() {
    if (f) std::fclose(f);
  }
};

void OpenForReading(InputFile& in, const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    throw Failure(IoErrorText("open", path));
  }
  // A pipe or a device would block or never end, and could not be read a
  // second time.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    throw Failure(NotRegularText(path));
  }
  in.f = std::fopen(path.c_str(), "rb");
  if (!in.f) throw Failure(IoErrorText("open", path));
}

}  // namespace

std::string ReadWholeFile(const std::string& path, long long maxSize) {
  InputFile in;
  OpenForReading(in, path);
  struct stat st {};
  if (::fstat(fileno(in.f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > maxSize) {
    throw Failure(TooLargeText(path, st.st_size, maxSize));
  }
  std::string data;
  if (S_ISREG(st.st_mode)) data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    std::size_t n = std::fread(buf, 1, sizeof buf, in.f);
    if (n > 0) {
      if (static_cast<long long>(data.size() + n) > maxSize) {
        throw Failure(
            Compose(TR_NOOP("Messages", "\"%1\" is too large to be a subtitle file"), {path}));
      }
      data.append(buf, n);
    }
    if (n < sizeof buf) {
      if (std::ferror(in.f)) throw Failure(IoErrorText("read", path));
      break;
    }
  }
  return data;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  TargetFile out;
  out.Open(path);
  out.Write(bytes);
  out.Commit();
}

// ---- Targets ----------------------------------------------------------

namespace {

long SystemWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a target name stands for: a link is followed, so that the file
// it points to is replaced and the link stays.
std::string ResolvedTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

constexpr std::size_t kTargetBuffer = 256 * 1024;

// The names of a target's temporaries carry the id of the process writing
// them, so that the next job can tell one left by a killed run (its process
// gone) from one being written right now, and remove it:
// ".NAME.tivoran-PID-XXXXXX" and, for the old bytes kept while two targets
// are replaced, ".NAME.tivoran-PID-old-XXXXXX".
std::string TemporaryPrefix(const std::string& target) {
  return FolderOf(target) + "/." + NameOf(target) + ".tivoran-" + std::to_string(::getpid()) +
         "-";
}

bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The process id in the name of a temporary of target name, or 0 when the
// name is none.
long TemporaryOwner(std::string_view entry, const std::string& name) {
  const std::string head = "." + name + ".tivoran-";
  if (entry.substr(0, head.size()) != head) return 0;
  entry.remove_prefix(head.size());
  long pid = 0;
  std::size_t digits = 0;
  while (digits < entry.size() && digits < 10 && entry[digits] >= '0' && entry[digits] <= '9') {
    pid = pid * 10 + (entry[digits++] - '0');
  }
  if (digits == 0 || digits >= entry.size() || entry[digits] != '-' || pid > INT_MAX) return 0;
  entry.remove_prefix(digits + 1);
  if (entry.substr(0, 4) == "old-") entry.remove_prefix(4);
  if (entry.size() != 6) return 0;
  for (char c : entry) {
    if (!IsAlnum(c)) return 0;
  }
  return pid;
}

// Removes the temporaries of a target whose writing process is gone. A
// process that is alive, or that may not be asked (another user's), keeps
// its files; so does a file of another owner or that is no regular file.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const long pid = TemporaryOwner(entry->d_name, name);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
      ::unlink(path.c_str());
    }
  }
  ::closedir(dir);
}

}  // namespace

TargetSystemCalls& TargetCalls() {
  static TargetSystemCalls calls{SystemWrite, ::fsync, ::rename};
  return calls;
}

std::string TargetProblem(const std::string& path) {
  if (path.empty()) return TR_NOOP("Messages", "The target file name is empty");
  const std::string target = ResolvedTarget(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return IoErrorText("create", path);
    }
    if (!S_ISREG(st.st_mode)) {
      return Compose(
          TR_NOOP("Messages", "I/O error: cannot create \"%1\": it is not a regular file"), {path});
    }
    if (::access(target.c_str(), W_OK) != 0) return IoErrorText("write", path);
  }
  const std::string folder = FolderOf(target);
  struct stat fs {};
  if (::stat(folder.c_str(), &fs) != 0) return IoErrorText("create", path);
  if (!S_ISDIR(fs.st_mode)) {
    errno = ENOTDIR;
    return IoErrorText("create", path);
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return IoErrorText("create", path);
  return {};
}

TargetFile::~TargetFile() {
  if (fd_ >= 0) ::close(fd_);
  RemoveTemporary();
}

void TargetFile::RemoveTemporary() {
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  ForgetTemporary();
}

void TargetFile::ForgetTemporary() {
  tivoran::ForgetTemporary(tempSlot_);
  tempSlot_ = -1;
  tempPath_.clear();
}

void TargetFile::Fail(const std::string& action) {
  const int saved = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  RemoveTemporary();
  errno = saved;
  throw Failure(IoErrorText(action, path_));
}

void TargetFile::Open(const std::string& path) {
  path_ = path;
  if (std::string problem = TargetProblem(path); !problem.empty()) throw Failure(problem);
  finalPath_ = ResolvedTarget(path);
  RemoveStaleTemporaries(finalPath_);
  std::string temp = TemporaryPrefix(finalPath_) + "XXXXXX";
  {
    // No signal between the file's creation and its entry on the list.
    SignalsHeld held;
    fd_ = ::mkstemp(temp.data());
    if (fd_ >= 0) {
      tempPath_ = temp;
      tempSlot_ = RegisterTemporary(temp);
    }
  }
  if (fd_ < 0) Fail("create");
  struct stat st {};
  mode_t mode = ::stat(finalPath_.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
  if (::fchmod(fd_, mode) != 0) Fail("create");
  buffer_.reserve(kTargetBuffer);
}

void TargetFile::Write(std::string_view bytes) {
  if (fd_ < 0 || sealed_) throw Failure("I/O error: file not open for writing \"" + path_ + "\"");
  if (buffer_.size() + bytes.size() > kTargetBuffer) Flush();
  if (bytes.size() >= kTargetBuffer / 4) {
    Flush();
    WriteOut(bytes.data(), bytes.size());  // a large piece goes straight out
    return;
  }
  buffer_.append(bytes);
}

void TargetFile::Flush() {
  WriteOut(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void TargetFile::WriteOut(const char* data, std::size_t left) {
  while (left > 0) {
    long n = TargetCalls().write(fd_, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      Fail("write");
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
}

void TargetFile::Seal() {
  if (sealed_) return;
  if (fd_ < 0) throw Failure("I/O error: file not open for writing \"" + path_ + "\"");
  Flush();
  if (TargetCalls().fsync(fd_) != 0) Fail("write");
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail("write");
  sealed_ = true;
}

void TargetFile::Commit() {
  Seal();
  if (TargetCalls().rename(tempPath_.c_str(), finalPath_.c_str()) != 0) Fail("replace");
  ForgetTemporary();
  // The rename itself reaches the disk with the folder.
  int folder = ::open(FolderOf(finalPath_).c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace tivoran

namespace tivoran {

// A second name for the old target, so that it can be put back. The caller
// holds the signals back until the name is gone again.
std::string TargetFile::KeepOld() {
  struct stat st {};
  if (::stat(finalPath_.c_str(), &st) != 0) return {};
  std::string kept = TemporaryPrefix(finalPath_) + "old-XXXXXX";
  int fd = ::mkstemp(kept.data());
  if (fd < 0) Fail("replace");
  ::close(fd);
  ::unlink(kept.c_str());
  if (::link(finalPath_.c_str(), kept.c_str()) != 0) Fail("replace");
  return kept;
}

void TargetFile::PutBack(const std::string& kept) {
  if (kept.empty()) {
    ::unlink(finalPath_.c_str());
  } else if (TargetCalls().rename(kept.c_str(), finalPath_.c_str()) != 0) {
    ::unlink(kept.c_str());
  }
}

void CommitBoth(TargetFile& first, TargetFile& second) {
  first.Seal();
  second.Seal();
  // A signal between the two renames would leave one target new and the
  // other old: it waits until both are done or both undone.
  SignalsHeld held;
  const std::string kept = first.KeepOld();
  bool firstDone = false;
  try {
    first.Commit();
    firstDone = true;
    second.Commit();
  } catch (const Failure&) {
    if (firstDone) {
      first.PutBack(kept);
    } else if (!kept.empty()) {
      ::unlink(kept.c_str());
    }
    throw;
  }
  if (!kept.empty()) ::unlink(kept.c_str());
}

}  // namespace tivoran
