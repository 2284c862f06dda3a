#pragma once
// The main window (MainWindowLogic) drawn with Qt widgets. Each widget's object name
// is the name of its control.
#include <QWidget>
#include <memory>
#include <string>

#include "front/qt/control_binding.h"
#include "front/qt/qt_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {

class MainWindow : public QWidget {
 public:
  MainWindow();
  ~MainWindow() override;

  MainWindowLogic& form() { return form_; }
  QtUi& ui() { return ui_; }
  void Refresh();
  QSize sizeHint() const override;
  // Makes the file the source, as choosing it in the source dialog does.
  void OpenSource(const std::string& path);
  // The same for a file named on the command line, which may not exist.
  void OpenSourceArgument(const std::string& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Build();
  void PlaceOnScreen();
  void Go();
  // The control a file dropped at this place is meant for; none where a
  // drop is refused.
  Control* DropTarget(QPoint at);

  QtUi ui_;
  MainWindowLogic form_;
  std::unique_ptr<ControlBinding> binding_;
  // Holds every control; it scrolls in the window when the screen is small.
  QWidget* content_ = nullptr;
  // The window was asked to close while a job ran: it closes when the job
  // has stopped.
  bool closeAfterJob_ = false;
};

}  // namespace tivoran
