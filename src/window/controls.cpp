/*
 * Builds the start state of both windows' control data: each control's text or caption, hint and
 * enabled flag, plus list items, up-down limits and file dialog filters. Control keeps its text
 * private so that every change goes through SetText or IncrementText, which run the control's
 * OnChange hook. The constructors here run before MainWindowLogic attaches its hooks, so the texts
 * they set fire nothing. All hands out name and pointer pairs for binding by name, and Options
 * with SelectOption keep the option radio buttons mutually exclusive.
 */
#include "window/controls.h"

#include "platform/convert.h"
#include "platform/translatable.h"
#include "version.h"

namespace tivoran {

// An equal text returns early, so OnChange runs only on a real change; for example, setting the
// same source path again does not reload the source.
void Control::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (OnChange) OnChange();
}

// Unlike SetText, this runs OnChange with no equality check.
void Control::IncrementText() {
  IncrementDecimalText(text_);
  if (OnChange) OnChange();
}

SubtitleFormat ConversionFormat(std::string_view text) {
  // Exact matches come first, because "ASS-advanced SSA" contains "SSA" and would otherwise be
  // read as Ssa.
  if (text == kWebVttItem) return SubtitleFormat::WebVtt;
  if (text == kAssItem) return SubtitleFormat::Ass;
  // Among the list's items only "SubViewer 2.0" holds a '2'.
  if (text.find('2') != std::string_view::npos) return SubtitleFormat::SubViewer;
  if (text.find("DVD") != std::string_view::npos) return SubtitleFormat::MicroDvd;
  if (text.find("SSA") != std::string_view::npos) return SubtitleFormat::Ssa;
  // "SubRip", empty text and any unknown text all fall through to SubRip.
  return SubtitleFormat::SubRip;
}

namespace {

// The hint defaults to empty and the control to enabled; SetText fires no hook here because none
// is attached yet.
void Init(Control& c, const char* text, const char* hint = "", bool enabled = true) {
  c.SetText(text);
  c.Hint = hint;
  c.Enabled = enabled;
}

// Both rate boxes share this drop-down list; the box text may still be any typed rate.
const std::vector<std::string> kRates = {"23.976", "23.980", "24.000",
                                         "25.000", "29.970", "30.000"};

}  // namespace

Controls::Controls() {
  // The version macro is joined to the literal at compile time, so it must expand to a string
  // literal.
  Caption = "Tivoran V" TIVORAN_VERSION;

  Init(SourceGroup, TR_NOOP("MainWindow", "Source File"));
  Init(SourcePathEdit, "");
  Init(ChooseSourceButton, "...", TR_NOOP("MainWindow", "Open source"));
  Init(FindFirstTimeButton, "?",
       TR_NOOP("MainWindow", "Autodetects first reference time in source file"));
  Init(FirstTimeCaption, TR_NOOP("MainWindow", "File Reference Time :"));
  Init(FirstTimeLabel, " ");
  Init(EditSourceButton, TR_NOOP("MainWindow", "Edit"));

  Init(TargetGroup, TR_NOOP("MainWindow", "Target File(s)"));
  Init(TargetPathEdit, "");
  Init(ChooseTargetButton, "...", TR_NOOP("MainWindow", "Choose target 1"));
  Init(SplitCheck, TR_NOOP("MainWindow", "Split File"),
       TR_NOOP("MainWindow", "Be sure you add a [CUT] line !"));
  // Auto, the second target and its button start greyed while the Split check starts unchecked;
  // JobFromControls splits only when that check is both checked and enabled.
  Init(AutoButton, TR_NOOP("MainWindow", "Auto"), "", false);
  Init(SecondTargetPathEdit, "", "", false);
  SecondTargetPathEdit.InactiveColour = true;
  Init(ChooseSecondTargetButton, "...", TR_NOOP("MainWindow", "Choose target 2"), false);

  Init(ReferenceTimeGroup, TR_NOOP("MainWindow", "Reference Time "));
  Init(SignCaption, TR_NOOP("MainWindow", "Sign"));
  Init(SignBox, "+");
  SignBox.Items = {"+", "-"};
  Init(HoursCaption, TR_NOOP("MainWindow", "Hour :"));
  Init(HoursEdit, "0");
  Init(HoursArrows, "");
  // Up-down limits are hours 0 to 4, minutes and seconds 0 to 59, and hundredths 0 to 99; Min
  // keeps its default of 0.
  HoursArrows.Max = 4;
  Init(HoursMinutesColon, " :");
  Init(MinutesCaption, TR_NOOP("MainWindow", "Min :"));
  Init(MinutesEdit, "0");
  Init(MinutesArrows, "");
  MinutesArrows.Max = 59;
  Init(MinutesSecondsColon, " :");
  Init(SecondsCaption, TR_NOOP("MainWindow", "Sec :"));
  Init(SecondsEdit, "0");
  Init(SecondsArrows, "");
  SecondsArrows.Max = 59;
  Init(SecondsDot, " .");
  Init(HundredthsCaption, TR_NOOP("MainWindow", "1/100 :"));
  Init(HundredthsEdit, "0");
  Init(HundredthsArrows, "");
  HundredthsArrows.Max = 99;
  // Whether the time is where the first subtitle goes or how far all move.
  Init(ShiftModeBox, "first subtitle at");
  // The text set just above is the first item; JobFromControls tests this box's text against the
  // literal "shift by" to choose shift mode.
  ShiftModeBox.Items = {TR_NOOP("MainWindow", "first subtitle at"),
                        TR_NOOP("MainWindow", "shift by")};

  Init(GoButton, TR_NOOP("MainWindow", "GO"));
  Init(StopButton, TR_NOOP("MainWindow", "Stop"));
  Init(ExitButton, TR_NOOP("MainWindow", "Exit"));

  Init(ProcessingGroup, TR_NOOP("MainWindow", "Processing"));
  Init(ProgressBar, "");
  // The bar starts on a 0 to 100 scale; each job progress report replaces Max with that job's own
  // end.
  ProgressBar.Max = 100;
  Init(LinesCaption, TR_NOOP("MainWindow", "Lines :"));
  Init(LinesReadLabel, "0");
  // StartJob greys this label again at the start of every job.
  Init(CutFoundLabel, TR_NOOP("MainWindow", "[Cut] line found"), "", false);

  Init(OptionsGroup, TR_NOOP("MainWindow", "Options"));
  Init(ShiftToSubViewerOption, TR_NOOP("MainWindow", "Adjust (SV2)"),
       TR_NOOP("MainWindow", "Target(s) = SV2 file(s)"));
  // Only this option is checked at start, so Options begins with exactly one checked.
  ShiftToSubViewerOption.Checked = true;
  Init(ShiftToMicroDvdOption, TR_NOOP("MainWindow", "Adjust (mDVDP)"),
       TR_NOOP("MainWindow", "Target(s) = MicroDVD file(s)"));
  Init(ShiftToSubRipOption, TR_NOOP("MainWindow", "Adjust (SRT)"),
       TR_NOOP("MainWindow", "Target(s) = SubRip file(s)"));
  Init(ExpandDelaysOption, TR_NOOP("MainWindow", "Delay Expander"));
  Init(DelayCaption, TR_NOOP("MainWindow", "-> add :"));
  // The delay starts at 1.5, in the unit DelayUnit shows, and the edit starts greyed.
  Init(DelayEdit, "1.5", "", false);
  Init(DelayUnit, TR_NOOP("MainWindow", "sec."));
  Init(FilterOption, TR_NOOP("MainWindow", "Subtitle file filtering"),
       TR_NOOP("MainWindow", "Removes empty lines & hearing impaired texts"));
  Init(FrameRateOption, TR_NOOP("MainWindow", "Change Frame Rate"));
  Init(ConvertOption, TR_NOOP("MainWindow", "Conversion to"),
       TR_NOOP("MainWindow", "Easy to understand :)"));
  // The text equals the first item, so ConversionFormat gives SubViewer at start.
  Init(ConvertToBox, "SubViewer 2.0", "", false);
  ConvertToBox.Items = {"SubViewer 2.0",        "MicroDVDPlayer", "SubRip",
                        "SSA-substation alpha", kAssItem,         kWebVttItem};
  Init(SynchronizeOption, TR_NOOP("MainWindow", "Synchronize"),
       TR_NOOP("MainWindow", "Map every time by two or more points"));
  Init(SyncGroup, TR_NOOP("MainWindow", "Synchronization"));
  Init(PointsCaption, TR_NOOP("MainWindow", "Points :"));
  Init(PointsEdit, "",
       TR_NOOP("MainWindow",
               "Points OLD=NEW, apart by ';': the time OLD (h:m:s.f, or #N for the Nth "
               "subtitle) is shown at NEW"),
       false);
  // The current times of the #N points typed, in the chosen source.
  Init(PointTimesLabel, "");
  Init(SoundSyncButton, "from the film's sound",
       "Find the map by lining the subtitles up with the speech of a film", false);
  Init(ReferenceSyncButton, "from a subtitle",
       "Find the map by lining the subtitles up with another subtitle file in time", false);

  Init(JoinOption, TR_NOOP("MainWindow", "Join"),
       TR_NOOP("MainWindow", "Part 2's subtitles follow part 1's, moved by the offset"));
  Init(JoinPart2Caption, TR_NOOP("MainWindow", "Part 2 :"));
  Init(JoinPart2Edit, "", TR_NOOP("MainWindow", "Subtitle file of part 2"), false);
  Init(ChooseJoinPart2Button, "...", TR_NOOP("MainWindow", "Open the subtitle file of part 2"),
       false);
  Init(JoinOffsetCaption, TR_NOOP("MainWindow", "Offset :"));
  Init(JoinOffsetEdit, "",
       TR_NOOP("MainWindow", "Offset of part 2, h:m:s.f: the length of part 1's video"), false);
  Init(JoinOffsetButton, "?",
       TR_NOOP("MainWindow", "Read the offset from the length of part 1's video"), false);

  Init(FrameRatesGroup, TR_NOOP("MainWindow", "Frame Rates"));
  Init(SourceRateCaption, TR_NOOP("MainWindow", "Source :"));
  // Both rate boxes start at 25.000; the target box starts greyed, and JobFromControls passes each
  // box's Enabled state as its "in use" flag.
  Init(SourceRateBox, "25.000", TR_NOOP("MainWindow", "Type in or choose the avi frame rate"));
  SourceRateBox.Items = kRates;
  Init(ReadVideoRateButton, "?", TR_NOOP("MainWindow", "Open and autodetect avi frame rate"),
       false);
  Init(TargetRateCaption, TR_NOOP("MainWindow", "Target:"));
  Init(TargetRateBox, "25.000", TR_NOOP("MainWindow", "Type in or choose the avi frame rate"),
       false);
  TargetRateBox.Items = kRates;
  Init(UseCheck, TR_NOOP("MainWindow", "Use"), "", false);
  // JobFromControls later tests this text for the substring "time": "coefficient" picks the
  // coefficient method and "last ref. time" picks the target last-time method.
  Init(UseBox, "coefficient", "", false);
  UseBox.Items = {TR_NOOP("MainWindow", "coefficient"), TR_NOOP("MainWindow", "last ref. time")};
  Init(CoefficientCaption, TR_NOOP("MainWindow", "Coef. / desired last ref. time"));
  Init(CoefficientEdit, "", "", false);
  Init(LastTimeCaption, TR_NOOP("MainWindow", "Detected last ref. time :"));
  Init(LastTimeLabel, TR_NOOP("MainWindow", "<unknown>"));

  // A filter is a chain of name|patterns pairs joined by '|', with the patterns of one entry split
  // by ';'; the pieces are adjacent literals joined at compile time.
  SourceFileDialog.Filter = TR_NOOP("FileDialog", "Sub files") "|*.sub;*.srt|" TR_NOOP(
      "FileDialog", "Text files") "|*.txt|" TR_NOOP("FileDialog", "All files") "|*.*";
  TargetFileDialog.Filter =
      TR_NOOP("FileDialog", "Sub files") "|*.sub|" TR_NOOP("FileDialog", "All files") "|*.*";
  // The default name carries the same wildcard as the filter's first pattern.
  TargetFileDialog.DefaultName = "*.sub";
  // Every container the video seam reads; "All files" for the rest.
  const char* videos =
      TR_NOOP("FileDialog", "Video files") "|*.avi;*.mkv;*.mp4;*.m4v;*.mov;*.webm;*.ts;*.m2ts;"
      "*.mts;*.mpg;*.mpeg;*.ogm;*.ogv;*.wmv;*.flv|" TR_NOOP("FileDialog", "All files") "|*.*";
  // One video filter serves the rate, part and sync-film dialogs.
  VideoRateDialog.Filter = videos;
  VideoPartDialog.Filter = videos;
  SyncFilmDialog.Filter = videos;
  SyncFilmDialog.Title = "Film to line the subtitles up with";
  // This copies the source filter, so it must stay after SourceFileDialog.Filter is set.
  SyncReferenceDialog.Filter = SourceFileDialog.Filter;
  SyncReferenceDialog.Title = "Subtitle file in time with the film";
}

// Each call builds a fresh vector of pointers into this object; they stay valid only while this
// Controls lives, and it cannot be copied.
std::vector<std::pair<const char*, Control*>> Controls::All() {
  return {
      {"SourceGroup", &SourceGroup},
      {"SourcePathEdit", &SourcePathEdit},
      {"ChooseSourceButton", &ChooseSourceButton},
      {"FindFirstTimeButton", &FindFirstTimeButton},
      {"FirstTimeCaption", &FirstTimeCaption},
      {"FirstTimeLabel", &FirstTimeLabel},
      {"EditSourceButton", &EditSourceButton},
      {"JoinPart2Caption", &JoinPart2Caption},
      {"JoinPart2Edit", &JoinPart2Edit},
      {"ChooseJoinPart2Button", &ChooseJoinPart2Button},
      {"JoinOffsetCaption", &JoinOffsetCaption},
      {"JoinOffsetEdit", &JoinOffsetEdit},
      {"JoinOffsetButton", &JoinOffsetButton},
      {"TargetGroup", &TargetGroup},
      {"TargetPathEdit", &TargetPathEdit},
      {"ChooseTargetButton", &ChooseTargetButton},
      {"SplitCheck", &SplitCheck},
      {"AutoButton", &AutoButton},
      {"SecondTargetPathEdit", &SecondTargetPathEdit},
      {"ChooseSecondTargetButton", &ChooseSecondTargetButton},
      {"ReferenceTimeGroup", &ReferenceTimeGroup},
      {"SignCaption", &SignCaption},
      {"SignBox", &SignBox},
      {"HoursCaption", &HoursCaption},
      {"HoursEdit", &HoursEdit},
      {"HoursArrows", &HoursArrows},
      {"HoursMinutesColon", &HoursMinutesColon},
      {"MinutesCaption", &MinutesCaption},
      {"MinutesEdit", &MinutesEdit},
      {"MinutesArrows", &MinutesArrows},
      {"MinutesSecondsColon", &MinutesSecondsColon},
      {"SecondsCaption", &SecondsCaption},
      {"SecondsEdit", &SecondsEdit},
      {"SecondsArrows", &SecondsArrows},
      {"SecondsDot", &SecondsDot},
      {"HundredthsCaption", &HundredthsCaption},
      {"HundredthsEdit", &HundredthsEdit},
      {"HundredthsArrows", &HundredthsArrows},
      {"ShiftModeBox", &ShiftModeBox},
      {"GoButton", &GoButton},
      {"StopButton", &StopButton},
      {"ExitButton", &ExitButton},
      {"ProcessingGroup", &ProcessingGroup},
      {"ProgressBar", &ProgressBar},
      {"LinesCaption", &LinesCaption},
      {"LinesReadLabel", &LinesReadLabel},
      {"CutFoundLabel", &CutFoundLabel},
      {"OptionsGroup", &OptionsGroup},
      {"ShiftToSubViewerOption", &ShiftToSubViewerOption},
      {"ShiftToMicroDvdOption", &ShiftToMicroDvdOption},
      {"ShiftToSubRipOption", &ShiftToSubRipOption},
      {"ExpandDelaysOption", &ExpandDelaysOption},
      {"DelayCaption", &DelayCaption},
      {"DelayEdit", &DelayEdit},
      {"DelayUnit", &DelayUnit},
      {"FilterOption", &FilterOption},
      {"FrameRateOption", &FrameRateOption},
      {"ConvertOption", &ConvertOption},
      {"ConvertToBox", &ConvertToBox},
      {"SynchronizeOption", &SynchronizeOption},
      {"SyncGroup", &SyncGroup},
      {"PointsCaption", &PointsCaption},
      {"PointsEdit", &PointsEdit},
      {"JoinOption", &JoinOption},
      {"PointTimesLabel", &PointTimesLabel},
      {"SoundSyncButton", &SoundSyncButton},
      {"ReferenceSyncButton", &ReferenceSyncButton},
      {"FrameRatesGroup", &FrameRatesGroup},
      {"SourceRateCaption", &SourceRateCaption},
      {"SourceRateBox", &SourceRateBox},
      {"ReadVideoRateButton", &ReadVideoRateButton},
      {"TargetRateCaption", &TargetRateCaption},
      {"TargetRateBox", &TargetRateBox},
      {"UseCheck", &UseCheck},
      {"UseBox", &UseBox},
      {"CoefficientCaption", &CoefficientCaption},
      {"CoefficientEdit", &CoefficientEdit},
      {"LastTimeCaption", &LastTimeCaption},
      {"LastTimeLabel", &LastTimeLabel},
  };
}

// These are the nine option radio buttons; the first three are the ones AdjustChosen tests.
std::vector<Control*> Controls::Options() {
  return {&ShiftToSubViewerOption, &ShiftToMicroDvdOption, &ShiftToSubRipOption,
          &ExpandDelaysOption,     &FilterOption,          &FrameRateOption,
          &ConvertOption,          &SynchronizeOption,     &JoinOption};
}

void Controls::SelectOption(Control& option) {
  // Matching is by address, so passing a control that is not in Options leaves every option
  // unchecked.
  for (Control* c : Options()) c->Checked = (c == &option);
}

// VideoDialog is not set here, so its filter and title stay empty, and SearchFrame stays 0 until a
// search writes it.
CompareControls::CompareControls() {
  Caption = TR_NOOP("CompareWindow", "Avi Compare");
  Init(Part1Group, TR_NOOP("CompareWindow", "Part 1"));
  Init(OpenPart1Button, TR_NOOP("CompareWindow", "Open"));
  Init(Part1PathEdit, "");
  Init(Part2Group, TR_NOOP("CompareWindow", "Part 2"));
  Init(OpenPart2Button, TR_NOOP("CompareWindow", "Open"));
  Init(Part2PathEdit, "");
  Init(FindButton, TR_NOOP("CompareWindow", "Find"));
  Init(LoadingLabel, "");
  Init(SearchFrameCaption, TR_NOOP("CompareWindow", "Processing Frame :"));
  Init(SearchFrameLabel, "");
  Init(OutcomeLabel, "");
}

// The eleven controls are listed in their declaration order; the file dialog is not among them.
std::vector<std::pair<const char*, Control*>> CompareControls::All() {
  return {{"Part1Group", &Part1Group},
          {"OpenPart1Button", &OpenPart1Button},
          {"Part1PathEdit", &Part1PathEdit},
          {"Part2Group", &Part2Group},
          {"OpenPart2Button", &OpenPart2Button},
          {"Part2PathEdit", &Part2PathEdit},
          {"FindButton", &FindButton},
          {"LoadingLabel", &LoadingLabel},
          {"SearchFrameCaption", &SearchFrameCaption},
          {"SearchFrameLabel", &SearchFrameLabel},
          {"OutcomeLabel", &OutcomeLabel}};
}

}  // namespace tivoran
