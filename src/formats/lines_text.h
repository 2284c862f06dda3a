#pragma once
#include <initializer_list>
#include <string>

namespace tivoran {

// The lines, each ended with CR LF.
inline std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace tivoran
