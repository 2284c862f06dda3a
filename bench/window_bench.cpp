// The same job through the Qt main window (offscreen, boxes closed as they
// open) and through the window logic alone, in one process, so that the cost
// of drawing and event pumping shows as a ratio. Both are timed in processor
// time (every thread of the process), the median of five rounds: a machine
// busy with other work stretches wall times, and the least of them flatters.
//
//   window_bench SOURCE TARGET adjust|subviewer|microdvd|subrip|ssa
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "front/qt/main_window.h"
#include "silent_ui.h"
#include "window/main_window_logic.h"

namespace {

using namespace tivoran;

double CpuMs() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Chooses the option, names the files (the source inspection runs) and
// presses GO; gives the processor milliseconds from naming the source to the
// end.
double TimedJob(MainWindowLogic& form, const std::string& source, const std::string& target,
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
  const double t0 = CpuMs();
  c.SourcePathEdit.SetText(source);
  form.GoClicked();
  return CpuMs() - t0;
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
  double engine[5], drawn[5];
  for (int round = 0; round < 5; ++round) {
    engine[round] = TimedJob(alone, argv[1], argv[2], argv[3]);
    drawn[round] = TimedJob(window.form(), argv[1], argv[2], argv[3]);
  }
  std::sort(engine, engine + 5);
  std::sort(drawn, drawn + 5);
  std::printf("window %.1f ms, logic alone %.1f ms (processor time, medians), ratio %.2f\n",
              drawn[2], engine[2], drawn[2] / engine[2]);
  return 0;
}
