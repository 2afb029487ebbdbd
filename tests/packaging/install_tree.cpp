// What `cmake --install` puts on a machine, installed into a folder of the test's own: both
// programs, their menu entries and icons, and the software centre's description, each valid
// by the desktop's own checkers, and the icons the very pictures the programs draw.

#include "chatwindow/ChatClientIcon.h"
#include "support/ImageDifference.h"
#include "support/RunTool.h"
#include "window/Pictures.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Each id is the base name of a program's desktop file and of its icons, and also the value its
// Icon key must hold. The tests build installed paths from it, so a renamed id has to change in
// all those places together.
const QString kBrimlowId = QStringLiteral("io.brimlow.Brimlow");
const QString kChatClientId = QStringLiteral("io.brimlow.ChatClient");
// Pixel widths, each also the height: 48 stands for the folder 48x48. A size added here is
// demanded of both programs at once, as a file that is present and as a picture that matches. The
// scalable icon test reads the 128 pixel file by a path of its own, so 128 has to stay installed.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The value of a key in the [Desktop Entry] group of a desktop file.
QString desktopValue(const QString &path, const QString &key)
{
    QFile file(path);
    // An unreadable file gives the same empty string as a missing key. The callers compare with
    // text that is not empty, so both cases fail there.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        // The equals sign is part of what is matched, so a search for Name passes over a
        // translated Name[de]= line. The first match wins, and nothing is trimmed: for Icon the
        // value starts at index 5, straight after "Icon=".
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return {};
}

// QImage's equality also compares the pixel format, and a PNG read from disk need not have the
// format a pixmap converts to. Both sides go through here so that only the pixels decide.
QImage asArgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}


} // namespace

// The tests share one install, made once in initTestCase and then looked at through prefix_. Qt
// Test pairs a slot with the one of the same name ending in _data and runs it once for each row,
// so the two must be renamed together.
class InstallTreeTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots and leaves them out if it fails, so a broken
    // install is told once instead of as a missing file in row after row.
    void initTestCase()
    {
        QVERIFY(prefix_.isValid());
        // The --prefix option overrides the prefix the build was configured with, for this run
        // only.
        const ToolRun install = RunTool(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                                               QStringLiteral("--prefix"), prefix_.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void filesArePresent_data()
    {
        QTest::addColumn<QString>("path");
        QStringList paths{QStringLiteral("bin/brimlow"), QStringLiteral("bin/brimlow-chatclient"),
                          QStringLiteral("share/applications/io.brimlow.Brimlow.desktop"),
                          QStringLiteral("share/applications/io.brimlow.ChatClient.desktop"),
                          QStringLiteral("share/metainfo/io.brimlow.Brimlow.metainfo.xml"),
                          QStringLiteral("share/man/man1/brimlow.1.gz"), QStringLiteral("share/man/man1/brimlow-chatclient.1.gz"),
                          QStringLiteral("share/doc/brimlow/copyright")};
        // Each id adds one scalable icon and eight sized ones, so with the eight paths above there
        // are 8 + 2 * 9 = 26 rows.
        for (const QString &id : {kBrimlowId, kChatClientId}) {
            paths << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(id);
            for (int size : kIconSizes)
                paths << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
        }
        for (const QString &path : paths)
            QTest::newRow(qPrintable(path)) << path;
    }

    void filesArePresent()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(prefix_.filePath(path)), "not installed");
        if (path.startsWith(QStringLiteral("bin/")))
            QVERIFY(QFileInfo(prefix_.filePath(path)).isExecutable());
    }

    void iconsAreTheProgramsPictures_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<int>("size");
        for (int size : kIconSizes) {
            QTest::addRow("Brimlow %d", size) << kBrimlowId << Pictures::windowIcon() << size;
            QTest::addRow("chat client %d", size) << kChatClientId << ChatClientIcon::icon() << size;
        }
    }

    void iconsAreTheProgramsPictures()
    {
        QFETCH(QString, id);
        QFETCH(QIcon, icon);
        QFETCH(int, size);
        // A missing or unreadable file gives a null image of size 0x0, which the size check below
        // catches before any pixels are compared.
        const QImage installed(prefix_.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id)));
        QCOMPARE(installed.size(), QSize(size, size));
        // The ratio of 1.0 asks for exactly size by size pixels whatever the screen's scaling. The
        // match must be exact, so a change to a drawn icon needs the installed PNG files made
        // anew.
        QCOMPARE(asArgb(installed), asArgb(icon.pixmap(QSize(size, size), 1.0).toImage()));
    }

    void scalableIconsAreTheSamePicture_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("Brimlow") << kBrimlowId;
        QTest::newRow("chat client") << kChatClientId;
    }

    void scalableIconsAreTheSamePicture()
    {
        QFETCH(QString, id);
        const QString rsvg = NeedTool("rsvg-convert", "librsvg2-bin");
        QVERIFY(!rsvg.isEmpty());
        // The picture goes into the temporary folder and is removed with it. The id in its name
        // keeps the two rows from writing over each other.
        const QString drawn = prefix_.filePath(id + QStringLiteral("-128.png"));
        const ToolRun convert = RunTool(rsvg, {QStringLiteral("-w"), QStringLiteral("128"), QStringLiteral("-h"), QStringLiteral("128"),
                                       prefix_.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(id)),
                                       QStringLiteral("-o"), drawn});
        QVERIFY2(convert.exitCode == 0, qPrintable(convert.output));
        const QImage fromSvg = asArgb(QImage(drawn));
        const QImage png = asArgb(QImage(prefix_.filePath(QStringLiteral("share/icons/hicolor/128x128/apps/%1.png").arg(id))));
        QCOMPARE(fromSvg.size(), png.size());
        const double difference = MeanChannelDifference(fromSvg, png);
        // The SVG is drawn by another renderer, whose smoothed edges need not equal the PNG's to
        // the last bit, so a small mean difference is let through: 3.9 passes and 4.0 fails.
        QVERIFY2(difference < 4.0, qPrintable(QStringLiteral("differs by %1 per channel").arg(difference)));
    }

    void desktopEntriesAreValidAndPointAtTheInstall_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("program");
        QTest::newRow("Brimlow") << kBrimlowId << QStringLiteral("brimlow");
        QTest::newRow("chat client") << kChatClientId << QStringLiteral("brimlow-chatclient");
    }

    void desktopEntriesAreValidAndPointAtTheInstall()
    {
        QFETCH(QString, id);
        QFETCH(QString, program);
        const QString validate = NeedTool("desktop-file-validate", "desktop-file-utils");
        QVERIFY(!validate.isEmpty());
        const QString entry = prefix_.filePath(QStringLiteral("share/applications/%1.desktop").arg(id));
        const ToolRun check = RunTool(validate, {entry});
        // The validator can print warnings and still exit with 0, so its output has to be empty as
        // well.
        QVERIFY2(check.exitCode == 0 && check.output.trimmed().isEmpty(), qPrintable(check.output));
        // The whole value is compared: a folder before the program's name or an argument after it
        // would fail. The bare name is then looked for in bin below.
        QCOMPARE(desktopValue(entry, QStringLiteral("Exec")), program);
        QCOMPARE(desktopValue(entry, QStringLiteral("Icon")), id);
        QVERIFY(QFile::exists(prefix_.filePath(QStringLiteral("bin/") + program)));
    }

    void metainfoIsValidWithItsScreenshot()
    {
        const QString appstream = NeedTool("appstreamcli", "appstream");
        QVERIFY(!appstream.isEmpty());
        const QString metainfo = prefix_.filePath(QStringLiteral("share/metainfo/io.brimlow.Brimlow.metainfo.xml"));
        // With --no-net the checker leaves web addresses unvisited, so the result does not hang on
        // a connection.
        const ToolRun check = RunTool(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));

        // The screenshot it names is the one kept beside it, at the size it gives.
        QFile file(metainfo);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The groups are the width, the height and the file name after the last slash: an address
        // ending in /shots/main.png gives main.png. The attributes must stand in this order, and
        // only the first match is looked at.
        const QRegularExpressionMatch image =
            QRegularExpression(QStringLiteral("<image type=\"source\" width=\"(\\d+)\" height=\"(\\d+)\">[^<]*/([^/<]+\\.png)</image>"))
                .match(text);
        QVERIFY2(image.hasMatch(), "no screenshot in the metainfo");
        const QImage shot(QStringLiteral(SOURCE_DIR "/packaging/screenshots/") + image.captured(3));
        // A screenshot that is not in the folder loads as 0x0 and fails here.
        QCOMPARE(shot.size(), QSize(image.captured(1).toInt(), image.captured(2).toInt()));
        // The limit is 204800 bytes, and a file of just that size is already too large.
        QVERIFY2(QFileInfo(QStringLiteral(SOURCE_DIR "/packaging/screenshots/") + image.captured(3)).size() < 200 * 1024,
                 "the screenshot is too large for a software centre");
    }

    // The chat client's build file is renamed on the way in; the installed one must still be the
    // program, under the name it tells.
    void theInstalledProgramsRun_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("version");
        // The compiler joins the version literal with its neighbours. The output is compared
        // whole, so the final newline counts and an extra line would fail.
        QTest::newRow("Brimlow") << QStringLiteral("bin/brimlow") << QStringLiteral("Brimlow " BRIMLOW_VERSION "\n");
        QTest::newRow("chat client") << QStringLiteral("bin/brimlow-chatclient")
                                     << QStringLiteral("brimlow-chatclient " BRIMLOW_VERSION "\n");
    }

    void theInstalledProgramsRun()
    {
        QFETCH(QString, program);
        QFETCH(QString, version);
        const ToolRun run = RunTool(prefix_.filePath(program), {QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output, version);
    }

    void nothingIsInstalledUnderTheBuildsShortName()
    {
        QVERIFY2(!QFile::exists(prefix_.filePath(QStringLiteral("bin/chatclient"))), "a command too generic for a distribution");
    }

private:
    // As a member the folder outlasts the single tests, and it is deleted with everything in it
    // when the test object goes.
    QTemporaryDir prefix_;
};

// The icon tests make pixmaps, which need a GUI application object. This macro creates one; its
// guiless sibling would not do.
QTEST_MAIN(InstallTreeTest)
#include "install_tree.moc"
