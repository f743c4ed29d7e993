/*
 * Lists the keys of the start-up settings and converts their texts to numbers and back. The
 * functions share no state, and the readers answer a text they cannot use with the caller's
 * default.
 */
#include "settings/settingsvalues.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace StartupSettings {

namespace {
constexpr float kMaxPlace = 1e7f; // twips: about 176 metres
}

// Twelve fixed keys, then 5 + 4 + 4 numbered ones counted from 0, make 25.
QStringList writeOrder()
{
    QStringList keys{u"Top"_s,          u"Left"_s,        u"quakedir"_s,    u"Height"_s,
                     u"startquest"_s,   u"sortbyspeed"_s, u"sortbymap"_s,   u"sortquest"_s,
                     u"startupquest"_s, u"updatetime"_s,  u"updatequest"_s, u"pingall"_s};
    for (int i = 0; i < 5; ++i)
        keys << u"recentlist"_s + QString::number(i);
    for (int i = 0; i < 4; ++i)
        keys << u"uname"_s + QString::number(i);
    for (int i = 0; i < 4; ++i)
        keys << u"uaddress"_s + QString::number(i);
    return keys;
}

float readPlace(const QString &text, float defaultValue)
{
    // toFloat() accepts "nan" and "inf" as numbers, so ok alone is not enough.
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    // Far beyond any screen is no place either: it would not fit the
    // window system's coordinates.
    return ok && std::isfinite(value) && std::fabs(value) <= kMaxPlace ? value : defaultValue;
}

QString formatPlace(float twips)
{
    // The bound keeps the cast within qint64. 1500 gives "1500" and 12.5 gives "12.5".
    if (twips == std::floor(twips) && std::fabs(twips) < 1e9f)
        return QString::number(qint64(twips));
    return QString::number(double(twips), 'g', 7);
}

int readCheck(const QString &text, int defaultValue)
{
    const QString t = text.trimmed();
    if (t == u"0"_s)
        return 0;
    if (t == u"1"_s)
        return 1;
    return defaultValue;
}

// A value equal to the extent stays; with an extent of 15000, 15001 becomes 10.
float clampPlace(float value, float screenExtent)
{
    return value > screenExtent ? 10.0f : value;
}

} // namespace StartupSettings
