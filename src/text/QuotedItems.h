#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The item layout of the theme, prize and macro files. An item is written as a double quote,
// the text unchanged (its CR LF line breaks included, nothing escaped), a double quote and
// CR LF; Windows-1252, one byte per character.
//
// The reader skips blanks (spaces, tabs) and empty lines before an item, takes the text from
// the opening double quote to the next one, line breaks included, and passes over the rest of
// that line through its line end. There is no escape for a double quote inside a text, so a
// text that holds one cannot be written (see firstUnwritable).
namespace QuotedItems {

// The longest text an item of these files may hold. A theme's roll text, a macro and a prize
// name are a few lines at most, and the boxes that show them lay a text out whole when it
// arrives: a text far longer, above all one long line, holds the window for seconds. A file
// with a longer text is refused (it is no file of Brimlow's), and a longer text is not saved.
inline constexpr qsizetype kMaxTextLength = 2048;

// The file's bytes for the texts, in order.
[[nodiscard]] QByteArray encode(const QStringList &texts);

// The items of a file, or why it cannot be read: never a part of them.
struct Decoded
{
    std::optional<QStringList> items;
    QString reason;   // empty when the items were read
};

// Reads items up to the end of the bytes, or up to maxItems when given (what comes after the
// last item wanted is not looked at). An item that does not begin with a double quote, or
// whose closing double quote is missing, makes the whole read fail with the item's number.
[[nodiscard]] Decoded decode(const QByteArray &bytes, std::optional<qsizetype> maxItems = std::nullopt);

// A text the file cannot give back as it was written: a double quote would end its item early,
// and a character Windows-1252 cannot show would come back as another.
struct Unwritable
{
    qsizetype item;
    QString characters; // the characters at fault, each once, in order
};
// The first such text; nothing when every text can be written.
[[nodiscard]] std::optional<Unwritable> firstUnwritable(const QStringList &texts);

// The first text longer than kMaxTextLength, by its place in the list; nothing when none is.
[[nodiscard]] std::optional<qsizetype> firstTooLong(const QStringList &texts);

} // namespace QuotedItems
