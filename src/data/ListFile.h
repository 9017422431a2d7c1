#pragma once
// The seed lists beside the program (countries, states, codes): items separated by commas or
// line ends, blanks before an item skipped, an item in double quotes taken without them (it may
// then hold commas). Blank lines hold no item.
#include <QString>
#include <QStringList>
#include <optional>

namespace ks {

// The items of TEXT, in order.
QStringList ListItems(const QString& text);

// The items of the UTF-8 file at PATH; nullopt when it cannot be opened or read.
std::optional<QStringList> ReadListFile(const QString& path);

} // namespace ks
