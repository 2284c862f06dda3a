#include "front/qt/window.h"

#include <QApplication>
#include <QStyleFactory>

#include "front/qt/main_window.h"

namespace tivoran {

int RunWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  QApplication::setDesktopFileName(QStringLiteral("tivoran"));
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  MainWindow window;
  window.show();
  return app.exec();
}

}  // namespace tivoran
