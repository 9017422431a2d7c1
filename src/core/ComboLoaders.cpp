/*
 * Fills the drop-downs shared by the forms from the team database, the system database or arrays
 * already in memory. Database loaders find the control and open the source, then add a row per
 * record and close the recordset. Some run their steps through RunHandledStep, where the answer to
 * a failure decides whether the loader goes on; the others let a failure reach the caller. Several
 * also refresh globals, such as gRecordFiles and gBracketNames, to match the rows listed.
 */
#include "core/ComboLoaders.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "data/SystemDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"

#include <QFontMetrics>
#include <cmath>

namespace ks {

std::vector<RecordFileEntry> gRecordFiles;

namespace {

ui::MultiColumnCombo* Combo(QWidget* form, const QString& name, int index = -1)
{
    return ui::FormControl<ui::MultiColumnCombo>(form, name, index);
}

// The drop-down's column widths (in letters) and the width of its opened list, given as the forms
// give it in pixels of the original design; the kit takes letters of the combo's font.
void SetWidths(ui::MultiColumnCombo* combo, const QString& colWidths, int listWidth)
{
    if (!colWidths.isEmpty())
        combo->setColWidths(colWidths);
    if (listWidth > 0) {
        // The floor of 1 keeps the division valid for a font that reports no width. With an X 7
        // pixels wide, a 200 pixel list becomes 200 / 7 = 28.57, rounded to 29 letters.
        const int x = qMax(1, QFontMetrics(combo->font()).horizontalAdvance(QLatin1Char('X')));
        combo->setListBoxWidth(int(std::lround(double(listWidth) / x)));
    }
}

QString Trimmed(const db::Recordset& rs, const char* field)
{
    return rs.Value(QString::fromLatin1(field)).nzString().trimmed();
}

// A CODE list of TYPE by Abbr into COMBO after a blank row (Abbr;Desc, each trimmed); the row
// whose untrimmed Abbr equals SELECTCODE is selected when SELECTCODE is given, else row 0. False
// when the type has no code (COMBO untouched, the caller decides).
bool FillCodeList(ui::MultiColumnCombo* combo, int type, const QString* selectCode, bool clearWhenNone,
                  const LookupFailureAnswer& report)
{
    db::Recordset rs;
    if (!RunHandledStep(
            [&] {
                rs = gDb.OpenRecordset(QStringLiteral("select * from code where type = %1 order by Abbr").arg(type),
                                       db::dbOpenSnapshot);
            },
            report))
        return false;
    if (!rs.IsOpen()) // the opening failed and the answer was to go on: nothing to read
        return false;
    // Done before the test for rows, so a type without codes empties the drop-down when
    // CLEARWHENNONE is set and otherwise leaves its rows standing.
    if (clearWhenNone)
        ui::ClearComboRows(combo);
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    bool go = RunHandledStep(
        [&] {
            ui::ClearComboRows(combo);
            combo->addRow(QString());
            combo->setListIndex(0);
            int selected = 0;
            for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
                combo->addRow(Trimmed(rs, "Abbr") + QLatin1Char(';') + Trimmed(rs, "Desc"));
                // Compared untrimmed, unlike the text shown: a stored "AB " is listed as "AB" but
                // selected only for a SELECTCODE of "AB ". The first match wins.
                if (selectCode && selected == 0 && rs.Value(QStringLiteral("Abbr")).nzString() == *selectCode)
                    selected = row;
            }
            combo->setListIndex(selected);
        },
        report);
    if (go)
        RunHandledStep(
            [&] {
                SetWidths(combo, QStringLiteral("2;6"), 200);
                combo->setValueCol(0);
            },
            report);
    rs.Close();
    return true;
}

bool IsForm(const QWidget* form, const char* name)
{
    return form && form->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

void FillComboFromArray(QComboBox* combo, std::span<const QString> array, int low, int high)
{
    const int size = int(array.size());
    // LOW and HIGH are clipped to the array, so a negative LOW starts at entry 0 and a HIGH past
    // the end stops at the last entry.
    for (int i = qMax(low, 0); i <= high && i < size; ++i)
        combo->addItem(array[std::size_t(i)]);
    // With an empty combo, LOW 0 and HIGH 18, the loop fills rows 0 to 18 and entry 31 becomes row
    // 19, so that row's number is not its array index.
    if (high == 18 && size > 31)
        combo->addItem(array[31]);
    combo->setCurrentIndex(0);
}

namespace {

// The first step of a file-list loader: the emptied drop-down NAME with its blank row, and SOURCE
// opened. False when the loader is to leave: the answer said so, or a failed step left nothing to read.
bool OpenComboSource(QWidget* form, const QString& name, const QString& source, int type, const LookupFailureAnswer& report,
                     ui::MultiColumnCombo*& combo, db::Recordset& rs)
{
    return RunHandledStep(
               [&] {
                   combo = Combo(form, name);
                   // The old rows go before the source is opened and the blank row comes after, so
                   // a source that fails to open leaves the list with no row at all.
                   combo->clearRows();
                   rs = gDb.OpenRecordset(source, type);
                   combo->addRow(QString());
               },
               report)
           && combo && rs.IsOpen();
}

} // namespace

void LoadStandardsCombo(QWidget* form)
{
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.LoadStandardsCombo"));
    ui::MultiColumnCombo* combo = nullptr;
    db::Recordset rs;
    // Taken before the blank row goes in: a form's handler of the combo may take that row as the
    // current set.
    const QString current = gCurrentStandard.toUpper();
    if (!OpenComboSource(form, QStringLiteral("cboStandards"), QStringLiteral("STDNAME"), db::dbOpenTable, report, combo, rs))
        return;
    if (rs.Eof()) {
        gCurrentStandard.clear();
        rs.Close();
        return;
    }
    RunHandledStep(
        [&] {
            if (!IsForm(form, "frmStan") && !IsForm(form, "frmExStd") && HasMultipleStandards())
                combo->addRow(QStringLiteral("MULT;Multiple Standards"));
            // The row is taken from rowCount because the MULT row shifts the sets: the first set
            // is row 2 with it, row 1 without. If no set matches, the blank row stays selected.
            int selected = 0;
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString file = rs.Value(QStringLiteral("StdFile")).nzString();
                combo->addRow(file + QLatin1Char(';') + rs.Value(QStringLiteral("Descript")).nzString());
                // "MULT" is never preselected: only a set's own row can match.
                if (selected == 0 && file.trimmed().toUpper() == current)
                    selected = combo->rowCount() - 1;
            }
            combo->setListIndex(selected);
            SetWidths(combo, QStringLiteral("2;15"), 250);
        },
        report);
    rs.Close();
}

void LoadRecordsCombo(QWidget* form)
{
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.LoadRecordsCombo"));
    ui::MultiColumnCombo* combo = nullptr;
    db::Recordset rs;
    if (!OpenComboSource(form, QStringLiteral("cboRecords"), QStringLiteral("SELECT * FROM RECNAME ORDER BY RECORD"),
                         db::dbOpenSnapshot, report, combo, rs))
        return;
    if (rs.Eof()) {
        if (gCurrentRecordFile != 0)
            gCurrentRecordFile = 0;
        rs.Close();
        return;
    }
    RunHandledStep(
        [&] {
            // Collected apart and moved into gRecordFiles only after the last row is read, so a
            // failure on the way leaves the former list whole.
            std::vector<RecordFileEntry> files;
            int selected = 0;
            for (; !rs.Eof(); rs.MoveNext()) {
                RecordFileEntry e{static_cast<qint32>(rs.Value(QStringLiteral("Record")).nzLong()),
                                  rs.Value(QStringLiteral("Descript")).nzString(),
                                  rs.Value(QStringLiteral("AgeGroups")).nzString(), rs.Value(QStringLiteral("Flag")).nzString(),
                                  rs.Value(QStringLiteral("OutDoor")).nzString()};
                // Only an OutDoor of exactly "I" is shown as indoor; an empty or other value
                // counts as outdoor. Record 3 gives "3;Name-In" or "3;Name-Out".
                combo->addRow(QString::number(e.Record) + QLatin1Char(';') + e.Descript
                              + (e.OutDoor == QLatin1String("I") ? QStringLiteral("-In") : QStringLiteral("-Out")));
                if (selected == 0 && e.Record == gCurrentRecordFile)
                    selected = combo->rowCount() - 1;
                files.push_back(std::move(e));
            }
            files.emplace_back(); // the spare entry
            // Set before the row is selected, so code that reacts to the selection finds the new
            // entries.
            gRecordFiles = std::move(files);
            combo->setListIndex(selected);
            // Width 0 hides the record number, which remains the row's first column; the list
            // width of 0 keeps the present one.
            SetWidths(combo, QStringLiteral("0;15"), 0);
        },
        report);
    rs.Close();
}

void LoadSysCombos(QWidget* form, bool loadStates, bool loadCountries)
{
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.LoadSysCombos"));
    db::Database sysDb;
    if (!RunHandledStep(
            [&] {
                sysDb = db::DBEngine().OpenDatabase(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile)), false, false);
            },
            report))
        return;
    // One list: TABLE's rows (Code;Name, stored order) after a blank row into the drop-down NAME.
    auto fill = [&](const QString& table, const QString& name) {
        // The table is opened before the old rows are cleared, so a failure to open it leaves the
        // drop-down as it was.
        return RunHandledStep(
            [&] {
                ui::MultiColumnCombo* combo = Combo(form, name);
                db::Recordset rs = sysDb.OpenRecordset(table, db::dbOpenTable);
                ui::ClearComboRows(combo);
                combo->addRow(QString());
                for (; !rs.Eof(); rs.MoveNext())
                    combo->addRow(rs.Value(QStringLiteral("Code")).nzString() + QLatin1Char(';')
                                  + rs.Value(QStringLiteral("Name")).nzString());
                SetWidths(combo, QString(), 200);
                rs.Close();
            },
            report);
    };
    // Countries come first, and an answer to leave there skips the states too. When countries are
    // not wanted, the test is true without calling fill.
    if (!loadCountries || fill(QStringLiteral("Country"), QStringLiteral("CSCboCountry"))) {
        if (loadStates)
            fill(QStringLiteral("States"), QStringLiteral("CSCboState"));
    }
    sysDb.Close();
}

void LoadGroupCombos(QWidget* form)
{
    // The place in this array is the code type, so gCodes[i].Type serves directly as the index
    // below; the test for types under 3 keeps it inside the array.
    ui::MultiColumnCombo* combos[3] = {Combo(form, QStringLiteral("CSCboGroup"), 0), Combo(form, QStringLiteral("CSCboGroup"), 1),
                                       Combo(form, QStringLiteral("CSCboGroup"), 2)};
    // Nothing is cleared first, so the drop-downs must come in empty or their rows are repeated.
    for (ui::MultiColumnCombo* c : combos)
        c->addRow(QStringLiteral(" ; "));
    // The last entry of gCodes is the empty one after the codes.
    for (std::size_t i = 0; i + 1 < gCodes.size(); ++i)
        if (gCodes[i].Type < 3)
            combos[gCodes[i].Type]->addRow(gCodes[i].Abbr + QLatin1Char(';') + gCodes[i].Desc);
    for (ui::MultiColumnCombo* c : combos) {
        c->setListIndex(0);
        SetWidths(c, QStringLiteral("3;20"), 250);
    }
}

void LoadDivisionCombo(QWidget* form)
{
    ui::MultiColumnCombo* combo = Combo(form, QStringLiteral("cboDivision"));
    combo->clearRows();
    combo->addRow(QStringLiteral(" ; "));
    // Written as i + 1 < size because size is unsigned: for an empty gCodes, size - 1 would wrap
    // to a huge number. With 5 entries it visits 0 to 3.
    for (std::size_t i = 0; i + 1 < gCodes.size(); ++i)
        if (gCodes[i].Type == 4)
            combo->addRow(gCodes[i].Abbr + QLatin1Char(';') + gCodes[i].Desc);
    SetWidths(combo, QStringLiteral("2;15"), 200);
}

void LoadSessionCombo(QWidget* form, const QString& table)
{
    QComboBox* combo = ui::FormControl<QComboBox>(form, QStringLiteral("cboSession"));
    // TABLE is joined into the text because a table name cannot be a parameter, so it must be one
    // of the program's own names. Adding '' to session turns Null into empty text, for which val
    // gives 0, so events without a session number drop out.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT DISTINCT SESSION,SESSION_LTR FROM [") + table
                                             + QStringLiteral("] where val(session & '') > 0 AND MEET=")
                                             + QString::number(gCurrentMeet) + QStringLiteral(" order by session, session_ltr;"),
                                         db::dbOpenSnapshot);
    ui::ClearComboRows(combo);
    if (!rs.Eof()) {
        ui::AddComboRow(combo, QString());
        for (; !rs.Eof(); rs.MoveNext())
            ui::AddComboRow(combo,
                            rs.Value(QStringLiteral("SESSION")).nzString() + rs.Value(QStringLiteral("SESSION_LTR")).nzString());
    }
    rs.Close();
}

void LoadBracketCombo(QWidget* form, bool forResults)
{
    QString sql;
    if (!forResults) {
        sql = BracketSQL();
    } else {
        if (!IsForm(form, "frmRptMultiEvent") && !IsForm(form, "frmRptTopTimes") && gCurrentMeet == 0)
            return;
        sql = BracketSQL(true);
    }
    ui::MultiColumnCombo* combo = Combo(form, QStringLiteral("cboDivision"));
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    combo->clearRows();
    combo->addRow(QStringLiteral("0;;;"));
    if (!rs.Eof()) {
        std::vector<BracketNameEntry> names;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int id = static_cast<int>(rs.Value(QStringLiteral("theBracket")).nzLong());
            const QString name = rs.Value(QStringLiteral("BRACK_NAME")).nzString();
            combo->addRow(QString::number(id) + QLatin1Char(';') + name.trimmed() + QLatin1Char(';')
                          + rs.Value(QStringLiteral("LOW_AGE")).nzString() + QLatin1Char(';')
                          + rs.Value(QStringLiteral("HIGH_AGE")).nzString());
            names.push_back({id, name});
        }
        // Replaced in one move after the last row; when the query gives no row, the former entries
        // stay. The names here are as stored, while the list shows them trimmed.
        gBracketNames = std::move(names);
    }
    // Narrow columns where the form's letters are narrow.
    const int x = ui::PixelsToTwipsX(QFontMetrics(form->font()).horizontalAdvance(QLatin1Char('X')));
    // The letter width comes from the form's font, not the combo's. At 15 twips a pixel, an 8
    // pixel X is 120 and takes the wide columns; a 7 pixel X is 105 and takes the narrow ones.
    SetWidths(combo, x >= 110 ? QStringLiteral("0;6;2;2") : QStringLiteral("0;3;1;1"), 200);
    // The id column is hidden: every division box shows the division's name.
    combo->setDisplayCol(1);
    combo->setListIndex(0);
    rs.Close();
}

void LoadMeetKindCombo(QWidget* form)
{
    ui::MultiColumnCombo* combo = Combo(form, QStringLiteral("CScboMeetKind"));
    combo->addRow(QString());
    // Each text holds both columns, so a translation has to keep the code and the ";" before the
    // name. The order is fixed too: T&F must be row 1, CC row 2 and RR row 3.
    combo->addRow(GetLocalText(3303, "T&F;Track & Field"));
    combo->addRow(GetLocalText(2151, "CC;Cross Country"));
    combo->addRow(GetLocalText(2152, "RR;Road Race"));
    combo->setListIndex(0);
    SetWidths(combo, QString(), 150);
}

void LoadMeetTypeCombo(QWidget* form)
{
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.LoadMeetTypeCombo"));
    ui::MultiColumnCombo* combo = nullptr;
    // COMBO is tested as well because a failed lookup answered with going on leaves it null.
    if (RunHandledStep([&] { combo = Combo(form, QStringLiteral("CSCboMeetType")); }, report) && combo)
        FillCodeList(combo, 3, nullptr, false, report);
}

void LoadTeamCombo(QWidget* form, int index)
{
    ui::MultiColumnCombo* combo = Combo(form, QStringLiteral("CSCboTeam"), index);
    combo->clearRows();
    combo->addRow(QStringLiteral(" ;"));
    if (gTeamCount > 0) {
        // The last entry of gTeams is the empty one after the teams.
        const int filled = qMin(gTeamCount, int(gTeams.size()) - 1);
        // The lower count keeps the index inside gTeams: 12 teams counted with 11 entries lists
        // 10. An empty gTeams gives -1 and the loop does not run.
        for (int i = 0; i < filled; ++i)
            combo->addRow(gTeams[std::size_t(i)].TCode + QLatin1Char(';') + gTeams[std::size_t(i)].TName);
    }
    combo->setListIndex(0);
    SetWidths(combo, QStringLiteral("3;15"), 210);
}

void LoadLayoutCombo(QWidget* form)
{
    ui::MultiColumnCombo* combo = Combo(form, QStringLiteral("cboLayout"));
    combo->clearRows();
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM CUSTOMLAYOUT ORDER BY NAME"), db::dbOpenSnapshot);
    if (!rs.Eof()) {
        combo->addRow(QStringLiteral("0;"));
        for (; !rs.Eof(); rs.MoveNext())
            combo->addRow(rs.Value(QStringLiteral("ID")).nzString() + QLatin1Char(';')
                          + rs.Value(QStringLiteral("Name")).nzString() + QLatin1Char(';')
                          + (rs.Value(QStringLiteral("Portrait")).nzBool() ? QStringLiteral("True") : QStringLiteral("False")));
    } else {
        // The translated text begins with the column separator, so joining it to "0" yields an id
        // and a name.
        combo->addRow(QStringLiteral("0") + GetLocalText(3379, ";No Layouts"));
    }
    combo->setListIndex(0);
    rs.Close();
}

QString RegionName(const QString& code)
{
    // The code goes in as a parameter, so a quote inside it cannot break the statement. If several
    // rows carry the code, the first one returned supplies the description.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from code where type = 5 and Abbr = ?"), db::dbOpenSnapshot, 0,
                                         db::Params{db::Variant(code)});
    const QString desc = rs.Eof() ? QString() : rs.Value(QStringLiteral("Desc")).nzString();
    rs.Close();
    return desc;
}

void LoadRegionCombo(QWidget* form, const QString& code)
{
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.LoadRegionCombo"));
    ui::MultiColumnCombo* combo = nullptr;
    // Passing true empties the drop-down when there is no region; the address of CODE asks for its
    // row to be selected.
    if (RunHandledStep([&] { combo = Combo(form, QStringLiteral("cboRegion")); }, report) && combo)
        FillCodeList(combo, 5, &code, true, report);
}

} // namespace ks
