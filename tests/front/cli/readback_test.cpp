// The targets of every operation that writes a format ffmpeg reads, read back
// by ffmpeg: it must find each subtitle with its start, end and text. (The
// conversions are read back in the operations' own tests.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ffmpeg_read.h"
#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::Subtitle;

// Every road but the filters expects these texts: the first is a speaker's line with a bracketed
// sound on a second line.
const std::vector<std::string> kTexts = {"JOHN: Hello\n(door slams)", "Second line", "MARY: Third",
                                         "Last"};
// The filter roads expect the same texts with the speaker names and the bracketed line removed.
const std::vector<std::string> kFiltered = {"Hello", "Second line", "Third", "Last"};

// Start and end in milliseconds, one pair for each text.
std::vector<Subtitle> Expect(const std::vector<std::pair<long long, long long>>& times,
                             const std::vector<std::string>& texts) {
  std::vector<Subtitle> subtitles;
  for (std::size_t i = 0; i < times.size(); ++i)
    subtitles.push_back({times[i].first, times[i].second, texts[texts.size() - times.size() + i]});
  return subtitles;
}

TEST(ReadBack, EveryOperationsTargetsReadByFfmpeg) {
  struct Target {
    const char* microDvdRate;  // empty: not MicroDVD
    std::vector<Subtitle> subtitles;
  };
  // One operation: args[0] is its command word, and the rest of args are its options.
  struct Road {
    const char* what;
    std::vector<std::string> args;  // after the source and the targets
    const char* source;
    std::vector<Target> targets;
  } roads[] = {
      {"adjust",
       {"adjust", "--ref", "0:00:10.5"},
       "film.sub",
       {{"", Expect({{10500, 12000}, {13500, 14700}, {17500, 18500}, {19500, 21500}}, kTexts)}}},
      {"adjust to MicroDVD",
       {"adjust", "--mdvd", "--ref", "0:00:10"},
       "film.sub",
       {{"25", Expect({{10000, 11480}, {13000, 14200}, {17000, 18000}, {19000, 21000}}, kTexts)}}},
      {"adjust and split",
       {"adjust", "--ref", "0:00:02"},
       "cut.sub",
       {{"", Expect({{1000, 2500}}, {"Part one"})}, {"", Expect({{2000, 3000}}, {"Part two"})}}},
      {"adjust and split to MicroDVD",
       {"adjust", "--mdvd", "--ref", "0:00:02"},
       "cut.sub",
       {{"25", Expect({{1000, 2480}}, {"Part one"})},
        {"25", Expect({{2000, 3000}}, {"Part two"})}}},
      {"framerate",
       {"framerate", "--coef", "2"},
       "film.sub",
       {{"", Expect({{2000, 5000}, {8000, 10400}, {16000, 18000}, {20000, 24000}}, kTexts)}}},
      {"framerate of MicroDVD",
       {"framerate", "--target-fps", "50", "-y"},  // 50 is out of the usual range
       "film.txt",
       {{"50", Expect({{1000, 2480}, {4000, 5200}, {8000, 9000}, {10000, 12000}}, kTexts)}}},
      {"expand",
       {"expand", "--delay", "1"},
       "film.sub",
       {{"", Expect({{1000, 3500}, {4000, 6200}, {8000, 10000}, {10000, 13000}}, kTexts)}}},
      {"expand MicroDVD",
       {"expand"},
       "film.txt",
       {{"25", Expect({{1000, 3960}, {4000, 6680}, {8000, 9760}, {10000, 13480}}, kTexts)}}},
      {"filter",
       {"filter"},
       "film.sub",
       {{"", Expect({{1000, 2500}, {4000, 5200}, {8000, 9000}, {10000, 12000}}, kFiltered)}}},
      {"filter SubRip",
       {"filter"},
       "film.srt",
       {{"", Expect({{1000, 2500}, {4000, 5200}, {8000, 9000}, {10000, 12000}}, kFiltered)}}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    testing::TempDir dir;
    // The command line is built as the command, the fixture source, then out1 up to outN, then the
    // options.
    std::vector<std::string> args = {road.args[0],
                                     testing::Fixture(std::string("cli/") + road.source)};
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < road.targets.size(); ++i) {
      // The targets carry no extension, so their format is not taken from their names.
      paths.push_back(dir.File("out" + std::to_string(i + 1)));
      args.push_back(paths.back());
    }
    args.insert(args.end(), road.args.begin() + 1, road.args.end());
    testing::Outcome run = testing::Tivoran(args);
    ASSERT_EQ(run.status, 0) << run.err;
    for (std::size_t i = 0; i < road.targets.size(); ++i)
      EXPECT_EQ(testing::ReadByFfmpeg(paths[i], road.targets[i].microDvdRate),
                road.targets[i].subtitles)
          << "target " << i + 1;
  }
}

}  // namespace
}  // namespace tivoran
