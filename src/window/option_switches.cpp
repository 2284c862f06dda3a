/*
 * Switches the main window's controls on and off to match the chosen option. Each option handler
 * greys the other options' controls and enables its own, using the small Enable/Disable routines
 * over the shared Controls. Split and Use are check boxes, so their handlers read Checked, which
 * the front end sets first. Only Enabled and the second target's inactive colour are written here;
 * text and checked state are only read.
 */
#include "window/option_switches.h"

namespace tivoran {

// The Read video rate button goes with the source rate box, so a greyed rate cannot be filled from
// a video.
void EnableSourceRate(Controls& c) {
  c.SourceRateBox.Enabled = true;
  c.ReadVideoRateButton.Enabled = true;
}
void DisableSourceRate(Controls& c) {
  c.SourceRateBox.Enabled = false;
  c.ReadVideoRateButton.Enabled = false;
}
void EnableTargetRate(Controls& c) { c.TargetRateBox.Enabled = true; }
void DisableTargetRate(Controls& c) { c.TargetRateBox.Enabled = false; }
void EnableUse(Controls& c) { c.UseCheck.Enabled = true; }
// Greying Use also greys the coefficient and its box, whatever the check box holds; EnableUse
// re-enables only the check box.
void DisableUse(Controls& c) {
  c.UseCheck.Enabled = false;
  c.CoefficientEdit.Enabled = false;
  c.UseBox.Enabled = false;
}

namespace {

void SwitchTime(Controls& c, bool on) {
  // The arrows go with their fields: a greyed time must not change.
  for (Control* t :
       {&c.SignBox, &c.HoursEdit, &c.MinutesEdit, &c.SecondsEdit, &c.HundredthsEdit,
        &c.MinutesCaption, &c.HundredthsCaption, &c.SecondsCaption, &c.HoursCaption, &c.HoursArrows,
        &c.MinutesArrows, &c.SecondsArrows, &c.HundredthsArrows, &c.ShiftModeBox}) {
    t->Enabled = on;
  }
}

// The points and the buttons that find the map belong to Synchronize alone.
void SwitchSynchronize(Controls& c, bool on) {
  for (Control* t : {&c.PointsEdit, &c.SoundSyncButton, &c.ReferenceSyncButton}) t->Enabled = on;
}

void Edit3On(Controls& c, bool on) {
  // InactiveColour is set opposite to Enabled, so the second target path is drawn inactive exactly
  // when it is greyed.
  c.SecondTargetPathEdit.InactiveColour = !on;
  c.SecondTargetPathEdit.Enabled = on;
}

// Only when Split is checked: SecondTargetPathEdit and ChooseSecondTargetButton on (otherwise
// unchanged).
void OnIfSplit(Controls& c) {
  if (!c.SplitCheck.Checked) return;
  Edit3On(c, true);
  c.ChooseSecondTargetButton.Enabled = true;
}

}  // namespace

void EnableReferenceTime(Controls& c) { SwitchTime(c, true); }
void DisableReferenceTime(Controls& c) { SwitchTime(c, false); }

// Unlike SplitClicked, this greys the Split check box itself, so it cannot be ticked under an
// option that does not split.
void DisableSplit(Controls& c) {
  Edit3On(c, false);
  c.ChooseSecondTargetButton.Enabled = false;
  c.SplitCheck.Enabled = false;
}

namespace {

// The options other than Join and Synchronize grey those two's controls.
void LeaveJoinAndSynchronize(Controls& c) {
  SwitchJoin(c, false);
  SwitchSynchronize(c, false);
}

}  // namespace

void ShiftToSubViewerClicked(Controls& c) {
  LeaveJoinAndSynchronize(c);
  c.DelayEdit.Enabled = false;
  c.ConvertToBox.Enabled = false;
  // A Split box left checked under an earlier option gets its second target back here; an
  // unchecked one leaves that target as it was.
  OnIfSplit(c);
  c.SplitCheck.Enabled = true;
  EnableSourceRate(c);
  DisableTargetRate(c);
  DisableUse(c);
  EnableReferenceTime(c);
}

void ShiftToMicroDvdClicked(Controls& c) {
  LeaveJoinAndSynchronize(c);
  c.ConvertToBox.Enabled = false;
  OnIfSplit(c);
  c.SplitCheck.Enabled = true;
  c.DelayEdit.Enabled = false;
  EnableSourceRate(c);
  EnableTargetRate(c);
  c.ReadVideoRateButton.Enabled = true;
  EnableReferenceTime(c);
}

void ShiftToSubRipClicked(Controls& c) { ShiftToSubViewerClicked(c); }

void ExpandDelaysClicked(Controls& c) {
  LeaveJoinAndSynchronize(c);
  c.DelayEdit.Enabled = true;
  c.ConvertToBox.Enabled = false;
  DisableSplit(c);
  EnableSourceRate(c);
  DisableTargetRate(c);
  DisableUse(c);
  // Besides the source rate, DelayEdit is the only timing field this option enables; the reference
  // time is greyed.
  DisableReferenceTime(c);
}

void FilterClicked(Controls& c) {
  LeaveJoinAndSynchronize(c);
  c.DelayEdit.Enabled = false;
  c.ConvertToBox.Enabled = false;
  DisableSplit(c);
  DisableSourceRate(c);
  DisableTargetRate(c);
  DisableUse(c);
  DisableReferenceTime(c);
}

void FrameRateClicked(Controls& c) {
  LeaveJoinAndSynchronize(c);
  c.DelayEdit.Enabled = false;
  c.ConvertToBox.Enabled = false;
  DisableSplit(c);
  DisableReferenceTime(c);
  EnableSourceRate(c);
  EnableTargetRate(c);
  EnableUse(c);
  // EnableUse enabled only the check box, so a Use left checked gets its coefficient and box back,
  // as UseClicked would set them.
  if (c.UseCheck.Checked) {
    c.UseBox.Enabled = true;
    c.CoefficientEdit.Enabled = true;
  }
}

void ConvertClicked(Controls& c) {
  LeaveJoinAndSynchronize(c);
  c.DelayEdit.Enabled = false;
  DisableSplit(c);
  EnableSourceRate(c);
  DisableTargetRate(c);
  DisableUse(c);
  DisableReferenceTime(c);
  c.ConvertToBox.Enabled = true;
}

namespace {

// The options that move times by their own rule (a map, part 1's length):
// of the timing controls only the source rate stays, at which a MicroDVD
// source's frames are read.
void KeepOnlySourceRate(Controls& c) {
  c.DelayEdit.Enabled = false;
  c.ConvertToBox.Enabled = false;
  DisableSplit(c);
  DisableReferenceTime(c);
  EnableSourceRate(c);
  DisableTargetRate(c);
  DisableUse(c);
}

}  // namespace

void SynchronizeClicked(Controls& c) {
  // KeepOnlySourceRate touches neither Join nor Synchronize controls, so Join is greyed here and
  // Synchronize is enabled after it.
  SwitchJoin(c, false);
  KeepOnlySourceRate(c);
  SwitchSynchronize(c, true);
}

void SwitchJoin(Controls& c, bool on) {
  for (Control* t :
       {&c.JoinPart2Edit, &c.ChooseJoinPart2Button, &c.JoinOffsetEdit, &c.JoinOffsetButton}) {
    t->Enabled = on;
  }
}

void JoinClicked(Controls& c) {
  c.PointsEdit.Enabled = false;
  // MicroDVD frames of both parts are counted at the source rate.
  KeepOnlySourceRate(c);
  SwitchJoin(c, true);
}

void SplitClicked(Controls& c) {
  // The cut-found label, lit when a job meets a cut mark, is greyed on every toggle of Split.
  c.CutFoundLabel.Enabled = false;
  bool on = c.SplitCheck.Checked;
  Edit3On(c, on);
  c.ChooseSecondTargetButton.Enabled = on;
  c.AutoButton.Enabled = on;
}

void UseClicked(Controls& c) {
  // When checked, the coefficient takes the place of the target rate, so that box is greyed; the
  // source rate is enabled in both branches.
  if (c.UseCheck.Checked) {
    DisableTargetRate(c);
    EnableSourceRate(c);
    c.CoefficientEdit.Enabled = true;
    c.UseBox.Enabled = true;
  } else {
    EnableTargetRate(c);
    EnableSourceRate(c);
    c.CoefficientEdit.Enabled = false;
    c.UseBox.Enabled = false;
  }
}

void ConvertToChanged(Controls& c) {
  // The match is case-sensitive: a target such as "MicroDVD" enables the target rate and greys the
  // source rate, and any other text does the opposite.
  bool dvd = c.ConvertToBox.Text().find("DVD") != std::string::npos;
  c.SourceRateBox.Enabled = !dvd;
  c.TargetRateBox.Enabled = dvd;
}

}  // namespace tivoran
