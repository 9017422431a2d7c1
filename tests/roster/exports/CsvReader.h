#pragma once
// Reads a CSV file back with libcsv in strict mode: every row's fields, or a failure that names
// what broke (a stray quote, a missing CR LF at the end, a byte-order mark).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csv.h>
#include <gtest/gtest.h>

#include <vector>

namespace ks::test {

struct CsvRows {
    std::vector<QStringList> rows;
    QString error; // empty when the file is sound
};

inline CsvRows ReadCsvBytes(const QByteArray& bytes)
{
    CsvRows out;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        out.error = QStringLiteral("byte-order mark");
    else if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        out.error = QStringLiteral("last line without CR LF");
    // Every line end outside quotes is CR LF: a bare LF would start a row of its own in strict
    // readers of other programs.
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size() && out.error.isEmpty(); ++i) {
        const char c = bytes[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out.error = QStringLiteral("bare line feed at byte %1").arg(i);
    }
    struct State {
        CsvRows* out;
        QStringList row;
    } state{&out, {}};
    csv_parser p;
    csv_init(&p, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL);
    const auto field = [](void* s, size_t len, void* data) {
        static_cast<State*>(data)->row << QString::fromUtf8(static_cast<const char*>(s), qsizetype(len));
    };
    const auto row = [](int, void* data) {
        auto* st = static_cast<State*>(data);
        st->out->rows.push_back(st->row);
        st->row.clear();
    };
    if (csv_parse(&p, bytes.constData(), size_t(bytes.size()), field, row, &state) != size_t(bytes.size())
        || csv_fini(&p, field, row, &state) != 0)
        out.error = QString::fromUtf8(csv_strerror(csv_error(&p)));
    csv_free(&p);
    return out;
}

inline CsvRows ReadCsv(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot open ") + path};
    return ReadCsvBytes(f.readAll());
}

} // namespace ks::test
