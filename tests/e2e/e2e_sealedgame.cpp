// A sealed game with the two programs side by side: Sealed Draws on, New Game, two players
// register, two draws, Reveal Draw Seed. The room hears the seal and the seed, each with the
// record's head, the seed is kept for the owner's eyes only until it is said, and
// `brimlow --verify` finds the day's record whole and every draw following from the seed.

#include "support/E2eSession.h"
#include "support/WaitLimits.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

namespace {

// The hex after the start of the first log line with this start (1), or the record's head
// that ends it (2).
QString hexOfLine(const QStringList &log, const QString &start, int part = 1)
{
    const QRegularExpression line(u"^"_s + QRegularExpression::escape(start) +
                                  u"([0-9a-f]{64}) \\(record ([0-9a-f]{64})\\)$"_s);
    for (const QString &entry : log) {
        if (const QRegularExpressionMatch match = line.match(entry); match.hasMatch())
            return match.captured(part);
    }
    return {};
}

QStringList filesNamed(const QString &folder, const QString &pattern)
{
    QStringList found;
    QDirIterator files(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    return found;
}

} // namespace

class EndToEndSealedGame : public QObject
{
    Q_OBJECT

private:
    static bool click(E2eSession &session, const QString &button, const QString &thenInLog, int times = 1)
    {
        return session.clickButton(button) && session.chat().waitForLogLine(thenInLog, 15000, times);
    }

private slots:
    void aSealedGameIsChecked()
    {
        QTemporaryDir data;
        E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        session.setProgramVariable(u"XDG_DATA_HOME"_s, data.path());
        QVERIFY2(session.start(), qPrintable(session.error()));

        QVERIFY2(session.chooseMenu(u"Settings"_s, u"Sealed Draws"_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command2"_s, u"Host: Please ESP me a $ to get on the list!"_s), qPrintable(session.error()));
        // The players register once the room has heard the seal, so the log's order is known.
        QTRY_VERIFY_WITH_TIMEOUT(!hexOfLine(session.chat().log(), u"Host: Draws are sealed: "_s).isEmpty(), kPatientMs);
        const QStringList kept = filesNamed(data.path(), u"RecoverSeed.bak"_s);
        QCOMPARE(kept.size(), 1);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(QFileInfo(kept.first()).permissions().testFlag(QFileDevice::ReadOwner));
        QVERIFY(!(QFileInfo(kept.first()).permissions() & others));
        QVERIFY(session.chat().espHost(u"Bob"_s, u"$"_s));
        QVERIFY(session.chat().espHost(u"Ann"_s, u"$"_s));
        QVERIFY2(session.chat().waitForLogLine(u"ESP from Ann: $"_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command1"_s, u"ESP to Ann: Gotcha!"_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command5"_s, u"Host: The Next Player is..."_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command5"_s, u"Host: The Next Player is..."_s, 2), qPrintable(session.error()));
        QVERIFY2(session.chooseMenu(u"Settings"_s, u"Reveal Draw Seed"_s), qPrintable(session.error()));
        QTRY_VERIFY_WITH_TIMEOUT(!hexOfLine(session.chat().log(), u"Host: Draw seed: "_s).isEmpty(), kPatientMs);

        const QStringList log = session.chat().log();
        const QString seal = hexOfLine(log, u"Host: Draws are sealed: "_s);
        const QString seed = hexOfLine(log, u"Host: Draw seed: "_s);
        QVERIFY2(!seal.isEmpty() && !seed.isEmpty(), qPrintable(log.join(u'\n')));
        QCOMPARE(QString::fromLatin1(
                     QCryptographicHash::hash(QByteArray::fromHex(seed.toLatin1()), QCryptographicHash::Sha256).toHex()),
                 seal);
        // The seal comes right after the call for registrations.
        QVERIFY(log.at(log.indexOf(u"Host: Please ESP me a $ to get on the list!"_s) + 1)
                    .startsWith(u"Host: Draws are sealed: "_s + seal + u" (record "_s));
        QVERIFY(filesNamed(data.path(), u"RecoverSeed.bak"_s).isEmpty());

        const QStringList records = filesNamed(data.path(), u"*.jsonl"_s);
        QCOMPARE(records.size(), 1);
        QVERIFY(records.first().contains(u"/records/"_s));
        // The heads the room heard are the digests of the seal's and the seed's own lines.
        QFile record(records.first());
        QVERIFY(record.open(QIODevice::ReadOnly));
        QStringList sealAndReveal;
        for (const QByteArray &line : record.readAll().split('\n')) {
            if (line.contains("\"event\":\"seal\"") || line.contains("\"event\":\"reveal\""))
                sealAndReveal << QString::fromLatin1(QCryptographicHash::hash(line, QCryptographicHash::Sha256).toHex());
        }
        QCOMPARE(sealAndReveal, (QStringList{hexOfLine(log, u"Host: Draws are sealed: "_s, 2),
                                             hexOfLine(log, u"Host: Draw seed: "_s, 2)}));

        QProcess verify;
        verify.start(QStringLiteral(BRIMLOW_BINARY), {u"--verify"_s, records.first()});
        QVERIFY(verify.waitForFinished(30'000));
        const QString said = QString::fromUtf8(verify.readAllStandardOutput());
        QVERIFY2(verify.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains(u"2 of its 2 draws follow"_s), qPrintable(said));
        QVERIFY2(said.contains(u"the chain is intact"_s), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(EndToEndSealedGame)
#include "e2e_sealedgame.moc"
