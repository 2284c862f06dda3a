#include "front/qt/compare_window.h"

#include <QGroupBox>

#include "platform/failure.h"
#include "video/overlap.h"

namespace tivoran {

CompareWindow::CompareWindow(CompareControls& c, Ui& ui)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), controls_(&c), ui_(ui) {
  setObjectName(QStringLiteral("TForm1"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(QString::fromLatin1(c.Caption.c_str()));
  setFixedSize(Scaled(361), Scaled(210));
  move(192, 107);
  binding_ = std::make_unique<ControlBinding>([this] { Refresh(); });
  ControlBinding& b = *binding_;
  QWidget* g1 = b.Add("GroupBox1", c.GroupBox1, WidgetKind::Group, this, 8, 8, 345, 49);
  b.Add("Button1", c.Button1, WidgetKind::Button, g1, 8, 16, 41, 21,
        [this] { Click(CompareButton1Click); });
  b.Add("Edit1", c.Edit1, WidgetKind::PathEdit, g1, 64, 16, 273, 21);
  QWidget* g2 = b.Add("GroupBox2", c.GroupBox2, WidgetKind::Group, this, 8, 64, 345, 49);
  b.Add("Button2", c.Button2, WidgetKind::Button, g2, 8, 16, 41, 21,
        [this] { Click(CompareButton2Click); });
  b.Add("Edit2", c.Edit2, WidgetKind::PathEdit, g2, 56, 16, 281, 21);
  b.Add("Button3", c.Button3, WidgetKind::Button, this, 152, 120, 49, 25,
        [this] { Click(CompareButton3Click); });
  b.Add("Label3", c.Label3, WidgetKind::Label, this, 24, 160, 300, 14);
  b.Add("Label1", c.Label1, WidgetKind::Label, this, 24, 184, 100, 14);
  b.Add("Label2", c.Label2, WidgetKind::Label, this, 128, 184, 46, 14);
  b.Add("Label4", c.Label4, WidgetKind::Label, this, 176, 184, 150, 14);
}

void CompareWindow::Click(void (*handler)(Ui&, CompareControls&)) {
  if (!controls_) return;
  try {
    handler(ui_, *controls_);
  } catch (const Failure& failure) {
    ShowError(ui_, failure.what());
  }
}

void CompareWindow::Refresh() {
  if (controls_) binding_->Refresh();
}

}  // namespace tivoran
