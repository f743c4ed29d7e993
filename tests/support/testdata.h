#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a test fixture under tests/data.
QByteArray fixture(const QString &relativePath);
QString fixturePath(const QString &relativePath);
