#pragma once
// The main window (MainWindowLogic) drawn with Qt widgets. Each widget's object name
// is the name of its control.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "front/qt/control_binding.h"
#include "front/qt/qt_ui.h"
#include "front/qt/settings.h"
#include "window/main_window_logic.h"

class QAction;
class QMenu;
class QMenuBar;
class QStackedWidget;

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
  // From now on the window remembers its settings there: the controls, the
  // window's size and place take the remembered values at once, are kept
  // when the window closes, and the sources opened go to the recent ones.
  void UseSettings(std::unique_ptr<WindowSettings> settings);
  // The File menu's list of recent sources, filled again (the sources that
  // have gone are dropped).
  void FillRecentMenu();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Build();
  void BuildMenu();
  void PlaceOnScreen();
  // The source in the source box was chosen (by a dialog, a drop, the
  // recent list) or a job read it: it becomes the most recent source.
  void NoteSource();
  void ChooseSource();
  void Go();
  // Runs a job the window started (GO, or a synchronisation button), then
  // what follows any job: the source noted, a close asked for meanwhile
  // done, the focus back on a refused field.
  void RunWindowJob(const std::function<void()>& start);
  // The control a file dropped at this place is meant for; none where a
  // drop is refused.
  Control* DropTarget(QPoint at);
  // The reference time, or the Synchronize group in its place while that
  // option is chosen.
  void ShowTimeOrSync();

  QtUi ui_;
  MainWindowLogic form_;
  std::unique_ptr<ControlBinding> binding_;
  // Holds every control; it scrolls in the window when the screen is small.
  QWidget* content_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QStackedWidget* timeOrSync_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QAction* openSource_ = nullptr;
  std::unique_ptr<WindowSettings> settings_;
  // The window was asked to close while a job ran: it closes when the job
  // has stopped.
  bool closeAfterJob_ = false;
};

}  // namespace tivoran
