#pragma once

#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <optional>

// What a record line must be before its fields are believed: exactly one JSON object (RFC 8259,
// UTF-8), no member name twice in any object. A reader that keeps the first of two `winner`s
// and one that keeps the last would otherwise see two different draws in the same line.
namespace StrictJson {

struct Shape
{
    // Why the bytes are not one well-formed JSON object; nothing when they are.
    std::optional<QString> problem;
    // The object's own members whose value is written as a JSON integer: digits only, no
    // fraction, no exponent.
    QSet<QString> integers;
};

Shape shapeOf(QByteArrayView bytes);

} // namespace StrictJson
