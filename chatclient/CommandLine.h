#pragma once

#include "network/NetworkSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

// chatclient's options. Without any it is the practice room, which may start with players of
// its own; with --irc it joins a channel at start:
//     chatclient [--practice-players N [--practice-seed S]]
//     chatclient --irc HOST:PORT --nick NAME --channel '#room' [--tls] [--tls-ca FILE]
//                [--password-file FILE] [--tls-cert FILE [--tls-key FILE]]
//                [--account NAME --account-password-file FILE] [--login-optional]
//                [--burst N] [--interval MS]
namespace CommandLine {

// Practice players to add at start, and the seed they are drawn from.
struct PracticeStart
{
    int players = 0;
    quint32 seed = 1;
};

struct Options
{
    std::optional<NetworkSettings> network;
    std::optional<PracticeStart> practice;
};

struct Result
{
    Options options;
    std::optional<QString> error; // what is wrong with the command line, for standard error
};

// Declares every option on the parser, with --help and --version, which print and end the
// program when given. Reads the password file when one is named.
Result read(QCommandLineParser &parser, const QStringList &arguments);

} // namespace CommandLine
