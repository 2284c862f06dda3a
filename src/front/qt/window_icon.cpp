/*
 * Tries the installed SVG relative to the executable's directory, then the icon theme, then a
 * source-tree path fixed at build time.
 */
#include "front/qt/window_icon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tivoran {

QIcon WindowIcon() {
  // bin/tivoran-window and share/icons/... below the same prefix.
  const QString installed =
      QDir(QCoreApplication::applicationDirPath())
          .filePath(QStringLiteral("../share/icons/hicolor/scalable/apps/tivoran.svg"));
  // The installed file wins over a theme icon of the same name.
  if (QFileInfo::exists(installed)) return QIcon(installed);
  QIcon themed = QIcon::fromTheme(QStringLiteral("tivoran"));
  if (!themed.isNull()) return themed;
#ifdef TIVORAN_SOURCE_ICON
  const QString source = QStringLiteral(TIVORAN_SOURCE_ICON);
  if (QFileInfo::exists(source)) return QIcon(source);
#endif
  return {};
}

}  // namespace tivoran
