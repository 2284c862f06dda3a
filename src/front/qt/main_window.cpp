#include "front/qt/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace tivoran {

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), form_(ui_) {
  setObjectName(QStringLiteral("TForm2"));
  binding_ = std::make_unique<ControlBinding>([this] { Refresh(); });
  ui_.SetOwner(this, [this] { binding_->Refresh(); });
  form_.OnClose = [this] { close(); };
  setWindowTitle(QString::fromLatin1(form_.controls().Caption.c_str()));
  setFixedSize(Scaled(658), Scaled(308));
  Build();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

MainWindow::~MainWindow() = default;

void MainWindow::Refresh() { ui_.RefreshAll(); }

void MainWindow::Go() {
  form_.GOClick();
  if (closeAfterJob_ && !form_.context().JobRunning) close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (form_.context().JobRunning) {
    // Closing inside a running job would pull the window from under it:
    // stop the job and close when it has returned.
    closeAfterJob_ = true;
    form_.StopClick();
    event->ignore();
    return;
  }
  event->accept();
}

void MainWindow::Build() {
  Controls& c = form_.controls();
  TForm2& f = form_;
  ControlBinding& b = *binding_;
  using K = WidgetKind;
  auto option = [&c, &f](Control& radio, void (TForm2::*handler)()) {
    return [&c, &f, &radio, handler] {
      c.SelectOption(radio);
      (f.*handler)();
    };
  };

  // Group "Source File"; Edit1 and Button1 are placed relative to the window.
  QWidget* g1 = b.Add("GroupBox1", c.GroupBox1, K::Group, this, 8, 8, 321, 81);
  b.Add("Edit1", c.Edit1, K::PathEdit, g1, 16, 24, 257, 21);
  b.Add("Button1", c.Button1, K::Button, g1, 280, 24, 25, 22, [&f] { f.Button1Click(); });
  b.Add("FindFRT", c.FindFRT, K::Button, g1, 16, 56, 17, 16, [&f] { f.FindFRTClick(); });
  b.Add("OriRT", c.OriRT, K::Label, g1, 40, 57, 104, 14);
  b.Add("dispfilert", c.dispfilert, K::Label, g1, 147, 57, 110, 14);
  b.Add("EditSource", c.EditSource, K::Button, g1, 264, 55, 41, 18, [&f] { f.EditSourceClick(); });

  // Group "Target File(s)"
  QWidget* g2 = b.Add("GroupBox2", c.GroupBox2, K::Group, this, 8, 96, 321, 121);
  b.Add("Edit2", c.Edit2, K::PathEdit, g2, 16, 24, 257, 21);
  b.Add("Button2", c.Button2, K::Button, g2, 280, 24, 25, 22, [&f] { f.Button2Click(); });
  b.Add("Split", c.Split, K::Check, g2, 16, 56, 70, 17, [&f] { f.SplitClick(); });
  b.Add("Auto", c.Auto, K::Button, g2, 88, 55, 36, 18, [&f] { f.AutoClick(); });
  b.Add("Edit3", c.Edit3, K::PathEdit, g2, 16, 80, 257, 21);
  b.Add("Button3", c.Button3, K::Button, g2, 280, 80, 25, 22, [&f] { f.Button3Click(); });

  // Group "Reference Time "; the time fields are placed relative to the window.
  QWidget* g3 = b.Add("NexTime", c.NexTime, K::Group, this, 8, 224, 321, 73);
  b.Add("Label9", c.Label9, K::Label, g3, 8, 16, 33, 14);
  b.Add("Sign", c.Sign, K::Combo, g3, 8, 32, 37, 21);
  b.Add("Label4", c.Label4, K::Label, g3, 48, 16, 48, 14);
  b.Add("Hour", c.Hour, K::Edit, g3, 48, 32, 33, 21);
  b.Add("UpDownHour", c.UpDownHour, K::UpDown, g3, 81, 32, 13, 21, {}, &c.Hour);
  b.Add("Label1", c.Label1, K::BoldLabel, g3, 96, 35, 12, 14);
  b.Add("Label5", c.Label5, K::Label, g3, 112, 16, 48, 14);
  b.Add("Min", c.Min, K::Edit, g3, 112, 32, 33, 21);
  b.Add("UpDownMin", c.UpDownMin, K::UpDown, g3, 145, 32, 13, 21, {}, &c.Min);
  b.Add("Label2", c.Label2, K::BoldLabel, g3, 161, 35, 12, 14);
  b.Add("Label7", c.Label7, K::Label, g3, 177, 16, 48, 14);
  b.Add("Sec", c.Sec, K::Edit, g3, 177, 32, 33, 21);
  b.Add("UpDownSec", c.UpDownSec, K::UpDown, g3, 210, 32, 13, 21, {}, &c.Sec);
  b.Add("Label3", c.Label3, K::BoldLabel, g3, 226, 35, 12, 14);
  b.Add("Label6", c.Label6, K::Label, g3, 241, 16, 60, 14);
  b.Add("mSec", c.mSec, K::Edit, g3, 241, 32, 33, 21);
  b.Add("UpDownmSec", c.UpDownmSec, K::UpDown, g3, 274, 32, 13, 21, {}, &c.mSec);

  // Command buttons
  b.Add("GO", c.GO, K::Button, this, 344, 120, 65, 25, [this] { Go(); });
  b.Add("Stop", c.Stop, K::Button, this, 344, 176, 65, 25, [&f] { f.StopClick(); });
  b.Add("_Exit", c._Exit, K::Button, this, 344, 208, 65, 25, [&f] { f._ExitClick(); });

  // Group "Processing"; PB is placed relative to the window.
  QWidget* g4 = b.Add("GroupBox3", c.GroupBox3, K::Group, this, 344, 240, 305, 57);
  b.Add("PB", c.PB, K::Progress, g4, 8, 16, 289, 17);
  b.Add("Label8", c.Label8, K::Label, g4, 8, 38, 40, 14);
  b.Add("cpl", c.cpl, K::Label, g4, 48, 38, 80, 14);
  b.Add("CutFound", c.CutFound, K::Label, g4, 184, 38, 110, 14);

  // Group "Options"
  QWidget* g5 = b.Add("GroupBox4", c.GroupBox4, K::Group, this, 424, 112, 225, 121);
  b.Add("SubV", c.SubV, K::Radio, g5, 8, 16, 94, 16, option(c.SubV, &TForm2::SubVClick));
  b.Add("MiniD", c.MiniD, K::Radio, g5, 8, 32, 120, 16, option(c.MiniD, &TForm2::MiniDClick));
  b.Add("SubR", c.SubR, K::Radio, g5, 128, 32, 94, 16, option(c.SubR, &TForm2::SubRClick));
  b.Add("delexp", c.delexp, K::Radio, g5, 8, 48, 94, 16, option(c.delexp, &TForm2::delexpClick));
  b.Add("Label14", c.Label14, K::Label, g5, 104, 50, 40, 14);
  b.Add("delay", c.delay, K::Edit, g5, 144, 46, 33, 19);
  b.Add("Label15", c.Label15, K::Label, g5, 184, 50, 30, 14);
  b.Add("deaffilter", c.deaffilter, K::Radio, g5, 8, 64, 200, 16,
        option(c.deaffilter, &TForm2::deaffilterClick));
  b.Add("frchng", c.frchng, K::Radio, g5, 8, 80, 200, 16, option(c.frchng, &TForm2::frchngClick));
  b.Add("MDP2SV2", c.MDP2SV2, K::Radio, g5, 8, 98, 88, 16,
        option(c.MDP2SV2, &TForm2::MDP2SV2Click));
  b.Add("convto", c.convto, K::Combo, g5, 96, 96, 121, 21);

  // Group "Frame Rates"
  QWidget* g6 = b.Add("GroupBox5", c.GroupBox5, K::Group, this, 344, 8, 305, 97);
  b.Add("Label10", c.Label10, K::Label, g6, 8, 24, 48, 14);
  b.Add("framerate", c.framerate, K::Combo, g6, 56, 20, 73, 21);
  b.Add("openavi", c.openavi, K::Button, g6, 132, 20, 17, 21, [&f] { f.openaviClick(); });
  b.Add("Label11", c.Label11, K::Label, g6, 8, 48, 48, 14);
  b.Add("tframerate", c.tframerate, K::Combo, g6, 56, 44, 73, 21);
  b.Add("coefchk", c.coefchk, K::Check, g6, 8, 72, 44, 17, [&f] { f.coefchkClick(); });
  b.Add("use", c.use, K::Combo, g6, 52, 70, 100, 21);
  b.Add("Label12", c.Label12, K::Label, g6, 160, 16, 140, 14);
  b.Add("coefedit", c.coefedit, K::Edit, g6, 160, 32, 137, 21);
  b.Add("Label13", c.Label13, K::Label, g6, 160, 60, 140, 14);
  b.Add("slrt", c.slrt, K::Label, g6, 160, 76, 140, 14);
}

}  // namespace tivoran
