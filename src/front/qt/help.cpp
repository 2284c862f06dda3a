/*
 * Pulls the section on using the window out of the README built into the program's resources,
 * shows it as Markdown in a scrolling dialog, and builds the About text. UsageText reads the
 * resource and hands it to UsageSection, which cuts from the heading to the next top- or
 * second-level heading outside fenced code. ShowUsageWindow keeps one dialog in a static guarded
 * pointer and remakes it only when it is gone or belongs to another owner.
 */
#include "front/qt/help.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "version.h"

namespace tivoran {

namespace {

constexpr const char* kUsageHeading = "## Using the window";

}  // namespace

QString UsageSection(const QString& readme) {
  const QString heading = QString::fromLatin1(kUsageHeading);
  // The heading counts only at the start of a line, so a match elsewhere must follow a newline;
  // that match points at the newline, and the next step moves one past it.
  qsizetype start = readme.startsWith(heading) ? 0 : readme.indexOf(QLatin1Char('\n') + heading);
  if (start < 0) return {};
  if (start > 0) ++start;
  // The section ends where a heading of its level or above starts; a "#"
  // inside a fenced block of code is no heading.
  qsizetype end = readme.size();
  bool fenced = false;
  qsizetype line = readme.indexOf(QLatin1Char('\n'), start);
  // Walks from line start to line start and stops when a newline is the text's last character,
  // leaving end at the text's size.
  while (line >= 0 && line + 1 < readme.size()) {
    const qsizetype next = line + 1;
    const QStringView text = QStringView(readme).mid(next);
    if (text.startsWith(QLatin1String("```"))) fenced = !fenced;
    if (!fenced &&
        (text.startsWith(QLatin1String("# ")) || text.startsWith(QLatin1String("## ")))) {
      end = next;
      break;
    }
    line = readme.indexOf(QLatin1Char('\n'), next);
  }
  return readme.mid(start, end - start).trimmed();
}

QString UsageText() {
  QFile readme(QStringLiteral(":/doc/README.md"));
  if (!readme.open(QIODevice::ReadOnly)) return {};
  return UsageSection(QString::fromUtf8(readme.readAll()));
}

QString AboutText() {
  return QCoreApplication::translate(
             "MainWindow",
             "Tivoran %1\n\n"
             "Times, synchronises and converts text subtitle files.\n\n"
             "Licence: GPL-3.0-or-later (the GNU General Public License, version 3 or any "
             "later version). There is no warranty.")
      .arg(QStringLiteral(TIVORAN_VERSION));
}

void ShowUsageWindow(QWidget* owner) {
  static QPointer<QDialog> shown;
  // The guarded pointer turns null once the dialog is deleted, for instance with its owner, so a
  // dead dialog is never shown.
  if (!shown || shown->parentWidget() != owner) {
    delete shown.data();
    auto* window = new QDialog(owner);
    window->setObjectName(QStringLiteral("UsageWindow"));
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "Tivoran Usage"));
    auto* layout = new QVBoxLayout(window);
    auto* text = new QTextBrowser(window);
    text->setObjectName(QStringLiteral("UsageText"));
    text->setOpenExternalLinks(true);
    text->setMarkdown(UsageText());
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
    layout->addWidget(buttons);
    // About 90 characters wide and 40 lines high, no larger than the screen;
    // it scrolls for the rest.
    const QFontMetrics metrics(text->font());
    QSize size(metrics.averageCharWidth() * 96, metrics.lineSpacing() * 42);
    if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
      // The wanted size is capped at nine tenths of the screen's free area.
      size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    window->resize(size);
    shown = window;
  }
  shown->show();
  shown->raise();
  shown->activateWindow();
}

}  // namespace tivoran
