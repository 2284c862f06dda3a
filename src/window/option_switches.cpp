#include "window/option_switches.h"

namespace tivoran {

void frameon(Controls& c) {
  c.framerate.Enabled = true;
  c.openavi.Enabled = true;
}
void frameoff(Controls& c) {
  c.framerate.Enabled = false;
  c.openavi.Enabled = false;
}
void tframeon(Controls& c) { c.tframerate.Enabled = true; }
void tframeoff(Controls& c) { c.tframerate.Enabled = false; }
void changeon(Controls& c) { c.coefchk.Enabled = true; }
void changeoff(Controls& c) {
  c.coefchk.Enabled = false;
  c.coefedit.Enabled = false;
  c.use.Enabled = false;
}

namespace {

void SwitchTime(Controls& c, bool on) {
  // The arrows go with their fields: a greyed time must not change.
  for (Control* t : {&c.Sign, &c.Hour, &c.Min, &c.Sec, &c.mSec, &c.Label5, &c.Label6, &c.Label7,
                     &c.Label4, &c.UpDownHour, &c.UpDownMin, &c.UpDownSec, &c.UpDownmSec}) {
    t->Enabled = on;
  }
}

void Edit3On(Controls& c, bool on) {
  c.Edit3.InactiveColour = !on;
  c.Edit3.Enabled = on;
}

// Only when Split is checked: Edit3 and Button3 on (otherwise unchanged).
void OnIfSplit(Controls& c) {
  if (!c.Split.Checked) return;
  Edit3On(c, true);
  c.Button3.Enabled = true;
}

}  // namespace

void timeon(Controls& c) { SwitchTime(c, true); }
void timeoff(Controls& c) { SwitchTime(c, false); }

void splitoff(Controls& c) {
  Edit3On(c, false);
  c.Button3.Enabled = false;
  c.Split.Enabled = false;
}

void SubVClick(Controls& c) {
  c.delay.Enabled = false;
  c.convto.Enabled = false;
  OnIfSplit(c);
  c.Split.Enabled = true;
  frameon(c);
  tframeoff(c);
  changeoff(c);
  timeon(c);
}

void MiniDClick(Controls& c) {
  c.convto.Enabled = false;
  OnIfSplit(c);
  c.Split.Enabled = true;
  c.delay.Enabled = false;
  frameon(c);
  tframeon(c);
  c.openavi.Enabled = true;
  timeon(c);
}

void SubRClick(Controls& c) { SubVClick(c); }

void delexpClick(Controls& c) {
  c.delay.Enabled = true;
  c.convto.Enabled = false;
  splitoff(c);
  frameon(c);
  tframeoff(c);
  changeoff(c);
  timeoff(c);
}

void deaffilterClick(Controls& c) {
  c.delay.Enabled = false;
  c.convto.Enabled = false;
  splitoff(c);
  frameoff(c);
  tframeoff(c);
  changeoff(c);
  timeoff(c);
}

void frchngClick(Controls& c) {
  c.delay.Enabled = false;
  c.convto.Enabled = false;
  splitoff(c);
  timeoff(c);
  frameon(c);
  tframeon(c);
  changeon(c);
  if (c.coefchk.Checked) {
    c.use.Enabled = true;
    c.coefedit.Enabled = true;
  }
}

void MDP2SV2Click(Controls& c) {
  c.delay.Enabled = false;
  splitoff(c);
  frameon(c);
  tframeoff(c);
  changeoff(c);
  timeoff(c);
  c.convto.Enabled = true;
}

void SplitClick(Controls& c) {
  c.CutFound.Enabled = false;
  bool on = c.Split.Checked;
  Edit3On(c, on);
  c.Button3.Enabled = on;
  c.Auto.Enabled = on;
}

void coefchkClick(Controls& c) {
  if (c.coefchk.Checked) {
    tframeoff(c);
    frameon(c);
    c.coefedit.Enabled = true;
    c.use.Enabled = true;
  } else {
    tframeon(c);
    frameon(c);
    c.coefedit.Enabled = false;
    c.use.Enabled = false;
  }
}

void convtoChange(Controls& c) {
  bool dvd = c.convto.Text().find("DVD") != std::string::npos;
  c.framerate.Enabled = !dvd;
  c.tframerate.Enabled = dvd;
}

}  // namespace tivoran
