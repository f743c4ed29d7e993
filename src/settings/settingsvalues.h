#pragma once

#include <QString>
#include <QStringList>

// The start-up settings: section "Startup" of the per-user store, 25 keys,
// every value a text.
namespace StartupSettings {

inline const QString kSection = QStringLiteral("Startup");

// The 25 keys in the order shut-down writes them.
QStringList writeOrder();

// A stored window place (top, left, height: twips as a decimal number);
// a text that does not read as a number gives the default.
float readPlace(const QString &text, float defaultValue);
// The decimal text of a window place: a whole number as plain digits.
QString formatPlace(float twips);
// A stored check-box value: 0 or 1, anything else gives the default.
int readCheck(const QString &text, int defaultValue);
// A stored top or left beyond the screen's edge comes back at 10; a
// negative one stays.
float clampPlace(float value, float screenExtent);

} // namespace StartupSettings
