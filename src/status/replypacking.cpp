#include "status/replypacking.h"

// The input zlib reads is never written to.
#define ZLIB_CONST
#include <zlib.h>

namespace ReplyPacking {

namespace {
enum Form : char
{
    AsItCame = 0,
    Deflated = 1,
};

// A small window: replies are kept only up to a few KiB, and the state
// zlib allocates for each reply stays a few KiB too.
constexpr int kWindowBits = 10;
constexpr int kMemLevel = 2;

// What replies repeat, the most common last (nearest, so cheapest to
// refer to). Only its last 1 KiB counts, the size of the window.
constexpr char kDictionary[] =
    "\\sv_gamename\\\\gamename\\\\modname\\\\protocol\\\\sv_maxclients\\\\clients\\"
    "\\qcstatus\\\\*cheats\\\\samelevel\\\\floodprot\\\\allow_spectators\\\\serverdemo\\"
    "\\needpass\\\\*qwfwd\\\\*QTV\\\\sv_antilag\\\\pm_ktjump\\\\maxfps\\\\watervis\\"
    "\\ktxbuild\\\\ktxver\\\\*z_ext\\\\*admin\\\\*progs\\so\\*qvm\\so\\*version\\MVDSV "
    "\\mode\\2on2\\mode\\4on4\\mode\\ffa\\status\\Standby\\status\\Countdown\\ min left"
    "\\teamplay\\\\deathmatch\\\\timelimit\\\\fraglimit\\\\maxspectators\\"
    "\\countrycode\\\\*gamedir\\qw\\maxclients\\\\map\\\\hostname\\"
    "\" \"\" 0 0 \"\"\n -9999 \"\\s\\\" \"\" \"red\"\n \"blue\"\n"
    "1 0 3 12 \"player\" \"\" 4 4 \"\"\n\xff\xff\xff\xffn\\";

QByteArray deflated(QByteArrayView reply)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -kWindowBits, kMemLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(1 + qsizetype(deflateBound(&z, uLong(reply.size()))), Qt::Uninitialized);
    out[0] = Deflated;
    deflateSetDictionary(&z, reinterpret_cast<const Bytef *>(kDictionary),
                         uInt(sizeof kDictionary - 1));
    z.next_in = reinterpret_cast<const Bytef *>(reply.data());
    z.avail_in = uInt(reply.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data() + 1);
    z.avail_out = uInt(out.size() - 1);
    const bool whole = deflate(&z, Z_FINISH) == Z_STREAM_END;
    const qsizetype size = 1 + qsizetype(z.total_out);
    deflateEnd(&z);
    if (!whole)
        return {};
    out.truncate(size);
    return out;
}

QByteArray inflated(QByteArrayView packed, qsizetype maxSize)
{
    z_stream z{};
    if (inflateInit2(&z, -kWindowBits) != Z_OK)
        return {};
    inflateSetDictionary(&z, reinterpret_cast<const Bytef *>(kDictionary),
                         uInt(sizeof kDictionary - 1));
    // One byte more than allowed tells a reply that is too long.
    QByteArray out(maxSize + 1, Qt::Uninitialized);
    z.next_in = reinterpret_cast<const Bytef *>(packed.data());
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const bool whole = inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_in == 0 &&
                       qsizetype(z.total_out) <= maxSize;
    const qsizetype size = qsizetype(z.total_out);
    inflateEnd(&z);
    if (!whole)
        return {};
    out.truncate(size);
    return out;
}
} // namespace

QByteArray pack(QByteArrayView reply)
{
    if (reply.isEmpty())
        return {};
    const QByteArray small = deflated(reply);
    if (!small.isEmpty() && small.size() < reply.size() + 1)
        return small;
    return asItCame(reply);
}

QByteArray asItCame(QByteArrayView reply)
{
    if (reply.isEmpty())
        return {};
    QByteArray out;
    out.reserve(reply.size() + 1);
    out.append(AsItCame).append(reply);
    return out;
}

bool isPacked(QByteArrayView packed)
{
    return !packed.isEmpty() && packed.front() == Deflated;
}

QByteArray unpack(QByteArrayView packed, qsizetype maxSize)
{
    if (packed.isEmpty() || maxSize <= 0)
        return {};
    const QByteArrayView body = packed.sliced(1);
    switch (packed.front()) {
    case AsItCame:
        return body.size() <= maxSize ? body.toByteArray() : QByteArray();
    case Deflated:
        return inflated(body, maxSize);
    default:
        return {};
    }
}

} // namespace ReplyPacking
