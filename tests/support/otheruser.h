#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <sys/types.h>

// Another real user than the one the test runs as: the unprivileged user
// nobody. Acting as them needs root, which CI has.
namespace OtherUser {

// Whether this process may act as nobody (it runs as root).
bool available();
uid_t uid();
gid_t gid();

// Runs body in a child process as nobody and returns what it gave back;
// nullopt when the child could not become nobody.
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()> &body);

} // namespace OtherUser
