#pragma once

#include <QByteArray>
#include <QString>

// Makes a FIFO at path, readable and writable by its owner only; false
// when it cannot.
bool makeFifo(const QString &path);

// The reading end of a FIFO, opened without blocking, as a game holds its
// command pipe.
class FifoReader
{
public:
    explicit FifoReader(const QString &path);
    ~FifoReader();
    FifoReader(const FifoReader &) = delete;
    FifoReader &operator=(const FifoReader &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Everything written so far.
    QByteArray readAll() const;

private:
    int m_fd = -1;
};
