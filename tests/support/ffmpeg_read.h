#pragma once
// A subtitle file as ffmpeg (a real peer) reads it.
#include <ostream>
#include <string>
#include <vector>

namespace tivoran::testing {

struct Subtitle {
  long long startMs;
  long long endMs;
  std::string text;  // lines joined by '\n'
  bool operator==(const Subtitle&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Subtitle& s);

// The subtitles of the file as ffmpeg reads them, through its SubRip output.
// A MicroDVD file is read at the given frame rate. Fails the test when ffmpeg
// cannot be started or does not succeed.
std::vector<Subtitle> ReadByFfmpeg(const std::string& path, const std::string& microDvdRate = {});

}  // namespace tivoran::testing
