#include "front/qt/compare_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/failure.h"
#include "window/compare_window.h"

namespace tivoran {

CompareWindow::CompareWindow(CompareControls& c, Ui& ui)
    : QWidget(nullptr, Qt::Dialog), controls_(&c), ui_(ui) {
  setObjectName(QStringLiteral("TForm1"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(QString::fromLatin1(c.Caption.c_str()));
  binding_ = std::make_unique<ControlBinding>([this] { Refresh(); });
  ControlBinding& b = *binding_;
  using K = WidgetKind;
  auto part = [&](const char* group, Control& groupControl, const char* button,
                  Control& buttonControl, void (*handler)(Ui&, CompareControls&), const char* edit,
                  Control& editControl) {
    QWidget* g = b.Add(group, groupControl, K::Group, this);
    auto* row = new QHBoxLayout(g);
    row->addWidget(b.Add(button, buttonControl, K::Button, g, [this, handler] { Click(handler); }));
    row->addWidget(b.Add(edit, editControl, K::PathEdit, g), 1);
    return g;
  };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      part("GroupBox1", c.GroupBox1, "Button1", c.Button1, CompareOpenPart1Click, "Edit1", c.Edit1));
  layout->addWidget(
      part("GroupBox2", c.GroupBox2, "Button2", c.Button2, CompareOpenPart2Click, "Edit2", c.Edit2));
  auto* find = new QHBoxLayout;
  find->addStretch(1);
  find->addWidget(
      b.Add("Button3", c.Button3, K::Button, this, [this] { Click(CompareFindClick); }));
  find->addStretch(1);
  layout->addLayout(find);
  layout->addWidget(b.Add("Label3", c.Label3, K::Label, this));
  auto* progress = new QHBoxLayout;
  progress->addWidget(b.Add("Label1", c.Label1, K::Label, this));
  progress->addWidget(b.Add("Label2", c.Label2, K::Label, this));
  progress->addWidget(b.Add("Label4", c.Label4, K::Label, this), 1);
  layout->addLayout(progress);
  resize(sizeHint().expandedTo(QSize(Scaled(361), 0)));
  move(192, 107);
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
