#pragma once
// The file system as the program needs it: an existence test, whole-file
// reads with a size limit, and targets that are replaced only when written
// whole and report every failure.
#include <cstdio>
#include <string>
#include <string_view>

namespace tivoran {

// Largest source the program reads as text; anything larger is not a
// subtitle file (a video chosen by mistake, say) and is refused unread.
constexpr long long kMaxTextFileSize = 256LL * 1024 * 1024;

// True when a file (not a folder) of that name exists.
bool FileExists(const std::string& path);

// Why a file cannot be read as a source, naming it; empty when it can: it is
// not a regular file, is larger than maxSize, or may not be read.
std::string SourceProblem(const std::string& path, long long maxSize = kMaxTextFileSize);

// True when two names are the same text, or name one file: an existing one
// (through a link, or spelled another way such as "dir/./name"), or a new
// one spelled two ways ("new.sub", "./new.sub").
bool SameFile(const std::string& a, const std::string& b);

// Why a target cannot be written, naming it; empty when it can: its folder
// is missing or not writable, or the name is a folder, a pipe, a device, or
// a file we may not write.
std::string TargetProblem(const std::string& path);

// The whole content of a file as raw bytes. Throws Failure naming the file
// when it cannot be opened or read, or when it is larger than maxSize.
std::string ReadWholeFile(const std::string& path, long long maxSize = kMaxTextFileSize);

// A target written whole or not at all. The bytes go to a temporary file in
// the target's own folder; Commit() flushes it to the disk and renames it
// over the target, which keeps its permissions. Until then the target keeps
// its old bytes: a failure, a refusal or a crash leaves it as it was, and
// the destructor removes a temporary that was not committed, as does a signal
// that ends the program (platform/signals.h). Open first removes the
// temporaries of the same target that a killed run left behind. Open, Write
// and the commit throw Failure naming the target and the system's reason.
class TargetFile {
 public:
  TargetFile() = default;
  ~TargetFile();
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  void Open(const std::string& path);
  void Write(std::string_view bytes);
  // Writes out what is buffered, syncs and closes the temporary: after it
  // only the rename is left. Lets a job with two targets make both safe on
  // disk before it replaces either.
  void Seal();
  // Seals when not yet done, then renames the temporary over the target.
  void Commit();
  const std::string& path() const { return path_; }
  bool IsOpen() const { return fd_ >= 0; }

 private:
  friend void CommitBoth(TargetFile& first, TargetFile& second);
  std::string KeepOld();
  void PutBack(const std::string& kept);
  void Flush();
  void WriteOut(const char* data, std::size_t size);
  void Fail(const std::string& action);
  void RemoveTemporary();
  void ForgetTemporary();

  int fd_ = -1;
  int tempSlot_ = -1;  // on the list that a signal's handler removes
  bool sealed_ = false;
  std::string path_;       // as named by the user, for messages
  std::string finalPath_;  // the file replaced: a link is followed
  std::string tempPath_;
  std::string buffer_;
};

// Commits two targets as one: both are sealed first, and when the second
// cannot replace its file the first gets its old bytes back (or goes again
// when it was new), so neither target is left half done.
void CommitBoth(TargetFile& first, TargetFile& second);

// The system calls through which targets reach the disk. Tests replace them
// to make the Nth write, the sync or the rename fail.
struct TargetSystemCalls {
  long (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
TargetSystemCalls& TargetCalls();

// Writes a whole file as a target is written (whole or not at all); throws
// Failure when it cannot be created or written.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// The text of the system's last input/output error, naming the file.
std::string IoErrorText(const std::string& action, const std::string& path);

}  // namespace tivoran
