#include "front/qt/window.h"

#include <QApplication>
#include <QMainWindow>

namespace tivoran {

int RunWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tivoran");
  QMainWindow window;
  window.setWindowTitle("Tivoran V1.56");
  window.show();
  return app.exec();
}

}  // namespace tivoran
