/*
 * Loads a locale's Qt texts and the program's own, and installs whichever are found.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace Translations {

namespace {
bool installOne(QCoreApplication &app, const QLocale &locale, const QString &name,
                const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(locale, name, u"_"_s, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
} // namespace

bool install(QCoreApplication &app, const QLocale &locale)
{
    // The result is ignored, as Qt's texts may be missing. Qt searches the translator installed
    // last first, so the program's texts take precedence.
    installOne(app, locale, u"qtbase"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return installOne(app, locale, u"dravimor"_s, u":/i18n"_s);
}

} // namespace Translations
