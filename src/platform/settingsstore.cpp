#include "platform/settingsstore.h"

#include <QFile>
#include <QStringList>
#include <optional>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The separators between the parts of a written value: each comma outside
// quotes with the blanks around it, as they stand. Quotes and escapes are
// stepped over as QSettings reads them.
QStringList separatorsOf(QStringView written)
{
    QStringList separators;
    bool quoted = false;
    qsizetype taken = 0; // where the last separator ended
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            qsizetype from = i;
            while (from > taken && isBlank(written[from - 1]))
                --from;
            qsizetype to = i + 1;
            while (to < written.size() && isBlank(written[to]))
                ++to;
            separators << written.sliced(from, to - from).toString();
            taken = to;
            i = to - 1;
        }
    }
    return separators;
}

// The text after "key=" in [section] of an INI file, as it stands there;
// the last one when the key is there twice, as QSettings reads it.
std::optional<QString> writtenValue(const QString &fileName, const QString &section,
                                    const QString &key)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    std::optional<QString> found;
    bool inSection = false;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inSection = line.endsWith(u']') && line.sliced(1, line.size() - 2) == section;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (inSection && equals > 0 && line.first(equals).trimmed() == key)
            found = line.sliced(equals + 1).trimmed().toString();
    }
    return found;
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Dravimor"),
                 QStringLiteral("Dravimor"))
{
}

QString QtSettingsStore::read(const QString &section, const QString &key,
                              const QString &defaultValue) const
{
    const QVariant value = m_settings.value(section + u'/' + key);
    if (!value.isValid())
        return defaultValue;
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return wholeText(value.toStringList(), section, key);
    return value.toString();
}

// A value typed by hand with commas outside quotes ("names=Bolt01, Ranger")
// is one text to the person who typed it, but QSettings reads it as a list
// of parts. The parts (as QSettings unescaped them) are joined again with
// the separators as they stand in the file.
QString QtSettingsStore::wholeText(const QStringList &parts, const QString &section,
                                   const QString &key) const
{
    if (parts.isEmpty())
        return QString();
    const std::optional<QString> written = writtenValue(m_settings.fileName(), section, key);
    const QStringList separators = written ? separatorsOf(*written) : QStringList();
    if (separators.size() != parts.size() - 1)
        return parts.join(u", ");
    QString text = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i)
        text += separators[i - 1] + parts[i];
    return text;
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
