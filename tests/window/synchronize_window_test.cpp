// The window's Synchronize group: the map found from another subtitle file
// (the film's sound is in tests/sync), its progress in the bar, Stop, and
// the current times of the #N points typed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::ScriptedUi;
using testing::TempDir;

using testing::SrtTime;

// Thirty subtitles at uneven times, as speech falls.
std::vector<double> Starts() {
  std::vector<double> starts;
  double t = 2000;
  for (int i = 0; i < 30; ++i) {
    starts.push_back(t);
    t += 1800 + (i * 7919) % 2500;
  }
  return starts;
}

// A SubRip file whose subtitles are at (start - b) / a: mapped by
// t' = a * t + b they land on the starts.
std::string SubRipFor(const std::vector<double>& starts, double a, double b) {
  std::string text;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    text += std::to_string(i + 1) + "\r\n" + SrtTime((starts[i] - b) / a) + " --> " +
            SrtTime((starts[i] + 1500 - b) / a) + "\r\nline " + std::to_string(i + 1) + "\r\n\r\n";
  }
  return text;
}

std::vector<double> WrittenStarts(const std::string& srt) {
  std::vector<double> starts;
  for (std::size_t at = srt.find(" --> "); at != std::string::npos;
       at = srt.find(" --> ", at + 1)) {
    int h = 0, m = 0, s = 0, ms = 0;
    std::sscanf(srt.c_str() + at - 12, "%d:%d:%d,%d", &h, &m, &s, &ms);
    starts.push_back(((h * 60.0 + m) * 60 + s) * 1000 + ms);
  }
  return starts;
}

struct SyncWindow {
  ScriptedUi ui;
  MainWindowLogic form{ui};
  TempDir dir;
  Controls& c = form.controls();
  std::string target = dir.File("out.srt");
  // What the window showed while the job ran.
  std::vector<std::string> phases;
  int furthest = 0;
  bool greyed = true;

  // The Synchronize option with a source made for a 24 frames a second
  // release shown at 25 and 2.5 s late, and a reference in time.
  explicit SyncWindow(std::function<void(SyncWindow&)> whileRunning = {}) {
    c.SelectOption(c.SynchronizeOption);
    form.SynchronizeClicked();
    c.SourcePathEdit.SetText(dir.Write("film.srt", SubRipFor(Starts(), 25.0 / 24, -2500)));
    c.TargetPathEdit.SetText(target);
    // Points typed before are not what the buttons synchronise by.
    c.PointsEdit.SetText("#1=0:00:01;#2=0:00:02");
    ui.files.push_back(dir.Write("other.srt", SubRipFor(Starts(), 1, 0)));
    ui.boxes.clear();
    ui.onProcessMessages = [this, whileRunning] {
      if (phases.empty() || phases.back() != c.LinesCaption.Text()) {
        phases.push_back(c.LinesCaption.Text());
      }
      if (c.ProgressBar.Max == 1000) furthest = std::max(furthest, c.ProgressBar.Position);
      for (const Control* control : {&c.GoButton, &c.SoundSyncButton, &c.ReferenceSyncButton,
                                     &c.PointsEdit, &c.SourcePathEdit, &c.TargetPathEdit}) {
        greyed = greyed && !control->Enabled;
      }
      if (whileRunning) whileRunning(*this);
    };
  }
};

TEST(SynchronizeWindow, AReferenceSubtitleLinesTheSourceUpAndTheTargetIsWritten) {
  SyncWindow run;
  run.form.ReferenceSyncClicked();
  // The subtitle dialog, in the source's folder.
  ASSERT_EQ(run.ui.dialogs.size(), 1u);
  EXPECT_EQ(run.ui.dialogs[0].Title, "Subtitle file in time with the film");
  EXPECT_EQ(std::filesystem::path(run.ui.dialogs[0].Folder), std::filesystem::path(run.dir.path()));
  // The map with its rate pair and confidence, then the end box alone.
  ASSERT_EQ(run.ui.boxes.size(), 2u);
  EXPECT_EQ(run.ui.boxes[0].kind, BoxKind::Plain);
  EXPECT_NE(run.ui.boxes[0].text.find("factor x1.04167 = 25 / 24"), std::string::npos)
      << run.ui.boxes[0].text;
  EXPECT_NE(run.ui.boxes[0].text.find("\r\nconfidence "), std::string::npos);
  EXPECT_EQ(run.ui.boxes[1], testing::InfoBox("Job done."));
  const std::vector<double> written = WrittenStarts(testing::ReadFile(run.target));
  const std::vector<double> wanted = Starts();
  ASSERT_EQ(written.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(written[i], wanted[i], 40) << i;
  // The bar followed the search, its name where the line count stands, and
  // the controls that would change the job were greyed until it ended.
  EXPECT_NE(std::find(run.phases.begin(), run.phases.end(), "Lining up :"), run.phases.end());
  EXPECT_GT(run.furthest, 0);
  EXPECT_TRUE(run.greyed);
  EXPECT_EQ(run.c.LinesCaption.Text(), "Lines :");
  EXPECT_TRUE(run.c.SoundSyncButton.Enabled);
  EXPECT_TRUE(run.c.GoButton.Enabled);

  // A dialog cancelled runs nothing.
  std::filesystem::remove(run.target);
  run.ui.boxes.clear();
  run.ui.files.push_back(std::nullopt);
  run.form.SoundSyncClicked();
  EXPECT_EQ(run.ui.dialogs.back().Title, "Film to line the subtitles up with");
  EXPECT_TRUE(run.ui.boxes.empty());
  EXPECT_FALSE(std::filesystem::exists(run.target));
}

TEST(SynchronizeWindow, StopWhileLiningUpWritesNothing) {
  SyncWindow run([](SyncWindow& w) {
    if (w.c.LinesCaption.Text() == "Lining up :") w.form.StopClicked();
  });
  run.form.ReferenceSyncClicked();
  EXPECT_EQ(run.ui.boxes, std::vector{testing::InfoBox("User break ! ")});
  EXPECT_FALSE(std::filesystem::exists(run.target));
  EXPECT_EQ(run.c.LinesCaption.Text(), "Lines :");
}

// Beside the points, the current times of the subtitles they name by
// number, in the source chosen (MicroDVD frames at the rate in the box).
TEST(SynchronizeWindow, ShowsTheCurrentTimesOfTheNumberedPoints) {
  const std::string subRip = testing::CrLf({"1", "00:00:02,000 --> 00:00:04,000", "Hello", "", "2",
                                            "00:00:10,000 --> 00:00:12,500", "Bye"});
  const std::string microDvd = testing::CrLf({"{50}{75}Hello", "{250}{300}Bye"});
  struct {
    const std::string& source;
    const char* rate;
    const char* points;
    const char* shown;
  } cases[] = {
      {subRip, "25", "#2=0:00:19 ;#1=0:00:03", "#2 now 0:00:10.000, #1 now 0:00:02.000"},
      {subRip, "25", "0:00:01=0:00:02;#5=1:00:00", "#5 is past the last subtitle"},
      {subRip, "25", "0:00:01=0:00:02;0:00:05=0:00:06", ""},
      {microDvd, "25", "#2=0:00:19", "#2 now 0:00:10.000"},
      {microDvd, "23.976", "#2=0:00:19", "#2 now 0:00:10.427"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.points);
    ScriptedUi ui;
    MainWindowLogic form(ui);
    TempDir dir;
    Controls& c = form.controls();
    c.SelectOption(c.SynchronizeOption);
    form.SynchronizeClicked();
    c.SourceRateBox.SetText(k.rate);
    c.SourcePathEdit.SetText(dir.Write("film.sub", k.source));
    c.PointsEdit.SetText(k.points);
    EXPECT_EQ(c.PointTimesLabel.Text(), k.shown);
    EXPECT_EQ(ui.boxes, std::vector<testing::RecordedBox>{});
  }
  // Choosing another source shows the times in it.
  ScriptedUi ui;
  MainWindowLogic form(ui);
  TempDir dir;
  Controls& c = form.controls();
  c.PointsEdit.SetText("#1=0:00:03");
  c.SourcePathEdit.SetText(dir.Write("a.srt", subRip));
  EXPECT_EQ(c.PointTimesLabel.Text(), "#1 now 0:00:02.000");
  c.SourcePathEdit.SetText(dir.Write("b.sub", microDvd));
  EXPECT_EQ(c.PointTimesLabel.Text(), "#1 now 0:00:02.000");
  c.SourcePathEdit.SetText(dir.File("missing.srt"));
  EXPECT_EQ(c.PointTimesLabel.Text(), "");
}

}  // namespace
}  // namespace tivoran
