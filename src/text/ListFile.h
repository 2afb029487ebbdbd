#pragma once

#include "text/NameListId.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The players-list file and the recovery snapshot share one format: for every entry of the
// five lists, in key order, a line with the list's key and a line with the entry; Windows-1252,
// CR LF line ends, no header. Five empty lists make an empty file.
//
// The reader takes the file as fields: a comma or a line end ends a field, blanks (space, tab)
// at the start of a field are skipped, a field that begins with a double quote runs to the next
// double quote that is not doubled (line ends included; two double quotes in a row stand for
// one, and the rest of the field after the closing one is passed over), an empty line is an
// empty field. A key's next field is a name, never a key; a key as the very last field is
// ignored, and so is any field that is no key.
namespace ListFile {

using List = NameList::Id;
inline constexpr auto kAllLists = NameList::kAll;

// "lstAvatars", "lstDrawn", "lstWinners", "lstDraw", "lstDPWin".
QString keyOf(List list);
// The list of a key; nothing for a text that is no key.
std::optional<List> listOfKey(QStringView key);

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

// Every name is written bare, byte for byte, unless it has a comma, a line break or leading
// blanks, or begins with a double quote: then it goes in double quotes, each double quote in
// it doubled, so the reader gives it back whole. A reader that knows no doubling stops such a
// name at its first double quote and passes over the rest of that line, so a name with a
// double quote reads there as a shorter name, not as entries of its own (unless a comma or
// a line break follows that double quote in the name). Names are Windows-1252 text; a
// character outside it is written as the substitute byte 0x1A.
QByteArray encode(const Lists &lists);

// The fields of a file's text, as the reader cuts them.
QStringList fields(const QString &text);
Lists decode(const QByteArray &bytes);

// Whether the bytes can be a players-list file: empty, blanks and line ends only, or holding at
// least one list key. Anything else (another program's file, binary garbage) is no list file.
bool holdsLists(const QByteArray &bytes);
// The lists of the bytes when they can be a players-list file, read once; nothing otherwise.
std::optional<Lists> decodeIfLists(const QByteArray &bytes);

} // namespace ListFile
