#pragma once

#include "alerts/alert.h"
#include "status/serverdetails.h"

#include <QString>
#include <QStringList>
#include <optional>

// When an alert speaks: each answer of its server is compared with what
// the alert remembers of the answer before, so that it speaks once when
// its event happens and not again while the state stays.
namespace AlertConditions {

// What an alert remembers of its server's last answer. Before the first
// answer nothing holds and nobody is there: an alert set while its
// condition holds already speaks at the first answer (a match start
// alone needs a Standby seen first).
struct Memory
{
    bool standingBy = false; // KTX's status read "Standby"
    bool holding = false;    // a free slot, or exactly one more player needed
    QStringList friendsThere;

    friend bool operator==(const Memory &, const Memory &) = default;
};

// The notice's text when this answer makes alert speak; memory follows
// the answer either way. friends: the Friends list.
std::optional<QString> observe(const Alert &alert, Memory &memory, const ServerDetails &details,
                               const QStringList &friends);

// The notice's texts, one line each, server texts readable:
// "A match starts on NAME — Countdown, dm2, 4on4",
// "A slot is free on NAME — 7 of 8 players, dm2",
// "NAME needs 1 more player — 4on4, dm2",
// "Milton and Ann joined NAME — dm2, 4on4".
QString noticeText(const Alert &alert, const ServerDetails &details,
                   const QStringList &arrivedFriends = {});

} // namespace AlertConditions
