#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The chat client, its log and Brimlow's files speak 8-bit Windows-1252 text: one byte is
// one character both ways. Every conversion between those bytes and QString goes through here.
namespace Codepage {

QString toText(QByteArrayView bytes);
// A character that Windows-1252 cannot show becomes the substitute byte 0x1A, so the result
// always has one byte per character of the text.
QByteArray toBytes(const QString &text);

} // namespace Codepage
