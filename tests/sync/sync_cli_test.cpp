// The synchronisation to a film's sound and to another subtitle, end to end
// through the command line, on the films made at test time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "film_maker.h"
#include "support/files.h"
#include "support/program_run.h"

namespace tivoran::sync {
namespace {

using testing::Films;
using testing::Spoken;
using testing::SubRipFor;

// Every " --> " follows the 12-character start time "hh:mm:ss,mmm". For "00:01:02,345" this gives
// ((0 * 60 + 1) * 60 + 2) * 1000 + 345 = 62345.
std::vector<double> Starts(const std::string& srt) {
  std::vector<double> starts;
  for (std::size_t at = srt.find(" --> "); at != std::string::npos;
       at = srt.find(" --> ", at + 1)) {
    const std::string t = srt.substr(at - 12, 12);
    starts.push_back(((std::stod(t.substr(0, 2)) * 60 + std::stod(t.substr(3, 2))) * 60 +
                      std::stod(t.substr(6, 2))) *
                         1000 +
                     std::stod(t.substr(9, 3)));
  }
  return starts;
}

// Every subtitle of the target back on its sentence.
void ExpectOnTheSpeech(const std::string& target, const std::vector<Spoken>& speech) {
  const std::vector<double> starts = Starts(tivoran::testing::ReadFile(target));
  // Subtitles are matched to sentences by position, so none may be lost or added.
  ASSERT_EQ(starts.size(), speech.size());
  std::vector<double> errors;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    errors.push_back(std::abs(starts[i] - static_cast<double>(speech[i].start_ms)));
  }
  std::sort(errors.begin(), errors.end());
  // After sorting, index size/2 is the median and index size*95/100 the 95th percentile. The
  // median error must be at most 50 ms and the 95th percentile at most 200 ms; one stray subtitle
  // cannot fail the test.
  EXPECT_LE(errors[errors.size() / 2], 50);
  EXPECT_LE(errors[errors.size() * 95 / 100], 200);
}

TEST(SyncCommand, LinesASubtitleUpWithTheFilmsSpeech) {
  FILMS_OR_SKIP(films);
  tivoran::testing::TempDir dir;
  // Made for a 23.976 release shown at 25, and 3 s off.
  const std::string source =
      dir.Write("in.srt", SubRipFor(films->speech, 25.0 / (24000.0 / 1001.0), -3000));
  const std::string target = dir.File("out.srt");
  const tivoran::testing::Outcome run =
      tivoran::testing::Tivoran({"sync", source, target, "--video", films->mp4});
  ASSERT_EQ(run.status, 0) << run.err;
  // The program's report goes to stderr, so the test looks for the rate and confidence there.
  EXPECT_NE(run.err.find("= 25 / 23.976"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("confidence "), std::string::npos) << run.err;
  ExpectOnTheSpeech(target, films->speech);
}

TEST(SyncCommand, LinesASubtitleUpWithAnotherInTime) {
  FILMS_OR_SKIP(films);
  tivoran::testing::TempDir dir;
  const std::string reference = dir.Write("other.srt", SubRipFor(films->speech, 1.0, 0));
  // The source uses a = 0.96 (24 / 25) and b = -4000, to be matched against a reference with the
  // film's own times.
  const std::string source = dir.Write("in.srt", SubRipFor(films->speech, 24.0 / 25.0, -4000));
  const std::string target = dir.File("out.srt");
  const tivoran::testing::Outcome run =
      tivoran::testing::Tivoran({"sync", source, target, "--reference", reference});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("= 24 / 25"), std::string::npos) << run.err;
  ExpectOnTheSpeech(target, films->speech);
}

// Nothing to line up with: said, and no target written unless forced.
TEST(SyncCommand, RefusesWhatCannotBeLinedUp) {
  FILMS_OR_SKIP(films);
  tivoran::testing::TempDir dir;
  const std::string source = dir.Write("in.srt", SubRipFor(films->speech, 1.0, 0));
  const std::string few =
      dir.Write("few.srt",
                "1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n2\r\n00:00:03,000 --> "
                "00:00:04,000\r\ntwo\r\n");
  const std::string target = dir.File("out.srt");
  struct Refusal {
    std::string source, film, said;
  };
  // Noise alone may hold a few frames that sound like speech: then nothing
  // lines up better than chance.
  const tivoran::testing::Outcome quiet =
      tivoran::testing::Tivoran({"sync", source, target, "--video", films->no_speech});
  EXPECT_EQ(quiet.status, 1);
  // Either refusal is accepted, because the noise may or may not contain frames that sound like
  // speech.
  EXPECT_TRUE(quiet.err.find("no speech found in " + films->no_speech) != std::string::npos ||
              quiet.err.find("clearly better than chance") != std::string::npos)
      << quiet.err;
  EXPECT_FALSE(std::filesystem::exists(target));
  // For the film without sound, only the film's path is required in the message. Every case must
  // also say that no target was written.
  const Refusal cases[] = {
      {source, films->no_audio, films->no_audio},
      {source, dir.File("missing.mkv"), "Cannot find the film " + dir.File("missing.mkv")},
      {few, films->mkv, few + " holds 2 subtitles with text: at least 10 are needed"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.said);
    const tivoran::testing::Outcome run =
        tivoran::testing::Tivoran({"sync", c.source, target, "--video", c.film});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("No target was written."), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(target));
  }
}

// Subtitles of some other film: the best map found is no better than chance.
TEST(SyncCommand, WritesAMatchNoBetterThanChanceOnlyWhenForced) {
  FILMS_OR_SKIP(films);
  tivoran::testing::TempDir dir;
  std::vector<Spoken> elsewhere;
  std::int64_t t = 500;
  for (int i = 0; i < 30; ++i) {
    // Makes 30 cues 1.7 to 4 s apart from fixed arithmetic, unrelated to the film's sentences. The
    // first is 2200 to 3100 ms.
    t += 1700 + (i * 7919) % 2300;
    elsewhere.push_back({t, t + 900 + (i * 31) % 700});
  }
  const std::string source = dir.Write("in.srt", SubRipFor(elsewhere, 1.0, 0));
  const std::string target = dir.File("out.srt");
  const tivoran::testing::Outcome refused =
      tivoran::testing::Tivoran({"sync", source, target, "--video", films->mkv});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find(source + " could not be lined up with " + films->mkv +
                             " clearly better than chance"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(target));

  const tivoran::testing::Outcome forced =
      tivoran::testing::Tivoran({"sync", source, target, "--video", films->mkv, "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_NE(forced.err.find("(no better than chance; written as forced)"), std::string::npos)
      << forced.err;
  // Every subtitle is written but those the map moves before 0.
  std::size_t leftOut = 0;
  const std::size_t said = forced.err.find(" were moved before 0 and left out");
  if (said != std::string::npos) {
    // The number left out begins the stderr line that contains that phrase.
    const std::size_t from = forced.err.rfind('\n', said) + 1;
    leftOut = std::stoul(forced.err.substr(from, said - from));
  }
  // Written plus left out must add up to all 30 cues.
  EXPECT_EQ(Starts(tivoran::testing::ReadFile(target)).size() + leftOut, elsewhere.size());
}

}  // namespace
}  // namespace tivoran::sync
