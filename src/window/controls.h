#pragma once
// Plain data for every control of the two windows, named as the controls are
// named. The Qt front end draws it and writes the user's edits back into it;
// the command line and the tests set it directly.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/job.h"

namespace tivoran {

class Control {
 public:
  // Text of an edit or combo box, caption of a label, button or box.
  const std::string& Text() const { return text_; }
  // Setting a different text runs OnChange, whoever sets it.
  void SetText(std::string text);
  // Adds 1 to a text that holds a decimal number, in place (the line counter
  // steps once per line read, so this must not copy), then runs OnChange.
  void IncrementText();

  std::string Hint;
  bool Enabled = true;
  bool Checked = false;
  // SecondTargetPathEdit is drawn in the inactive-border colour while it is switched off.
  bool InactiveColour = false;
  std::vector<std::string> Items;
  // Progress bar and up-down controls.
  int Position = 0;
  int Min = 0;
  int Max = 100;
  int Step = 1;
  std::function<void()> OnChange;

 private:
  std::string text_;
};

// A file dialog that is not visible on the window: filter pairs separated by
// '|', an optional title, an optional default name and the folder it opens
// in (the front end's choice when empty).
struct FileDialogSpec {
  std::string Filter;
  std::string Title;
  std::string DefaultName;
  std::string Folder;
};

// The main window, with the start state of every control.
struct Controls {
  Controls();
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;

  // Group "Source File"
  Control SourceGroup, SourcePathEdit, ChooseSourceButton, FindFirstTimeButton, FirstTimeCaption,
      FirstTimeLabel, EditSourceButton;
  // The join's part 2 and what it moves by, in the source group
  Control JoinPart2Caption, JoinPart2Edit, ChooseJoinPart2Button, JoinOffsetCaption, JoinOffsetEdit,
      JoinOffsetButton;
  // Group "Target File(s)"
  Control TargetGroup, TargetPathEdit, ChooseTargetButton, SplitCheck, AutoButton,
      SecondTargetPathEdit, ChooseSecondTargetButton;
  // Group "Reference Time "
  Control ReferenceTimeGroup, SignCaption, SignBox, HoursCaption, HoursEdit, HoursArrows,
      HoursMinutesColon, MinutesCaption, MinutesEdit, MinutesArrows, MinutesSecondsColon,
      SecondsCaption, SecondsEdit, SecondsArrows, SecondsDot, HundredthsCaption, HundredthsEdit,
      HundredthsArrows, ShiftModeBox;
  // Command buttons
  Control GoButton, StopButton, ExitButton;
  // Group "Processing"
  Control ProcessingGroup, ProgressBar, LinesCaption, LinesReadLabel, CutFoundLabel;
  // Group "Options"
  Control OptionsGroup, ShiftToSubViewerOption, ShiftToMicroDvdOption, ShiftToSubRipOption,
      ExpandDelaysOption, DelayCaption, DelayEdit, DelayUnit, FilterOption, FrameRateOption,
      ConvertOption, ConvertToBox, SynchronizeOption, JoinOption;
  // Group "Synchronize", shown in place of the reference time while that
  // option is chosen: the points typed, or the map found from a film's
  // sound or another subtitle
  Control SyncGroup, PointsCaption, PointsEdit, PointTimesLabel, SoundSyncButton,
      ReferenceSyncButton;
  // Group "Frame Rates"
  Control FrameRatesGroup, SourceRateCaption, SourceRateBox, ReadVideoRateButton, TargetRateCaption,
      TargetRateBox, UseCheck, UseBox, CoefficientCaption, CoefficientEdit, LastTimeCaption,
      LastTimeLabel;
  // File dialogs
  FileDialogSpec SourceFileDialog, TargetFileDialog, VideoRateDialog, VideoPartDialog,
      SyncFilmDialog, SyncReferenceDialog;

  std::string Caption;
  // The field whose value the last validation refused: the window puts the
  // focus back on it once the box is closed.
  Control* RefusedField = nullptr;

  // Every control with its name, in the order above.
  std::vector<std::pair<const char*, Control*>> All();
  // The option radio buttons; exactly one is checked.
  std::vector<Control*> Options();
  // Checks one option radio button and unchecks the others.
  void SelectOption(Control& option);
  // One of the three adjust options (the ones that may split) is chosen.
  bool AdjustChosen() const {
    return ShiftToSubViewerOption.Checked || ShiftToMicroDvdOption.Checked ||
           ShiftToSubRipOption.Checked;
  }
};

// The format a text of the conversion list names.
SubtitleFormat ConversionFormat(std::string_view text);
// The conversion list's items of the formats added beside the first four.
inline constexpr const char* kAssItem = "ASS-advanced SSA";
inline constexpr const char* kWebVttItem = "WebVTT";

// The Avi Compare window.
struct CompareControls {
  CompareControls();
  CompareControls(const CompareControls&) = delete;
  CompareControls& operator=(const CompareControls&) = delete;

  Control Part1Group, OpenPart1Button, Part1PathEdit, Part2Group, OpenPart2Button, Part2PathEdit,
      FindButton, LoadingLabel, SearchFrameCaption, SearchFrameLabel, OutcomeLabel;
  FileDialogSpec VideoDialog;
  std::string Caption;
  // Frame of part 1 found by the search (see the overlap finder).
  int SearchFrame = 0;

  std::vector<std::pair<const char*, Control*>> All();
};

}  // namespace tivoran
