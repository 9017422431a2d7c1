/*
 * Adds helpers to the athlete team for building a layout row by row: layout() inserts the head and
 * returns its key, cell() adds fields under that key, and stored() reads them back as text for
 * comparing whole lists. All of them work on gDb, whose layout tables are emptied by the base
 * SetUp.
 */
#pragma once
// Custom layouts written by SQL on the athlete reports' test team, and their stored rows read back.
#include "AthleteReportsFixture.h"

namespace ks::test {

class CustomLayoutsTest : public AthleteReportsTest {
protected:
    qint32 layout(const char* name, bool portrait = false, const char* title = "")
    {
        gDb.Execute("INSERT INTO CUSTOMLAYOUT (Name, Portrait, Title) VALUES (?, ?, ?)", 0,
                    {db::Variant(QString::fromLatin1(name)), db::Variant(portrait), db::Variant(QString::fromLatin1(title))});
        return qint32(scalar(gDb, "SELECT MAX(ID) FROM CUSTOMLAYOUT").nzLong());
    }
    // Line, sequence and size are stored as bytes, so they must lie between 0 and 255.
    void cell(qint32 id, int line, int seq, const char* field, int size, const char* abbr = "", bool right = false)
    {
        gDb.Execute("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Line, Sequence, FieldName, FieldSize, Abbr, RJustified) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    0,
                    {db::Variant(id), db::Variant::fromByte(line), db::Variant::fromByte(seq),
                     db::Variant(QString::fromLatin1(field)), db::Variant::fromByte(size), db::Variant(QString::fromLatin1(abbr)),
                     db::Variant(right)});
    }
    // The stored rows of layout ID as "line.seq field size abbr", " R" after a right-justified one.
    QStringList stored(qint32 id)
    {
        QStringList out;
        db::Recordset rs = gDb.OpenRecordset("SELECT * FROM CUSTOMLAYOUTVALUES WHERE LayoutID=? ORDER BY Line, Sequence",
                                             db::dbOpenSnapshot, 0, {db::Variant(id)});
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1.%2 %3 %4 %5%6")
                       .arg(rs.Value("Line").nzLong())
                       .arg(rs.Value("Sequence").nzLong())
                       .arg(rs.Value("FieldName").nzString())
                       .arg(rs.Value("FieldSize").nzLong())
                       .arg(rs.Value("Abbr").nzString(), rs.Value("RJustified").nzBool() ? " R" : "");
        rs.Close();
        return out;
    }
};

} // namespace ks::test
