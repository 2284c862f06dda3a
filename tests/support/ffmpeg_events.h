#pragma once
// What ffmpeg reads from a subtitle file: it is spawned (no shell) and asked
// for SubRip on its standard output. ffmpeg is installed by the setup
// script, so a missing ffmpeg fails the test that asks.
#include <ostream>
#include <string>
#include <vector>

namespace tivoran::testing {

struct FfmpegEvent {
  long long startMs = 0;
  long long endMs = 0;
  std::string text;  // its lines joined by '\n'
  bool operator==(const FfmpegEvent&) const = default;
};

std::ostream& operator<<(std::ostream& os, const FfmpegEvent& e);

// Runs ffmpeg with the given arguments and gives its standard output; fails
// the test when it cannot be started or does not succeed.
std::string RunFfmpeg(const std::vector<std::string>& args);

// The events of the file as ffmpeg reads it; a MicroDVD file is read at the
// given rate.
std::vector<FfmpegEvent> EventsByFfmpeg(const std::string& path,
                                        const std::string& microDvdRate = {});

}  // namespace tivoran::testing
