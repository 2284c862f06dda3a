// The same job through the Qt main window (offscreen, boxes closed as they
// open) and through the window logic alone, in one process, so that the cost
// of drawing and event pumping shows as a ratio.
//
//   window_bench SOURCE TARGET adjust|subviewer|microdvd|subrip|ssa
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "front/qt/main_window.h"
#include "silent_ui.h"
#include "window/main_window_logic.h"

namespace {

using namespace tivoran;

// Chooses the option, names the files (the source inspection runs) and
// presses GO; gives the milliseconds from naming the source to the end.
double Job(MainWindowLogic& form, const std::string& source, const std::string& target,
           const std::string& option) {
  std::filesystem::remove(target);
  Controls& c = form.controls();
  if (option == "adjust") {
    c.SelectOption(c.ShiftToSubViewerOption);
    form.ShiftToSubViewerClicked();
  } else {
    c.SelectOption(c.ConvertOption);
    form.ConvertClicked();
    for (const std::string& item : c.ConvertToBox.Items) {
      std::string lower;
      for (char ch : item) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (lower.find(option.substr(0, 3)) != std::string::npos) c.ConvertToBox.SetText(item);
    }
  }
  c.TargetPathEdit.SetText(target);
  c.SourcePathEdit.SetText("");
  const auto t0 = std::chrono::steady_clock::now();
  c.SourcePathEdit.SetText(source);
  form.GoClicked();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: window_bench SOURCE TARGET adjust|subviewer|microdvd|subrip|ssa\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Every box that opens is closed at once, as a user pressing Enter would.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  closer.start(1);

  SilentUi silent;
  MainWindowLogic alone(silent);
  MainWindow window;
  window.show();
  QApplication::processEvents();
  double engine = 1e300, drawn = 1e300;
  for (int round = 0; round < 5; ++round) {
    engine = std::min(engine, Job(alone, argv[1], argv[2], argv[3]));
    drawn = std::min(drawn, Job(window.form(), argv[1], argv[2], argv[3]));
  }
  std::printf("window %.1f ms, logic alone %.1f ms, ratio %.2f\n", drawn, engine, drawn / engine);
  return 0;
}
