// The Debian package, made by CPack from this build into a folder of the test's own: its
// name, version and dependencies, the files it carries, and the programs in it running.

#include "support/RunTool.h"

#include <QDir>
#include <QRegularExpression>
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
    }

    void nameAndVersion()
    {
        QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("brimlow"));
        QCOMPARE(field(QStringLiteral("Version")), QStringLiteral(BRIMLOW_VERSION));
        const ToolRun architecture = RunTool(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
        QCOMPARE(field(QStringLiteral("Architecture")), architecture.output.trimmed());
    }

    void dependsOnWhatTheProgramsNeed_data()
    {
        QTest::addColumn<QString>("package");
        // The libraries the programs link (libqt6gui6 brings Qt's X11 plugin too), and the
        // session bus they talk over.
        for (const char *package : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6dbus6",
                                    "dbus-session-bus"})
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
        for (const char *path : {"./usr/bin/brimlow", "./usr/bin/chatclient", "./usr/share/applications/io.brimlow.Brimlow.desktop",
                                 "./usr/share/applications/io.brimlow.ChatClient.desktop",
                                 "./usr/share/metainfo/io.brimlow.Brimlow.metainfo.xml",
                                 "./usr/share/icons/hicolor/scalable/apps/io.brimlow.Brimlow.svg",
                                 "./usr/share/icons/hicolor/48x48/apps/io.brimlow.Brimlow.png",
                                 "./usr/share/icons/hicolor/scalable/apps/io.brimlow.ChatClient.svg"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void carriesTheInstallTree()
    {
        QFETCH(QString, path);
        const ToolRun contents = RunTool(dpkgDeb_, {QStringLiteral("--contents"), deb_});
        QCOMPARE(contents.exitCode, 0);
        QVERIFY2(contents.output.contains(QRegularExpression(QStringLiteral(" ") + QRegularExpression::escape(path) + u'$',
                                                             QRegularExpression::MultilineOption)),
                 "not in the package");
    }

    void theProgramInThePackageRuns()
    {
        const QString unpacked = folder_.filePath(QStringLiteral("unpacked"));
        const ToolRun extract = RunTool(dpkgDeb_, {QStringLiteral("--extract"), deb_, unpacked});
        QVERIFY2(extract.exitCode == 0, qPrintable(extract.output));
        const ToolRun version = RunTool(unpacked + QStringLiteral("/usr/bin/brimlow"), {QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.output, QStringLiteral("Brimlow " BRIMLOW_VERSION "\n"));
    }

private:
    QString field(const QString &name) const
    {
        return RunTool(dpkgDeb_, {QStringLiteral("--field"), deb_, name}).output.trimmed();
    }

    QTemporaryDir folder_;
    QString dpkgDeb_;
    QString deb_;
};

QTEST_MAIN(PackageTest)
#include "package_deb.moc"
