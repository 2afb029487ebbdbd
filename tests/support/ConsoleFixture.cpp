/*
 * Builds the real window on the in-process chat client and, when asked, loads and shows it with
 * the start-up requests cleared; the log helpers then set what the chat client delivers.
 */
#include "support/ConsoleFixture.h"

ConsoleFixture::ConsoleFixture(bool load, double clockSpeed, bool completeAtOnce) : ChatFixture(clockSpeed)
{
    window = std::make_unique<frmBrimlow>(chat, boxes, dialogs);
    // Every control exists from the start, as it does once the window has painted.
    if (completeAtOnce)
        window->CompleteBuild();
    if (load) {
        if (!window->Load())
            qFatal("the window did not start up");
        window->show();
        chat.clearRequests();
    }
}

ConsoleFixture::~ConsoleFixture()
{
    window.reset();
}

void ConsoleFixture::setChatLog(const QStringList &lines)
{
    chat.setDeliveredLog(InProcessChatClient::deliveryOf(lines));
}

void ConsoleFixture::setChatLogFromNewGame(const QStringList &lines)
{
    const QString marker = QStringLiteral(": *** Starting Brimlow ***");
    qsizetype firstMarker = 0;
    // Without a marker line this stops at the list's size, and the whole log is delivered from the
    // start.
    while (firstMarker < lines.size() && !lines.at(firstMarker).endsWith(marker))
        ++firstMarker;
    setChatLog(lines.first(firstMarker));
    chat.setDuringRequest([this, lines, marker](const InProcessChatClient::Request &request) {
        // mid(2) drops the leading colon and space, which belong to the log line and not to the
        // text sent.
        if (request.op == InProcessChatClient::Op::Communicate && request.textText() == marker.mid(2)) {
            setChatLog(lines);
            chat.setDuringRequest(nullptr);
        }
    });
}
