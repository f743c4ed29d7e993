#pragma once

#include <QLocale>

class QCoreApplication;

// The window's texts in the user's language: Qt's own (its dialogs'
// buttons) where Qt ships them, and ours from the translations built into
// the program. A language we have no translation for stays English, the
// texts' source.
namespace Translations {

// Installs the translators for locale into app; false when none of ours
// matched (the texts stay English).
bool install(QCoreApplication &app, const QLocale &locale = QLocale::system());

} // namespace Translations
