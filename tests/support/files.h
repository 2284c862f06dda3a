#pragma once
// Temporary folders and file helpers for tests.
#include <string>
#include <string_view>

namespace tivoran::testing {

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path()/name
  std::string File(std::string_view name) const;
  // Writes bytes to path()/name and gives the full path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
std::string Fixture(std::string_view relative);  // full path of a committed fixture
// Joins lines with CR LF after each one.
std::string CrLf(std::initializer_list<std::string_view> lines);
// A SubRip time "hh:mm:ss,mmm" of a time in milliseconds, rounded.
std::string SrtTime(double ms);

}  // namespace tivoran::testing
