#pragma once

#include "record/JournalCheck.h"
#include "record/RegularFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// The evening's record read and checked a step at a time, so that a window showing it answers
// between the steps however big the files: each step reads a part of a file, cuts its whole
// lines and feeds them to the check, until its time is up. The bytes are kept (once), with
// where each line starts, so that a row can be read when it is shown. Lines appended later are
// read on from where the last step stopped.
class RecordLoader
{
public:
    // A file longer than this is not a record Brimlow wrote, and is not read.
    static constexpr qint64 kMaxFileBytes = qint64{512} * 1024 * 1024;

    // Begins anew with the evening's files, earliest first.
    void start(const QStringList &paths);
    // Goes on with the same files, to read what was appended to the last one; false when they
    // are not those files (start anew then).
    bool resume(const QStringList &paths);

    // Reads and checks for about the given time; true when all there is has been read.
    bool step(std::chrono::milliseconds budget);
    bool done() const { return done_; }
    const std::optional<QString> &failure() const { return failure_; }

    // The check of what has been read, as if the files ended there.
    JournalCheck::Report report(JournalCheck::LastSeal lastSeal) const;

    struct Row
    {
        int file = 0;
        int number = 0; // from 1, in its file
        QByteArrayView bytes;
    };
    qsizetype rows() const;
    Row row(qsizetype at) const;
    QStringList names() const;
    // The bytes read of one of the files.
    QByteArrayView bytesOf(int file) const;

private:
    struct File
    {
        QString path;
        QString name;
        RegularFile file;
        QByteArray bytes;
        qint64 checkedTo = 0; // the bytes fed to the check as whole lines
        std::vector<qint64> starts; // of each whole line
    };

    bool readSome(File &file);
    void feedLines(File &file, std::chrono::steady_clock::time_point until);
    // The last file's bytes after its last line end: a line still being written.
    QByteArray lastLine() const;

    std::vector<File> files_;
    std::unique_ptr<JournalCheck::Stream> stream_;
    std::size_t current_ = 0;
    bool done_ = false;
    std::optional<QString> failure_;
};
