#pragma once
// Interchange files hold one byte a character in the Windows-1252 code page, whatever the system
// that wrote them: texts go in and come out through this table.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace ks {

// Each character as its Windows-1252 byte; a character the code page lacks (and every code
// above U+FFFF) becomes "?".
QByteArray ToCp1252(QStringView text);

// Each byte as its character; the five bytes the code page leaves unassigned read as the same
// code in Unicode's control range, so no byte is lost.
QString FromCp1252(QByteArrayView bytes);
// BYTES, converted the same way, after OUT's text: OUT's own room is used when it has enough.
void AppendCp1252(QString& out, QByteArrayView bytes);

} // namespace ks
