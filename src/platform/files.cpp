#include "platform/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace tivoran {

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa {};
  struct stat sb {};
  return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string IoErrorText(const std::string& action, const std::string& path) {
  return "I/O error: cannot " + action + " \"" + path + "\": " + std::strerror(errno);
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
  in.f = std::fopen(path.c_str(), "rb");
  if (!in.f) throw Failure(IoErrorText("open", path));
}

}  // namespace

std::string ReadWholeFile(const std::string& path, long long maxSize) {
  InputFile in;
  OpenForReading(in, path);
  struct stat st {};
  if (::fstat(fileno(in.f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > maxSize) {
    throw Failure("\"" + path + "\" is too large to be a subtitle file (" +
                  std::to_string(st.st_size / (1024 * 1024)) + " MiB; the limit is " +
                  std::to_string(maxSize / (1024 * 1024)) + " MiB)");
  }
  std::string data;
  if (S_ISREG(st.st_mode)) data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    std::size_t n = std::fread(buf, 1, sizeof buf, in.f);
    if (n > 0) {
      if (static_cast<long long>(data.size() + n) > maxSize) {
        throw Failure("\"" + path + "\" is too large to be a subtitle file");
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

std::string ReadBytesAt(const std::string& path, long long offset, std::size_t count) {
  InputFile in;
  OpenForReading(in, path);
  if (fseeko(in.f, static_cast<off_t>(offset), SEEK_SET) != 0) {
    throw Failure(IoErrorText("seek in", path));
  }
  std::string data(count, '\0');
  std::size_t n = std::fread(data.data(), 1, count, in.f);
  if (n < count && std::ferror(in.f)) throw Failure(IoErrorText("read", path));
  data.resize(n);
  return data;
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

bool OutputFile::Open(const std::string& path) {
  if (file_) std::fclose(file_);
  path_ = path;
  struct stat st {};
  if (path.empty() || (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    file_ = nullptr;
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void OutputFile::Write(std::string_view bytes) {
  if (!file_) throw Failure("I/O error: file not open for writing \"" + path_ + "\"");
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    throw Failure(IoErrorText("write", path_));
  }
}

void OutputFile::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  bool bad = std::fflush(f) != 0 || std::ferror(f);
  int saved = errno;
  bool closeFailed = std::fclose(f) != 0;
  if (bad) errno = saved;
  if (bad || closeFailed) throw Failure(IoErrorText("write", path_));
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  OutputFile out;
  if (!out.Open(path)) throw Failure(IoErrorText("create", path));
  out.Write(bytes);
  out.Close();
}

}  // namespace tivoran
