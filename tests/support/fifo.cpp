/*
 * Creates FIFOs and drains them without waiting for a writer.
 */
#include "fifo.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool makeFifo(const QString &path)
{
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

FifoReader::FifoReader(const QString &path)
    : m_fd(open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK))
{
}

FifoReader::~FifoReader()
{
    if (m_fd >= 0)
        close(m_fd);
}

QByteArray FifoReader::readAll() const
{
    QByteArray all;
    char buffer[8192];
    ssize_t n = 0;
    // Ends at 0, when no writer has the FIFO open, or at -1, when one does but nothing is left to
    // read.
    while ((n = read(m_fd, buffer, sizeof buffer)) > 0)
        all.append(buffer, qsizetype(n));
    return all;
}
