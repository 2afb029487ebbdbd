#pragma once

#include "text/NameListId.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// The players-list file and the recovery snapshot share one format: for every entry of the
// five lists, in key order, a line with the list's key and a line with the entry; Windows-1252,
// CR LF line ends, no header. Five empty lists make an empty file.
//
// The reader takes the file as fields: a comma or a line end ends a field, blanks (space, tab)
// at the start of a field are skipped, a field that begins with a double quote runs to the next
// double quote (line ends included; the rest of the field after it is passed over), an empty
// line is an empty field. A key's next field is a name, never a key; a key as the very last
// field is ignored, and so is any field that is no key.
namespace ListFile {

using List = NameList::Id;
inline constexpr auto kAllLists = NameList::kAll;

// "lstAvatars", "lstDrawn", "lstWinners", "lstDraw", "lstDPWin".
QString keyOf(List list);

// An older key whose value was a door-prize text. Its value is passed over, never taken as a
// key or a name: door-prize texts live in their own file.
inline const QString kDoorPrizeTextKey = QStringLiteral("txtDP1");

// The five lists, each in the order its entries are written or were read.
struct Lists
{
    std::array<QStringList, kAllLists.size()> names;

    QStringList &operator[](List list) { return names[static_cast<size_t>(list)]; }
    const QStringList &operator[](List list) const { return names[static_cast<size_t>(list)]; }
    bool operator==(const Lists &) const = default;
};

// A name the file gives back whole: written bare, or in double quotes when it has a comma, a
// line break or leading blanks. A name that would need quotes but holds a double quote, or
// that begins with one, cannot come back whole, nor can one with a character Windows-1252
// lacks: such a name is still written, bare, as every other entry.
bool canCarry(const QString &name);

struct Encoded
{
    QByteArray bytes;
    // The names written that will not read back as they are spelt, in list order.
    QStringList inexact;
};
Encoded encode(const Lists &lists);

// The fields of a file's text, as the reader cuts them.
QStringList fields(const QString &text);
Lists decode(const QByteArray &bytes);

} // namespace ListFile
