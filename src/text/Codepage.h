#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The chat client, its log and Brimlow's files speak 8-bit Windows-1252 text: one byte is
// one character both ways. Every conversion between those bytes and QString goes through here.
namespace Codepage {

// Whether this system can convert Windows-1252 both ways. Qt converts it through ICU; a Qt
// built without ICU cannot, and every text would turn into nothing.
bool isAvailable();

QString toText(QByteArrayView bytes);
// A character that Windows-1252 cannot show becomes the substitute byte 0x1A, so the result
// always has one byte per character of the text (a character beyond U+FFFF counts as one).
// Zero-width characters are no exception: dropped, they would make a name say as another.
QByteArray toBytes(const QString &text);
// Whether every character of the text is one Windows-1252 can show, so the text crosses to
// the room and the files and comes back as it is spelt.
bool canCarry(const QString &text);
// The characters of the text that Windows-1252 cannot show, each once, in order.
QString uncarried(const QString &text);

} // namespace Codepage
