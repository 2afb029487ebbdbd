#pragma once

#include "support/InProcessChatClient.h"

#include <QString>
#include <QStringList>

// What every test of the window and its subsystems starts from: an empty data folder, the
// program-wide chat link and pauses reset, and a clock that runs a thousand times fast and
// notes every pause in the in-process chat client's transcript. All of it is reset again at
// the end.
class ChatFixture
{
public:
    explicit ChatFixture(double clockSpeed = 1000.0);
    ~ChatFixture();
    ChatFixture(const ChatFixture &) = delete;
    ChatFixture &operator=(const ChatFixture &) = delete;

    InProcessChatClient chat;

    // Room lines ("say|Orvick|text") and private messages ("esp|Bob|text") so far, with
    // pauses ("pause 0.5") when asked.
    QStringList transcript(bool withPauses = false) const { return chat.transcript(withPauses); }
    // Brimlow's data folder for this test run (an empty test folder).
    static QString dataFolder();
};
