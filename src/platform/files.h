#pragma once
// The file system as the program needs it: an existence test, whole-file
// reads with a size limit, and writers that report every failure.
#include <cstdio>
#include <string>
#include <string_view>

namespace tivoran {

// Largest source the program reads as text; anything larger is not a
// subtitle file (a video chosen by mistake, say) and is refused unread.
constexpr long long kMaxTextFileSize = 256LL * 1024 * 1024;

// True when a file (not a folder) of that name exists.
bool FileExists(const std::string& path);

// True when two names are the same text, or name one existing file (through
// a link, or spelled another way such as "dir/./name").
bool SameFile(const std::string& a, const std::string& b);

// The whole content of a file as raw bytes. Throws Failure naming the file
// when it cannot be opened or read, or when it is larger than maxSize.
std::string ReadWholeFile(const std::string& path, long long maxSize = kMaxTextFileSize);

// Up to count bytes at a file offset; fewer at the end of the file.
std::string ReadBytesAt(const std::string& path, long long offset, std::size_t count);

// A file created (or truncated) for writing raw bytes. Open() reports
// whether it could be created; Write and Close throw Failure on an error
// (a full disk, say), leaving what was written so far.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Open(const std::string& path);
  void Write(std::string_view bytes);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

// Writes a whole file; throws Failure when it cannot be created or written.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// The text of the system's last input/output error, naming the file.
std::string IoErrorText(const std::string& action, const std::string& path);

}  // namespace tivoran
