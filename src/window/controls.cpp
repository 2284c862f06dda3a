#include "window/controls.h"

#include "platform/convert.h"
#include "version.h"

namespace tivoran {

void Control::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (OnChange) OnChange();
}

void Control::IncrementText() {
  IncrementDecimalText(text_);
  if (OnChange) OnChange();
}

SubtitleFormat ConversionFormat(std::string_view text) {
  if (text.find('2') != std::string_view::npos) return SubtitleFormat::SubViewer;
  if (text.find("DVD") != std::string_view::npos) return SubtitleFormat::MicroDvd;
  if (text.find("SSA") != std::string_view::npos) return SubtitleFormat::Ssa;
  return SubtitleFormat::SubRip;
}

namespace {

void Init(Control& c, const char* text, const char* hint = "", bool enabled = true) {
  c.SetText(text);
  c.Hint = hint;
  c.Enabled = enabled;
}

const std::vector<std::string> kRates = {"23.976", "23.980", "24.000",
                                         "25.000", "29.970", "30.000"};

}  // namespace

Controls::Controls() {
  Caption = "Tivoran V" TIVORAN_VERSION;

  Init(SourceGroup, "Source File");
  Init(SourcePathEdit, "");
  Init(ChooseSourceButton, "...", "Open source");
  Init(FindFirstTimeButton, "?", "Autodetects first reference time in source file");
  Init(FirstTimeCaption, "File Reference Time :");
  Init(FirstTimeLabel, " ");
  Init(EditSourceButton, "Edit");

  Init(TargetGroup, "Target File(s)");
  Init(TargetPathEdit, "");
  Init(ChooseTargetButton, "...", "Choose target 1");
  Init(SplitCheck, "Split File", "Be sure you add a [CUT] line !");
  Init(AutoButton, "Auto", "", false);
  Init(SecondTargetPathEdit, "", "", false);
  SecondTargetPathEdit.InactiveColour = true;
  Init(ChooseSecondTargetButton, "...", "Choose target 2", false);

  Init(ReferenceTimeGroup, "Reference Time ");
  Init(SignCaption, "Sign");
  Init(SignBox, "+");
  SignBox.Items = {"+", "-"};
  Init(HoursCaption, "Hour :");
  Init(HoursEdit, "0");
  Init(HoursArrows, "");
  HoursArrows.Max = 4;
  Init(HoursMinutesColon, " :");
  Init(MinutesCaption, "Min :");
  Init(MinutesEdit, "0");
  Init(MinutesArrows, "");
  MinutesArrows.Max = 59;
  Init(MinutesSecondsColon, " :");
  Init(SecondsCaption, "Sec :");
  Init(SecondsEdit, "0");
  Init(SecondsArrows, "");
  SecondsArrows.Max = 59;
  Init(SecondsDot, " .");
  Init(HundredthsCaption, "1/100 :");
  Init(HundredthsEdit, "0");
  Init(HundredthsArrows, "");
  HundredthsArrows.Max = 99;
  // Whether the time is where the first subtitle goes or how far all move.
  Init(ShiftModeBox, "first subtitle at");
  ShiftModeBox.Items = {"first subtitle at", "shift by"};

  Init(GoButton, "GO");
  Init(StopButton, "Stop");
  Init(ExitButton, "Exit");

  Init(ProcessingGroup, "Processing");
  Init(ProgressBar, "");
  ProgressBar.Max = 100;
  Init(LinesCaption, "Lines :");
  Init(LinesReadLabel, "0");
  Init(CutFoundLabel, "[Cut] line found", "", false);

  Init(OptionsGroup, "Options");
  Init(ShiftToSubViewerOption, "Adjust (SV2)", "Target(s) = SV2 file(s)");
  ShiftToSubViewerOption.Checked = true;
  Init(ShiftToMicroDvdOption, "Adjust (mDVDP)", "Target(s) = MicroDVD file(s)");
  Init(ShiftToSubRipOption, "Adjust (SRT)", "Target(s) = SubRip file(s)");
  Init(ExpandDelaysOption, "Delay Expander");
  Init(DelayCaption, "-> add :");
  Init(DelayEdit, "1.5", "", false);
  Init(DelayUnit, "sec.");
  Init(FilterOption, "Subtitle file filtering", "Removes empty lines & hearing impaired texts");
  Init(FrameRateOption, "Change Frame Rate");
  Init(ConvertOption, "Conversion to", "Easy to understand :)");
  Init(ConvertToBox, "SubViewer 2.0", "", false);
  ConvertToBox.Items = {"SubViewer 2.0", "MicroDVDPlayer", "SubRip", "SSA-substation alpha"};
  Init(SynchronizeOption, "Synchronize", "Map every time by two or more points");
  Init(SyncGroup, "Synchronize");
  Init(PointsCaption, "Points :");
  Init(PointsEdit, "",
       "Points OLD=NEW, apart by ';': the time OLD (h:m:s.f, or #N for the Nth subtitle) is "
       "shown at NEW",
       false);
  // The current times of the #N points typed, in the chosen source.
  Init(PointTimesLabel, "");
  Init(SoundSyncButton, "from the film's sound",
       "Find the map by lining the subtitles up with the speech of a film", false);
  Init(ReferenceSyncButton, "from a subtitle",
       "Find the map by lining the subtitles up with another subtitle file in time", false);

  Init(FrameRatesGroup, "Frame Rates");
  Init(SourceRateCaption, "Source :");
  Init(SourceRateBox, "25.000", "Type in or choose the avi frame rate");
  SourceRateBox.Items = kRates;
  Init(ReadVideoRateButton, "?", "Open and autodetect avi frame rate", false);
  Init(TargetRateCaption, "Target:");
  Init(TargetRateBox, "25.000", "Type in or choose the avi frame rate", false);
  TargetRateBox.Items = kRates;
  Init(UseCheck, "Use", "", false);
  Init(UseBox, "coefficient", "", false);
  UseBox.Items = {"coefficient", "last ref. time"};
  Init(CoefficientCaption, "Coef. / desired last ref. time");
  Init(CoefficientEdit, "", "", false);
  Init(LastTimeCaption, "Detected last ref. time :");
  Init(LastTimeLabel, "<unknown>");

  SourceFileDialog.Filter = "Sub files|*.sub;*.srt|Text files|*.txt|All files|*.*";
  TargetFileDialog.Filter = "Sub files|*.sub|All files|*.*";
  TargetFileDialog.DefaultName = "*.sub";
  // Every container the video seam reads; "All files" for the rest.
  const char* videos =
      "Video files|*.avi;*.mkv;*.mp4;*.m4v;*.mov;*.webm;*.ts;*.m2ts;*.mts;*.mpg;*.mpeg;*.ogm;"
      "*.ogv;*.wmv;*.flv|All files|*.*";
  VideoRateDialog.Filter = videos;
  VideoPartDialog.Filter = videos;
  SyncFilmDialog.Filter = videos;
  SyncFilmDialog.Title = "Film to line the subtitles up with";
  SyncReferenceDialog.Filter = SourceFileDialog.Filter;
  SyncReferenceDialog.Title = "Subtitle file in time with the film";
}

std::vector<std::pair<const char*, Control*>> Controls::All() {
  return {
      {"SourceGroup", &SourceGroup},
      {"SourcePathEdit", &SourcePathEdit},
      {"ChooseSourceButton", &ChooseSourceButton},
      {"FindFirstTimeButton", &FindFirstTimeButton},
      {"FirstTimeCaption", &FirstTimeCaption},
      {"FirstTimeLabel", &FirstTimeLabel},
      {"EditSourceButton", &EditSourceButton},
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

std::vector<Control*> Controls::Options() {
  return {&ShiftToSubViewerOption, &ShiftToMicroDvdOption, &ShiftToSubRipOption,
          &ExpandDelaysOption,     &FilterOption,          &FrameRateOption,
          &ConvertOption,          &SynchronizeOption};
}

void Controls::SelectOption(Control& option) {
  for (Control* c : Options()) c->Checked = (c == &option);
}

CompareControls::CompareControls() {
  Caption = "Avi Compare";
  Init(Part1Group, "Part 1");
  Init(OpenPart1Button, "Open");
  Init(Part1PathEdit, "");
  Init(Part2Group, "Part 2");
  Init(OpenPart2Button, "Open");
  Init(Part2PathEdit, "");
  Init(FindButton, "Find");
  Init(LoadingLabel, "");
  Init(SearchFrameCaption, "Processing Frame :");
  Init(SearchFrameLabel, "");
  Init(OutcomeLabel, "");
}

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
