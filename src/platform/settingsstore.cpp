#include "platform/settingsstore.h"

QtSettingsStore::QtSettingsStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Dravimor"),
                 QStringLiteral("Dravimor"))
{
}

QString QtSettingsStore::read(const QString &section, const QString &key,
                              const QString &defaultValue) const
{
    const QVariant value = m_settings.value(section + u'/' + key);
    return value.isValid() ? value.toString() : defaultValue;
}

void QtSettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    m_settings.setValue(section + u'/' + key, value);
}

bool QtSettingsStore::sync()
{
    m_settings.sync();
    // A format error only says the file held junk when it was read; the
    // writes went through all the same.
    return m_settings.status() != QSettings::AccessError;
}

QString QtSettingsStore::fileName() const
{
    return m_settings.fileName();
}
