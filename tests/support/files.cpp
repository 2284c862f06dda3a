/*
 * Gives tests a temporary folder, made by mkdtemp under the system temp path and removed with
 * everything in it on destruction. It also has helpers that read a whole file in binary, build
 * fixture paths from TIVORAN_FIXTURES, join lines with CR LF, and format milliseconds as SubRip
 * times.
 */
#include "support/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tivoran::testing {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tivoran-test-XXXXXX").string();
  // mkdtemp replaces the X's in tmpl in place, so path_ gets the name of the folder it made. On
  // failure the test is marked failed and construction goes on.
  char* made = ::mkdtemp(tmpl.data());
  if (!made) ADD_FAILURE() << "cannot make a temporary folder";
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Gives the owner full rights on the folder again, so remove_all can list and delete its entries
  // even if a test took those rights away. Errors go to ec, so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::string p = File(name);
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Fixture(std::string_view relative) {
  return std::string(TIVORAN_FIXTURES) + "/" + std::string(relative);
}

std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (auto l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::string SrtTime(double ms) {
  // Rounds to whole milliseconds first. For example, 3723004.6 becomes 3723005, which is printed
  // as "01:02:03,005".
  const long long t = std::llround(ms);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", t / 3600000, t / 60000 % 60,
                t / 1000 % 60, t % 1000);
  return text;
}

}  // namespace tivoran::testing
