#pragma once

// How the user joins a server: to play, to watch as a spectator, or to
// watch through a QuakeWorld TV proxy.
enum class JoinKind
{
    Play,
    Observe,
    Qtv
};
