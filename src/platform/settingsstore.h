#pragma once

#include <QSettings>
#include <QString>

// The per-user settings store: texts addressed by section and key under
// the application "Dravimor". Reading a missing key gives the default.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString &section, const QString &key,
                         const QString &defaultValue) const = 0;
    virtual void write(const QString &section, const QString &key, const QString &value) = 0;
    // Makes the writes lasting; false when they could not be stored.
    virtual bool sync() = 0;
};

// QSettings in the user's configuration folder: Dravimor/Dravimor.conf.
// Tests point it elsewhere with QSettings::setPath. Every value reads as
// the text it is, one typed by hand with commas included.
class QtSettingsStore final : public SettingsStore
{
public:
    QtSettingsStore();
    QString fileName() const;
    QString read(const QString &section, const QString &key,
                 const QString &defaultValue) const override;
    void write(const QString &section, const QString &key, const QString &value) override;
    bool sync() override;

private:
    QString wholeText(const QStringList &parts, const QString &section, const QString &key) const;

    mutable QSettings m_settings;
};
