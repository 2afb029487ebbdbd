// The Debian package, made by CPack from this build into a folder of the test's own: its
// name, version and dependencies, the files it carries under their installed names, what
// Debian's own checker says of it, and the programs in it running.

#include "support/RunTool.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The package names of a Depends field, every alternative of every group.
QStringList dependencyNames(const QString &depends)
{
    QStringList names;
    for (const QString &group : depends.split(u',', Qt::SkipEmptyParts)) {
        for (const QString &alternative : group.split(u'|', Qt::SkipEmptyParts))
            names << alternative.trimmed().section(u' ', 0, 0);
    }
    return names;
}

// The long options a program's --help lists ("--tls-ca" of "  --tls-ca <FILE>  With ...").
QSet<QString> longOptions(const QString &help)
{
    QSet<QString> options;
    const QRegularExpression option(QStringLiteral("^\\s+(?:-\\w, )?(--[a-z][a-z-]*)"), QRegularExpression::MultilineOption);
    for (auto match = option.globalMatch(help); match.hasNext();)
        options.insert(match.next().captured(1));
    return options;
}

} // namespace

class PackageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        dpkgDeb_ = NeedTool("dpkg-deb", "dpkg");
        QVERIFY(!dpkgDeb_.isEmpty());
        QVERIFY2(!NeedTool("dpkg-shlibdeps", "dpkg-dev").isEmpty(), "CPack finds the library dependencies with it");
        const ToolRun pack = RunTool(QStringLiteral(CPACK_COMMAND), {QStringLiteral("--config"), QStringLiteral(BUILD_DIR "/CPackConfig.cmake"),
                                                                     QStringLiteral("-B"), folder_.path()});
        QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));
        const QStringList debs = QDir(folder_.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        deb_ = folder_.filePath(debs.constFirst());
        unpacked_ = folder_.filePath(QStringLiteral("unpacked"));
        const ToolRun extract = RunTool(dpkgDeb_, {QStringLiteral("--extract"), deb_, unpacked_});
        QVERIFY2(extract.exitCode == 0, qPrintable(extract.output));
    }

    void nameAndVersion()
    {
        QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("brimlow"));
        // The programs' version, then the packaging's own revision of it.
        QVERIFY2(field(QStringLiteral("Version")).startsWith(QStringLiteral(BRIMLOW_VERSION "-")),
                 qPrintable(field(QStringLiteral("Version"))));
        const ToolRun architecture = RunTool(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
        QCOMPARE(field(QStringLiteral("Architecture")), architecture.output.trimmed());
    }

    void dependsOnWhatTheProgramsNeed_data()
    {
        QTest::addColumn<QString>("package");
        // The libraries the programs link (libqt6gui6 brings Qt's X11 plugin too, libssl3 the
        // crypto library the game record is hashed with), the session bus they talk over, and the fonts the window's layout is measured in: a minimal
        // install leaves out what is only recommended.
        for (const char *package : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6dbus6",
                                    "libqt6network6", "libssl3", "dbus-session-bus", "fonts-liberation2"})
            QTest::newRow(package) << QString::fromLatin1(package);
    }

    void dependsOnWhatTheProgramsNeed()
    {
        QFETCH(QString, package);
        QVERIFY2(dependencyNames(field(QStringLiteral("Depends"))).contains(package),
                 qPrintable(QStringLiteral("Depends: ") + field(QStringLiteral("Depends"))));
    }

    void carriesTheInstallTree_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("carried");
        for (const char *path : {"./usr/bin/brimlow", "./usr/bin/brimlow-chatclient",
                                 "./usr/share/applications/io.brimlow.Brimlow.desktop",
                                 "./usr/share/applications/io.brimlow.ChatClient.desktop",
                                 "./usr/share/metainfo/io.brimlow.Brimlow.metainfo.xml",
                                 "./usr/share/icons/hicolor/scalable/apps/io.brimlow.Brimlow.svg",
                                 "./usr/share/icons/hicolor/48x48/apps/io.brimlow.Brimlow.png",
                                 "./usr/share/icons/hicolor/scalable/apps/io.brimlow.ChatClient.svg",
                                 "./usr/share/man/man1/brimlow.1.gz", "./usr/share/man/man1/brimlow-chatclient.1.gz",
                                 "./usr/share/doc/brimlow/copyright", "./usr/share/doc/brimlow/changelog.Debian.gz"})
            QTest::newRow(path) << QString::fromLatin1(path) << true;
        // The build's own short name stays in the build.
        QTest::newRow("no /usr/bin/chatclient") << QStringLiteral("./usr/bin/chatclient") << false;
        QTest::newRow("no manual page under the short name") << QStringLiteral("./usr/share/man/man1/chatclient.1.gz") << false;
    }

    void carriesTheInstallTree()
    {
        QFETCH(QString, path);
        QFETCH(bool, carried);
        const ToolRun contents = RunTool(dpkgDeb_, {QStringLiteral("--contents"), deb_});
        QCOMPARE(contents.exitCode, 0);
        const bool found = contents.output.contains(
            QRegularExpression(QStringLiteral(" ") + QRegularExpression::escape(path) + u'$', QRegularExpression::MultilineOption));
        QVERIFY2(found == carried, carried ? "not in the package" : "in the package");
    }

    // Debian's checker at its default level: no error and no warning.
    void lintianFindsNoErrorOrWarning()
    {
        const QString lintian = NeedTool("lintian", "lintian");
        QVERIFY(!lintian.isEmpty());
        const ToolRun check = RunTool(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb_});
        const QStringList lines = check.output.split(u'\n', Qt::SkipEmptyParts);
        QStringList faults;
        for (const QString &line : lines) {
            if (line.startsWith(QStringLiteral("E: ")) || line.startsWith(QStringLiteral("W: ")))
                faults << line;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    }

    // The changelog's newest entry is the package's version, so a new version cannot ship with
    // the old entry on top.
    void changelogStartsWithThisVersion()
    {
        const ToolRun changelog = RunTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), unpacked_ + QStringLiteral("/usr/share/doc/brimlow/changelog.Debian.gz")});
        QCOMPARE(changelog.exitCode, 0);
        QCOMPARE(changelog.output.section(u'\n', 0, 0),
                 QStringLiteral("brimlow (%1) unstable; urgency=medium").arg(field(QStringLiteral("Version"))));
    }

    void copyrightNamesTheLicence()
    {
        QFile copyright(unpacked_ + QStringLiteral("/usr/share/doc/brimlow/copyright"));
        QVERIFY(copyright.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(copyright.readAll());
        QVERIFY(text.startsWith(QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
        QVERIFY(text.contains(QStringLiteral("\nFiles: *\n")));
        QVERIFY(text.contains(QStringLiteral("\nLicense: GPL-3+\n")));
        QVERIFY(text.contains(QStringLiteral("/usr/share/common-licenses/GPL-3")));
    }

    // The manual pages are written by hand: each must still tell every option the program's
    // own help lists, and each program must answer to its installed name.
    void manualPagesTellEveryOption_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("version");
        QTest::newRow("brimlow") << QStringLiteral("brimlow") << QStringLiteral("Brimlow " BRIMLOW_VERSION "\n");
        QTest::newRow("brimlow-chatclient") << QStringLiteral("brimlow-chatclient")
                                            << QStringLiteral("brimlow-chatclient " BRIMLOW_VERSION "\n");
    }

    void manualPagesTellEveryOption()
    {
        QFETCH(QString, program);
        QFETCH(QString, version);
        const QString binary = unpacked_ + QStringLiteral("/usr/bin/") + program;
        const ToolRun said = RunTool(binary, {QStringLiteral("--version")});
        QCOMPARE(said.exitCode, 0);
        QCOMPARE(said.output, version);

        const ToolRun help = RunTool(binary, {QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        const QSet<QString> options = longOptions(help.output);
        QVERIFY2(options.contains(QStringLiteral("--version")), qPrintable(help.output));

        const ToolRun page = RunTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), unpacked_ + QStringLiteral("/usr/share/man/man1/%1.1.gz").arg(program)});
        QCOMPARE(page.exitCode, 0);
        QString text = page.output;
        text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        QVERIFY2(text.startsWith(QStringLiteral(".TH %1 1 ").arg(program.toUpper())), qPrintable(text.section(u'\n', 0, 0)));
        for (const QString &option : options)
            QVERIFY2(text.contains(QRegularExpression(QRegularExpression::escape(option) + QStringLiteral("(?![a-z-])"))),
                     qPrintable(option + QStringLiteral(" is not in the manual page of ") + program));
    }

private:
    QString field(const QString &name) const
    {
        return RunTool(dpkgDeb_, {QStringLiteral("--field"), deb_, name}).output.trimmed();
    }

    QTemporaryDir folder_;
    QString dpkgDeb_;
    QString deb_;
    QString unpacked_;
};

QTEST_MAIN(PackageTest)
#include "package_deb.moc"
