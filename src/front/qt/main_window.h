#pragma once
// The main window (TForm2) drawn with Qt widgets. Each widget's object name
// is the name of its control.
#include <QWidget>
#include <memory>

#include "front/qt/control_binding.h"
#include "front/qt/qt_ui.h"
#include "ui/tform2.h"

namespace tivoran {

class MainWindow : public QWidget {
 public:
  MainWindow();
  ~MainWindow() override;

  TForm2& form() { return form_; }
  QtUi& ui() { return ui_; }
  void Refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  void Go();

  QtUi ui_;
  TForm2 form_;
  std::unique_ptr<ControlBinding> binding_;
  // The window was asked to close while a job ran: it closes when the job
  // has stopped.
  bool closeAfterJob_ = false;
};

}  // namespace tivoran
