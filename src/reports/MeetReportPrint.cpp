/*
 * Builds the option text and the since-date text for the header of a meet report. The option text
 * starts as nine characters and flags overwrite fixed columns through Put, so where two flags
 * share a column the later one wins.
 */
#include "reports/MeetReportPrint.h"

#include "base/LocalText.h"
#include "base/NumberText.h"

#include <QLocale>

namespace ks {

namespace {

// COLUMN counts from 1; a shorter text is padded with blanks first, so the write stays in range.
void Put(QString& s, int column, QChar c)
{
    while (s.size() < column)
        s += QLatin1Char(' ');
    s[column - 1] = c;
}

} // namespace

QString MeetReportOptionString(const MeetReportFlags& f)
{
    QString s = QStringLiteral("NSM      ");
    // Capitals with percent turn "NSM      " into "YSM P    ". In column 5, P replaces G, 1
    // replaces P, and M, set after this block, replaces them all.
    if (!f.labels) {
        if (f.upperCase)
            Put(s, 1, QLatin1Char('Y'));
        if (f.teamSelected)
            Put(s, 2, QLatin1Char('T'));
        if (f.forEligibility && f.newPage)
            Put(s, 5, QLatin1Char('G'));
        if (f.percent)
            Put(s, 5, QLatin1Char('P'));
        if (f.teamTotals)
            Put(s, 3, QLatin1Char('T'));
        if (f.noImprove)
            Put(s, 4, QLatin1Char('N'));
        if (f.relayMode) {
            const QString n = QString::number(qint64(ValText(f.relayRunners)));
            Put(s, 6, n.at(0));
        }
        if (f.crossCountry)
            s += QLatin1Char('C');
        if (f.hasMulti && f.namePerPage)
            Put(s, 5, QLatin1Char('1'));
    } else if (f.percent) {
        Put(s, 5, QLatin1Char('P'));
    }
    if (f.incMark)
        Put(s, 5, QLatin1Char('M'));
    // Starting again drops all that was set above except M; B is set later and so survives.
    if (f.labelsByNumber) {
        s = QStringLiteral("NSM      ");
        if (f.incMark)
            Put(s, 5, QLatin1Char('M'));
    }
    if (f.birthYear)
        Put(s, 9, QLatin1Char('B'));
    return s;
}

QString MeetReportDateLine(bool entriesOrEligibility, bool sinceTicked, const QDate& since)
{
    if (entriesOrEligibility || !sinceTicked || !since.isValid())
        return QString();
    return GetLocalText(2591, "Since date for improvement: ") + QLocale().toString(since, QStringLiteral("dd-MMM-yy"))
           + QStringLiteral("   ");
}

} // namespace ks
