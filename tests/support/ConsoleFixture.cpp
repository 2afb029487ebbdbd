#include "support/ConsoleFixture.h"

#include "files/DataFolder.h"
#include "files/ListFileStore.h"
#include "window/NameList.h"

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
    while (firstMarker < lines.size() && !lines.at(firstMarker).endsWith(marker))
        ++firstMarker;
    setChatLog(lines.first(firstMarker));
    chat.setDuringRequest([this, lines, marker](const InProcessChatClient::Request &request) {
        if (request.op == InProcessChatClient::Op::Communicate && request.textText() == marker.mid(2)) {
            setChatLog(lines);
            chat.setDuringRequest(nullptr);
        }
    });
}

namespace {
QStringList describe(const ListFile::Lists &lists)
{
    QStringList lines;
    for (const ListFile::List list : ListFile::kAllLists)
        lines << ListFile::keyOf(list) + QStringLiteral(": ") + lists[list].join(u'|');
    return lines;
}
} // namespace

QStringList ConsoleFixture::windowLists() const
{
    ListFile::Lists lists;
    for (const ListFile::List list : ListFile::kAllLists)
        lists[list] = NameList::Names(NameList::Control(window->ui, list));
    return describe(lists);
}

QStringList ConsoleFixture::snapshotLists()
{
    const ListFile::Loaded loaded = ListFile::load(DataFolder::filePath(DataFolder::kRecoveryFile));
    if (!loaded.lists)
        return {QStringLiteral("no snapshot: ") + loaded.failure->describe()};
    // The file holds each list in the order the window showed it, so it compares line by line.
    return describe(*loaded.lists);
}
