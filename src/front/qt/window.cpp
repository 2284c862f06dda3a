#include "front/qt/window.h"

#include <QApplication>
#include <QTimer>

#include "front/qt/main_window.h"
#include "front/qt/text_codec.h"
#include "front/qt/translation.h"
#include "front/qt/window_icon.h"

namespace tivoran {

// The style stays the one the platform chose (or -style and
// QT_STYLE_OVERRIDE named): the window looks like the rest of the desktop.
void PrepareApplication() {
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  QApplication::setDesktopFileName(QStringLiteral("tivoran"));
  QApplication::setWindowIcon(WindowIcon());
  InstallTranslations();
}

std::unique_ptr<MainWindow> OpenMainWindow() {
  auto window = std::make_unique<MainWindow>();
  window->UseSettings(std::make_unique<WindowSettings>());
  return window;
}

int RunWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  PrepareApplication();
  std::unique_ptr<MainWindow> opened = OpenMainWindow();
  MainWindow& window = *opened;
  window.show();
  // A file named on the command line (as a file manager does) is the source;
  // it is taken once the window is up, so that its boxes have an owner.
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) {
    const std::string path = FileNameBytes(args.at(1));
    QTimer::singleShot(0, &window, [&window, path] { window.OpenSourceArgument(path); });
  }
  return app.exec();
}

}  // namespace tivoran
