#include "core/line_tests.h"

namespace tivoran {

int MdvdPrefixEnd(std::string_view line) {
  int open = 0;
  int close = 0;
  std::size_t last = line.size() < 18 ? line.size() : 18;
  for (std::size_t i = 0; i < last; ++i) {
    char c = line[i];
    if (c == '{') {
      ++open;
    } else if (c == '}') {
      ++close;
    } else {
      continue;
    }
    if (open == 2 && close == 2) return static_cast<int>(i) + 2;
  }
  return 0;
}

char CheckSvTimeLine(std::string_view line) {
  if (line.size() <= 20) return 'N';
  int dots = 0;
  int colons = 0;
  int digits = 0;
  for (char c : line) {
    if (c == '.') {
      ++dots;
    } else if (c == ':') {
      ++colons;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    }
  }
  if (dots < 1 || colons < 3 || digits < 13) return 'N';
  // Positions 3, 6, 15, 18 hold ':' and 9, 21 hold '.' (1-based).
  bool good = line[2] == ':' && line[5] == ':' && line[14] == ':' && line[17] == ':' &&
              line[8] == '.' && line[20] == '.';
  return good ? 'Y' : 'X';
}

char LineKind(std::string_view line) {
  if (MdvdPrefixEnd(line) != 0) return 'M';
  if (CheckSvTimeLine(line) != 'N') return 'S';
  if (line.find("-->") != std::string_view::npos) return 'R';
  return 'T';
}

bool HasText(std::string_view line) {
  if (line.empty()) return false;
  int start = MdvdPrefixEnd(line);
  std::size_t from = start != 0 ? static_cast<std::size_t>(start - 1) : 0;
  for (std::size_t i = from; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c != '|')) return true;
  }
  return false;
}

}  // namespace tivoran
