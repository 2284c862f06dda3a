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

  Init(GroupBox1, "Source File");
  Init(Edit1, "");
  Init(Button1, "...", "Open source");
  Init(FindFRT, "?", "Autodetects first reference time in source file");
  Init(OriRT, "File Reference Time :");
  Init(dispfilert, " ");
  Init(EditSource, "Edit");

  Init(GroupBox2, "Target File(s)");
  Init(Edit2, "");
  Init(Button2, "...", "Choose target 1");
  Init(Split, "Split File", "Be sure you add a [CUT] line !");
  Init(Auto, "Auto", "", false);
  Init(Edit3, "", "", false);
  Edit3.InactiveColour = true;
  Init(Button3, "...", "Choose target 2", false);

  Init(NexTime, "Reference Time ");
  Init(Label9, "Sign");
  Init(Sign, "+");
  Sign.Items = {"+", "-"};
  Init(Label4, "Hour :");
  Init(Hour, "0");
  Init(UpDownHour, "");
  UpDownHour.Max = 4;
  Init(Label1, " :");
  Init(Label5, "Min :");
  Init(Min, "0");
  Init(UpDownMin, "");
  UpDownMin.Max = 59;
  Init(Label2, " :");
  Init(Label7, "Sec :");
  Init(Sec, "0");
  Init(UpDownSec, "");
  UpDownSec.Max = 59;
  Init(Label3, " .");
  Init(Label6, "1/100 :");
  Init(mSec, "0");
  Init(UpDownmSec, "");
  UpDownmSec.Max = 99;

  Init(GO, "GO");
  Init(Stop, "Stop");
  Init(_Exit, "Exit");

  Init(GroupBox3, "Processing");
  Init(PB, "");
  PB.Max = 100;
  Init(Label8, "Lines :");
  Init(cpl, "0");
  Init(CutFound, "[Cut] line found", "", false);

  Init(GroupBox4, "Options");
  Init(SubV, "Adjust (SV2)", "Target(s) = SV2 file(s)");
  SubV.Checked = true;
  Init(MiniD, "Adjust (mDVDP)", "Target(s) = MicroDVD file(s)");
  Init(SubR, "Adjust (SRT)", "Target(s) = SubRip file(s)");
  Init(delexp, "Delay Expander");
  Init(Label14, "-> add :");
  Init(delay, "1.5", "", false);
  Init(Label15, "sec.");
  Init(deaffilter, "Subtitle file filtering", "Removes empty lines & hearing impaired texts");
  Init(frchng, "Change Frame Rate");
  Init(MDP2SV2, "Conversion to", "Easy to understand :)");
  Init(convto, "SubViewer 2.0", "", false);
  convto.Items = {"SubViewer 2.0", "MicroDVDPlayer", "SubRip", "SSA-substation alpha"};

  Init(GroupBox5, "Frame Rates");
  Init(Label10, "Source :");
  Init(framerate, "25.000", "Type in or choose the avi frame rate");
  framerate.Items = kRates;
  Init(openavi, "?", "Open and autodetect avi frame rate", false);
  Init(Label11, "Target:");
  Init(tframerate, "25.000", "Type in or choose the avi frame rate", false);
  tframerate.Items = kRates;
  Init(coefchk, "Use", "", false);
  Init(use, "coefficient", "", false);
  use.Items = {"coefficient", "last ref. time"};
  Init(Label12, "Coef. / desired last ref. time");
  Init(coefedit, "", "", false);
  Init(Label13, "Detected last ref. time :");
  Init(slrt, "<unknown>");

  OpenDialog1.Filter = "Sub files|*.sub;*.srt|Text files|*.txt|All files|*.*";
  SaveDialog1.Filter = "Sub files|*.sub|All files|*.*";
  SaveDialog1.DefaultName = "*.sub";
  // Every container the video seam reads; "All files" for the rest.
  const char* videos =
      "Video files|*.avi;*.mkv;*.mp4;*.m4v;*.mov;*.webm;*.ts;*.m2ts;*.mts;*.mpg;*.mpeg;*.ogm;"
      "*.ogv;*.wmv;*.flv|All files|*.*";
  AviOpenDialog.Filter = videos;
  OpenDialog2.Filter = videos;
}

std::vector<std::pair<const char*, Control*>> Controls::All() {
  return {
      {"GroupBox1", &GroupBox1},
      {"Edit1", &Edit1},
      {"Button1", &Button1},
      {"FindFRT", &FindFRT},
      {"OriRT", &OriRT},
      {"dispfilert", &dispfilert},
      {"EditSource", &EditSource},
      {"GroupBox2", &GroupBox2},
      {"Edit2", &Edit2},
      {"Button2", &Button2},
      {"Split", &Split},
      {"Auto", &Auto},
      {"Edit3", &Edit3},
      {"Button3", &Button3},
      {"NexTime", &NexTime},
      {"Label9", &Label9},
      {"Sign", &Sign},
      {"Label4", &Label4},
      {"Hour", &Hour},
      {"UpDownHour", &UpDownHour},
      {"Label1", &Label1},
      {"Label5", &Label5},
      {"Min", &Min},
      {"UpDownMin", &UpDownMin},
      {"Label2", &Label2},
      {"Label7", &Label7},
      {"Sec", &Sec},
      {"UpDownSec", &UpDownSec},
      {"Label3", &Label3},
      {"Label6", &Label6},
      {"mSec", &mSec},
      {"UpDownmSec", &UpDownmSec},
      {"GO", &GO},
      {"Stop", &Stop},
      {"_Exit", &_Exit},
      {"GroupBox3", &GroupBox3},
      {"PB", &PB},
      {"Label8", &Label8},
      {"cpl", &cpl},
      {"CutFound", &CutFound},
      {"GroupBox4", &GroupBox4},
      {"SubV", &SubV},
      {"MiniD", &MiniD},
      {"SubR", &SubR},
      {"delexp", &delexp},
      {"Label14", &Label14},
      {"delay", &delay},
      {"Label15", &Label15},
      {"deaffilter", &deaffilter},
      {"frchng", &frchng},
      {"MDP2SV2", &MDP2SV2},
      {"convto", &convto},
      {"GroupBox5", &GroupBox5},
      {"Label10", &Label10},
      {"framerate", &framerate},
      {"openavi", &openavi},
      {"Label11", &Label11},
      {"tframerate", &tframerate},
      {"coefchk", &coefchk},
      {"use", &use},
      {"Label12", &Label12},
      {"coefedit", &coefedit},
      {"Label13", &Label13},
      {"slrt", &slrt},
  };
}

std::vector<Control*> Controls::Options() {
  return {&SubV, &MiniD, &SubR, &delexp, &deaffilter, &frchng, &MDP2SV2};
}

void Controls::SelectOption(Control& option) {
  for (Control* c : Options()) c->Checked = (c == &option);
}

CompareControls::CompareControls() {
  Caption = "Avi Compare";
  Init(GroupBox1, "Part 1");
  Init(Button1, "Open");
  Init(Edit1, "");
  Init(GroupBox2, "Part 2");
  Init(Button2, "Open");
  Init(Edit2, "");
  Init(Button3, "Find");
  Init(Label3, "");
  Init(Label1, "Processing Frame :");
  Init(Label2, "");
  Init(Label4, "");
}

std::vector<std::pair<const char*, Control*>> CompareControls::All() {
  return {{"GroupBox1", &GroupBox1}, {"Button1", &Button1}, {"Edit1", &Edit1},
          {"GroupBox2", &GroupBox2}, {"Button2", &Button2}, {"Edit2", &Edit2},
          {"Button3", &Button3},     {"Label3", &Label3},   {"Label1", &Label1},
          {"Label2", &Label2},       {"Label4", &Label4}};
}

}  // namespace tivoran
