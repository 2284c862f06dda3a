/*
 * Builds the Avi Compare window from CompareControls: two rows of an open button and a path box, a
 * Find button, and labels for loading, the searched frame and the outcome. Every widget goes
 * through one ControlBinding whose after-action redraws the whole window from the controls, so a
 * click's handler only changes the controls and the drawing follows. Once Detach has cleared the
 * controls pointer, clicks and refreshes do nothing.
 */
#include "front/qt/compare_window.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/failure.h"
#include "window/compare_window.h"

namespace tivoran {

CompareWindow::CompareWindow(CompareControls& c, Ui& ui)
    : QWidget(nullptr, Qt::Dialog), controls_(&c), ui_(ui) {
  setObjectName(QStringLiteral("CompareWindow"));
  // Closing this window does not end the application, even when it is the last one open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(QCoreApplication::translate("CompareWindow", c.Caption.c_str()));
  binding_ = std::make_unique<ControlBinding>([this] { Refresh(); }, "CompareWindow");
  ControlBinding& b = *binding_;
  using K = WidgetKind;
  // One group row: a button that runs handler, and a path box that takes the rest of the width
  // (stretch 1).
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
  layout->addWidget(part("Part1Group", c.Part1Group, "OpenPart1Button", c.OpenPart1Button,
                         CompareOpenPart1Click, "Part1PathEdit", c.Part1PathEdit));
  layout->addWidget(part("Part2Group", c.Part2Group, "OpenPart2Button", c.OpenPart2Button,
                         CompareOpenPart2Click, "Part2PathEdit", c.Part2PathEdit));
  auto* find = new QHBoxLayout;
  find->addStretch(1);
  find->addWidget(
      b.Add("FindButton", c.FindButton, K::Button, this, [this] { Click(CompareFindClick); }));
  find->addStretch(1);
  layout->addLayout(find);
  layout->addWidget(b.Add("LoadingLabel", c.LoadingLabel, K::Label, this));
  auto* progress = new QHBoxLayout;
  progress->addWidget(b.Add("SearchFrameCaption", c.SearchFrameCaption, K::Label, this));
  progress->addWidget(b.Add("SearchFrameLabel", c.SearchFrameLabel, K::Label, this));
  progress->addWidget(b.Add("OutcomeLabel", c.OutcomeLabel, K::Label, this), 1);
  layout->addLayout(progress);
  // At least 361 layout units wide after scaling, and wider or taller when the layout needs it.
  resize(sizeHint().expandedTo(QSize(Scaled(361), 0)));
  move(192, 107);
}

void CompareWindow::Click(void (*handler)(Ui&, CompareControls&)) {
  if (!controls_) return;
  try {
    handler(ui_, *controls_);
  } catch (const Failure& failure) {
    // A Failure thrown by the handler is shown in an error box instead of passing into Qt.
    ShowError(ui_, failure.what());
  }
}

void CompareWindow::Refresh() {
  if (controls_) binding_->Refresh();
}

}  // namespace tivoran
