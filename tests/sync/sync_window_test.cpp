// The window's "from the film's sound" button on a film made at test time:
// the target lined up with the speech, and Stop while the sound is decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "film_maker.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran::sync {
namespace {

using testing::Films;
using testing::Spoken;
using testing::SubRipFor;

// Sets the window up for a sound sync of the test film. While the window processes messages, it
// records in order each caption the lines label takes, and it drops a caption that repeats the one
// just seen.
struct FilmWindow {
  tivoran::testing::ScriptedUi ui;
  MainWindowLogic form{ui};
  tivoran::testing::TempDir dir;
  Controls& c = form.controls();
  std::string target = dir.File("out.srt");
  std::vector<std::string> phases;

  // The Synchronize option is chosen before the paths are set, so the window is in sync mode when
  // they are filled. The film queued in files is handed to the next file request. Clearing boxes
  // leaves only those of the run under test.
  FilmWindow(const Films& films, std::function<void(FilmWindow&)> whileRunning = {}) {
    c.SelectOption(c.SynchronizeOption);
    form.SynchronizeClicked();
    // Made for a 23.976 release shown at 25, and 3 s off.
    c.SourcePathEdit.SetText(
        dir.Write("in.srt", SubRipFor(films.speech, 25.0 / (24000.0 / 1001.0), -3000)));
    c.TargetPathEdit.SetText(target);
    ui.files.push_back(films.mkv);
    ui.boxes.clear();
    // The hook holds this, so a FilmWindow must stay where it was built. The optional whileRunning
    // hook lets a test act, such as pressing Stop, between steps of the run.
    ui.onProcessMessages = [this, whileRunning] {
      if (phases.empty() || phases.back() != c.LinesCaption.Text()) {
        phases.push_back(c.LinesCaption.Text());
      }
      if (whileRunning) whileRunning(*this);
    };
  }
};

TEST(SyncWindow, TheFilmsSoundLinesTheSourceUp) {
  FILMS_OR_SKIP(films);
  FilmWindow run(*films);
  run.form.SoundSyncClicked();
  ASSERT_EQ(run.ui.boxes.size(), 2u);
  EXPECT_NE(run.ui.boxes[0].text.find("= 25 / 23.976"), std::string::npos) << run.ui.boxes[0].text;
  EXPECT_EQ(run.ui.boxes[1], tivoran::testing::InfoBox("Job done."));
  EXPECT_NE(std::find(run.phases.begin(), run.phases.end(), "Decoding sound :"), run.phases.end());
  // Every subtitle back on its sentence.
  const std::string written = tivoran::testing::ReadFile(run.target);
  std::vector<double> errors;
  // Each " --> " follows a 12-character start time such as 00:01:02,345. That reads as
  // ((0*60+1)*60+2)*1000+345 = 62345 ms and is compared with the sentence of the same rank.
  std::size_t at = written.find(" --> ");
  for (const Spoken& s : films->speech) {
    ASSERT_NE(at, std::string::npos);
    int h = 0, m = 0, sec = 0, ms = 0;
    std::sscanf(written.c_str() + at - 12, "%d:%d:%d,%d", &h, &m, &sec, &ms);
    errors.push_back(std::abs(((h * 60.0 + m) * 60 + sec) * 1000 + ms - s.start_ms));
    at = written.find(" --> ", at + 1);
  }
  std::sort(errors.begin(), errors.end());
  EXPECT_LE(errors[errors.size() / 2], 50);
  EXPECT_LE(errors[errors.size() * 95 / 100], 200);
}

TEST(SyncWindow, StopWhileTheSoundIsDecodedWritesNothing) {
  FILMS_OR_SKIP(films);
  // Stop is pressed only once decoding has moved the bar past zero, so it always falls inside the
  // decoding phase.
  FilmWindow run(*films, [](FilmWindow& w) {
    if (w.c.LinesCaption.Text() == "Decoding sound :" && w.c.ProgressBar.Position > 0) {
      w.form.StopClicked();
    }
  });
  run.form.SoundSyncClicked();
  EXPECT_EQ(run.ui.boxes, std::vector{tivoran::testing::InfoBox("User break ! ")});
  EXPECT_FALSE(std::filesystem::exists(run.target));
  EXPECT_EQ(std::find(run.phases.begin(), run.phases.end(), "Lining up :"), run.phases.end());
  EXPECT_EQ(run.c.LinesCaption.Text(), "Lines :");
  EXPECT_TRUE(run.c.SoundSyncButton.Enabled);
}

}  // namespace
}  // namespace tivoran::sync
