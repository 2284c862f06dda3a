#pragma once
// The Help menu's texts: how to use the window, from the README built into
// the program (so that it always describes the program it comes with), and
// the version and licence.
#include <QString>

class QWidget;

namespace tivoran {

// The README's section on the window, as Markdown; empty when the README
// holds no such section.
QString UsageText();
// Finds the section on the window in a README: from its heading to the next
// heading of the same level.
QString UsageSection(const QString& readme);
// The program's name, version and licence.
QString AboutText();
// A window that shows the usage text and scrolls; made once and raised again
// when asked for while it is open.
void ShowUsageWindow(QWidget* owner);

}  // namespace tivoran
