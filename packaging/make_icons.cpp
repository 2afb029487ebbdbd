// Writes the two programs' icons for the desktop's icon theme from the pictures the programs
// draw themselves: a PNG for each size the desktop asks for, and the scalable picture.
//
//     make_icons OUTPUT_FOLDER
//
// OUTPUT_FOLDER receives hicolor/<size>x<size>/apps/<id>.png and hicolor/scalable/apps/<id>.svg.

#include "chatwindow/ChatClientIcon.h"
#include "window/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool writeText(const QString &path, const QString &text)
{
    // QSaveFile remembers a failed write and commit then returns false, so the result of write
    // needs no check of its own. The file takes its final name only at commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// Stops at the first failure; pictures already written stay in the folder.
bool writeIcon(const QDir &theme, const QString &id, const QIcon &icon, const QString &svg)
{
    for (int size : kSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!theme.mkpath(folder))
            return false;
        // The ratio of 1.0 makes the size count real pixels. QIcon may return a smaller pixmap
        // than asked for, or a null one, and the check below refuses both.
        const QPixmap picture = icon.pixmap(QSize(size, size), 1.0);
        if (picture.size() != QSize(size, size) || !picture.save(theme.filePath(folder + u'/' + id + QStringLiteral(".png")), "PNG"))
            return false;
    }
    return theme.mkpath(QStringLiteral("scalable/apps")) &&
           writeText(theme.filePath(QStringLiteral("scalable/apps/") + id + QStringLiteral(".svg")), svg);
}

} // namespace

int main(int argc, char *argv[])
{
    // A QPixmap can be made only once a QGuiApplication exists.
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name counts as one, so 2 means exactly one folder. Wrong usage exits with
    // 2, a failed write with 1.
    if (arguments.size() != 2) {
        std::fputs("usage: make_icons OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    QDir theme(arguments[1] + QStringLiteral("/hicolor"));
    if (!theme.mkpath(QStringLiteral(".")) ||
        !writeIcon(theme, QStringLiteral("io.brimlow.Brimlow"), Pictures::windowIcon(), Pictures::windowIconSvg()) ||
        !writeIcon(theme, QStringLiteral("io.brimlow.ChatClient"), ChatClientIcon::icon(), ChatClientIcon::svg())) {
        std::fprintf(stderr, "make_icons: could not write the icons into %s\n", qPrintable(theme.path()));
        return 1;
    }
    return 0;
}
