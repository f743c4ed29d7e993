/*
 * Reads test files below the folder compiled in as DRAVIMOR_TEST_DATA; one that can't be opened is
 * fatal.
 */
#include "testdata.h"

#include <QFile>

QString fixturePath(const QString &relativePath)
{
    return QStringLiteral(DRAVIMOR_TEST_DATA "/") + relativePath;
}

QByteArray fixture(const QString &relativePath)
{
    QFile f(fixturePath(relativePath));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing test fixture");
    return f.readAll();
}
