#pragma once
// Reading one line's fields by their layout, remembering the first field that could not be
// read: the readers of the record and transfer lines share it.
#include "interchange/CodePage1252.h"
#include "interchange/FileNumber.h"
#include "interchange/RecordLayouts.h"
#include "interchange/RecordParsers.h"

namespace ks {

class FieldReader {
public:
    explicit FieldReader(QByteArrayView line) : line_(line) {}

    QString text(const LineField& f) const { return FieldText(line_, f); }
    QString raw(const LineField& f) const { return ColumnsText(line_, f.first, f.last); }

    // text(F) into OUT, and after OUT's text: a record filled again line after line keeps its
    // texts' room instead of making new ones. A blank field leaves OUT null, as text() gives.
    void into(QString& out, const LineField& f) const
    {
        const QByteArrayView b = FieldBytes(line_, f);
        if (b.isEmpty()) {
            if (!out.isNull())
                out = QString();
            return;
        }
        out.resize(0);
        AppendCp1252(out, b);
    }
    void append(QString& out, const LineField& f) const
    {
        const QByteArrayView b = FieldBytes(line_, f);
        if (!b.isEmpty())
            AppendCp1252(out, b);
    }

    // The number rule, times 10^SCALE, in a 16- or 32-bit field; too large a value faults.
    qint16 integer(const LineField& f, int scale = 0) { return fit(AsInteger(ScaledValue(number(f), scale)), f); }
    qint32 longValue(const LineField& f, int scale = 0) { return fit(AsLong(ScaledValue(number(f), scale)), f); }

    // Plain seconds (or any mark written as a plain number) in hundredths: something after the
    // number faults, and so does a field without a number when REQUIRED.
    qint32 plainMark(const LineField& f, bool required)
    {
        const FileNumber n = number(f);
        if (!n.digits && required)
            return failed(LineFaultReason::NotANumber, f);
        if (n.trailing)
            return failed(LineFaultReason::NotPlainSeconds, f);
        return fit(AsLong(ScaledValue(n, 2)), f);
    }

    const ParseOutcome& outcome() const { return outcome_; }
    bool ok() const { return outcome_.ok(); }

private:
    FileNumber number(const LineField& f) const { return ReadFileNumber(bytes(f)); }

    // The field's columns as they stand, past the line's end none.
    QByteArrayView bytes(const LineField& f) const
    {
        if (f.first < 1 || f.first > f.last || f.first > line_.size())
            return {};
        return line_.sliced(f.first - 1, qMin<qsizetype>(f.last, line_.size()) - f.first + 1);
    }

    template <class T>
    T fit(std::optional<T> v, const LineField& f)
    {
        if (v)
            return *v;
        return T(failed(LineFaultReason::TooLarge, f));
    }

    int failed(LineFaultReason why, const LineField& f)
    {
        if (outcome_.ok())
            outcome_ = ParseOutcome{why, f.name};
        return 0;
    }

    QByteArrayView line_;
    ParseOutcome outcome_;
};

} // namespace ks
