/*
 * Builds the dialog that creates a record file or redefines the current one, and copies records
 * between files. The constructor makes the widgets, and FormLoad then fills them according to
 * ForEdit, taking the current file's values from gRecordFiles. OK runs a chain of checks in
 * cmdDone_Click; the first one that fails shows a message and leaves the dialog open. Once they
 * pass, AddRecordDefinition stores the definition, and CopyRecords may then fill a new file in one
 * transaction. gCurrentRecordFile ties these steps together, so the order in which it is set and
 * read matters.
 */
#include "records/frmRecCr.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "data/RecentDatabases.h"
#include "data/StandardSets.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "records/RecordsWindowParts.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ks {

// Builds widgets only. ForEdit is still at its default here, so whatever depends on it waits for
// FormLoad. The object names, such as "Label2(0)", pair with the name and index entries in
// LoadFormStrings and must change together with them.
frmRecCr::frmRecCr(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Create New Record File"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Record Name:"), this);
    nameLabel->setObjectName(QStringLiteral("Label2(0)"));
    grid->addWidget(nameLabel, 0, 0);
    txtRecName = ui::MakeLine(this, QStringLiteral("txtRecName"), 15);
    grid->addWidget(txtRecName, 0, 1);
    auto* venues = new QHBoxLayout;
    optOutDoor = ui::MakeOptions(this, QStringLiteral("optOutDoor"), {"Outdoors", "Indoors"}, venues);
    grid->addLayout(venues, 1, 1);
    auto* ageLabel = new QLabel(QStringLiteral("Event Age Grouping:"), this);
    ageLabel->setObjectName(QStringLiteral("LabelArray(1)"));
    grid->addWidget(ageLabel, 2, 0);
    cboMeetAge = recordsparts::MakeGroupingCombo(this);
    grid->addWidget(cboMeetAge, 2, 1);
    auto* flagLabel = new QLabel(QStringLiteral("Identifying Flag for Reports"), this);
    flagLabel->setObjectName(QStringLiteral("Label2(1)"));
    grid->addWidget(flagLabel, 3, 0);
    txtFlag = ui::MakeLine(this, QStringLiteral("txtFlag"), 1);
    QFont bold = txtFlag->font();
    bold.setBold(true);
    txtFlag->setFont(bold);
    grid->addWidget(txtFlag, 3, 1);
    outer->addLayout(grid);
    pnlBottext = new QLabel(this);
    pnlBottext->setObjectName(QStringLiteral("pnlBottext"));
    pnlBottext->setWordWrap(true);
    outer->addWidget(pnlBottext);
    const recordsparts::CopyChooser copy =
        recordsparts::MakeCopyChooser(this, "Copy Existing Records File", "Available Records:", "cboRecords");
    ssfCopy = copy.frame;
    cboRecords = copy.chooser;
    // Column 0 of a row carries the file number that value() returns, so the list shows column 1,
    // the name.
    cboRecords->setDisplayCol(1);
    outer->addWidget(ssfCopy);
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdDone"), {"OK", "Cancel"}, buttons, [this](int i) { cmdDone_Click(i); },
        [this](int i, QPushButton* b) { cmdDone[size_t(i)] = b; });
    outer->addLayout(buttons);
    // Comes last because the captions are put on widgets found by name, which must exist by then.
    formLoad(QStringLiteral("frmRecCr"));
}

void frmRecCr::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // An index of -1 stands for a widget without one, and the empty name with -1 is the dialog
    // itself.
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 1053},
                             {QStringLiteral("cmdDone"), 0, P::Caption, 223},
                             {QStringLiteral("cmdDone"), 1, P::Caption, 222},
                             {QStringLiteral("Label2"), 0, P::Caption, 1056},
                             {QStringLiteral("Label2"), 1, P::Caption, 1055},
                             {QStringLiteral("LabelArray"), 1, P::Caption, 339},
                             {QStringLiteral("lblCombo"), 0, P::Caption, 439},
                             {QStringLiteral("optOutDoor"), 0, P::Caption, 260},
                             {QStringLiteral("optOutDoor"), 1, P::Caption, 261},
                             {QStringLiteral("ssfCopy"), -1, P::Caption, 1054}});
    // The grouping texts are refilled too. Their order must stay A, D, O, because FormLoad and
    // cmdDone_Click work with the position and not with the text.
    recordsparts::RefillGroupings(cboMeetAge);
}

void frmRecCr::FormLoad()
{
    // Copying is offered for a new file only; cmdDone_Click also ignores the chooser when editing.
    ssfCopy->setVisible(!ForEdit);
    LoadRecordsCombo(this);
    // Row 0 means that nothing is copied: cmdDone_Click takes a copy as wanted only from row 1 on.
    cboRecords->setListIndex(0);
    if (ForEdit) {
        // Finds the current file by number. An entry numbered 0 is passed over even when
        // gCurrentRecordFile is 0 as well, so without a current file the fields stay blank.
        for (const RecordFileEntry& f : gRecordFiles) {
            if (f.Record != gCurrentRecordFile || f.Record == 0)
                continue;
            txtRecName->setText(f.Descript);
            OldName = f.Descript.toUpper();
            // Position 0 is "A", 1 is "D" and 2 is "O"; cmdDone_Click maps them back the same way.
            // An unknown letter selects nothing.
            const int item = f.AgeGroups == QLatin1String("A")   ? 0
                             : f.AgeGroups == QLatin1String("D") ? 1
                             : f.AgeGroups == QLatin1String("O") ? 2
                                                                 : -1;
            cboMeetAge->setCurrentIndex(item);
            txtFlag->setText(f.Flag);
            OldFlag = f.Flag;
            if (f.OutDoor == QLatin1String("O"))
                ui::ShowOption(optOutDoor, 0);
            else if (f.OutDoor == QLatin1String("I"))
                ui::ShowOption(optOutDoor, 1);
            // The venue of an existing file is fixed: both options are disabled below, and this
            // stored letter is what goes back to AddRecordDefinition.
            OldInOut = f.OutDoor;
            break;
        }
        (*optOutDoor)(0)->setEnabled(false);
        (*optOutDoor)(1)->setEnabled(false);
    }
    pnlBottext->setText(GetLocalText(2369, "The flag is the symbol used to show when a record is broken. ")
                        + GetLocalText(2370, "To hide all records of a particular tag, make the flag an 'x' or 'X' ")
                        + GetLocalText(2371, "and the record will be ignored on reports and not listed."));
}

void frmRecCr::cmdDone_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    // Shows the message and moves the focus if a field is given. It returns nothing, so "return
    // refuse(...)" leaves the slot before accept() and the dialog stays open.
    auto refuse = [this](const QString& text, QWidget* focus = nullptr) {
        ui::MsgBox(text, ui::vbOKOnly, QString(), this);
        if (focus)
            focus->setFocus();
    };
    if (optOutDoor->value() < 0)
        return refuse(GetLocalText(2358, "Please select either Outdoor or Indoor"));
    const QString flag = txtFlag->text();
    // Flags compare in capitals: a stored "X" and a typed "x" are one flag.
    if (!ForEdit || flag.toUpper() != OldFlag.toUpper()) {
        // A file being edited is not compared with itself. An empty flag is compared like the
        // others, so a second new file without a flag is refused as well.
        for (const RecordFileEntry& f : gRecordFiles) {
            if (f.Record == 0 || (ForEdit && f.Record == gCurrentRecordFile))
                continue;
            if (flag.toUpper() == f.Flag.toUpper())
                return refuse(GetLocalText(2359, "The selected Flag is already in use by ") + f.Descript, txtFlag);
        }
    }
    const QString venue = optOutDoor->value() == 0 ? QStringLiteral("O") : QStringLiteral("I");
    const QString name = txtRecName->text().trimmed().toUpper();
    // A name is taken only within its venue: the same name may stand once outdoors and once
    // indoors. The lookup uses the name trimmed and in capitals.
    auto taken = [&] {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Record FROM RECNAME WHERE Descript=? AND OutDoor=?"),
                                             db::dbOpenSnapshot, 0, db::Params{db::Variant(name), db::Variant(venue)});
        const bool found = !rs.Eof();
        rs.Close();
        return found;
    };
    const bool copying = !ForEdit && cboRecords->listIndex() > 0 && !cboRecords->value().isEmpty();
    if (!ForEdit) {
        if (name.isEmpty())
            return refuse(GetLocalText(2366, "You must supply a name for the record file."), txtRecName);
        if (taken())
            return refuse(name + GetLocalText(1494, " already exists."), txtRecName);
        if (cboMeetAge->currentIndex() < 0)
            return refuse(GetLocalText(2367, "Please select the Event Age Grouping for these Records."));
        // section(';', 1) keeps everything after the first semicolon, so a row "12;Spring" is
        // shown in the question as "Spring".
        if (copying
            && ui::MsgBox(GetLocalText(1606, "Copy ") + cboRecords->row(cboRecords->listIndex()).section(QLatin1Char(';'), 1)
                              + GetLocalText(1999, "  into  ") + txtRecName->text() + QStringLiteral("?"),
                          ui::vbYesNo, QString(), this)
                   != ui::vbYes)
            return;
        // AddRecordDefinition gets no file number, so the global must not still point at an
        // existing file. It is cleared after the last question, so that a refusal or a No leaves
        // the previous file current.
        gCurrentRecordFile = 0;
    } else if (name != OldName && taken()) {
        // Reached only when the name differs from the old one in more than letter case or outer
        // spaces; otherwise the file would collide with its own row.
        return refuse(GetLocalText(2368, "Your new Record File name matches an existing Record File name."), txtRecName);
    }
    const int item = cboMeetAge->currentIndex();
    const QString grouping = item == 0 ? QStringLiteral("A") : item == 1 ? QStringLiteral("D") : QStringLiteral("O");
    // The name is stored as typed, without outer spaces; the capitals above serve comparison only.
    const qint32 next = AddRecordDefinition(txtRecName->text().trimmed(), grouping, flag, ForEdit ? OldInOut : venue);
    // Needs a definition that was stored, with gCurrentRecordFile already naming the new file,
    // since that number goes into each copied record.
    if (copying && next > 0)
        CopyRecords(gCurrentRecordFile, venue);
    accept();
}

// The file definition exists before this runs, and the caller accepts the dialog whatever happens
// here. An empty source, a No to the venue warning or an error therefore leaves the new file in
// place without copied records.
void frmRecCr::CopyRecords(qint32 newFile, const QString& venue)
{
    const qint32 source = qint32(cboRecords->value().toInt());
    gErrSource = QStringLiteral("frmRecCr.CopyRecords");
    RunHandledStep(
        [&] {
            db::Recordset from = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECORDS WHERE RECORD=?"), db::dbOpenSnapshot, 0,
                                                   db::Params{db::Variant(source)});
            if (from.Eof()) {
                from.Close();
                ui::MsgBox(GetLocalText(2372, "No Records available to copy in selected file."), ui::vbOKOnly, QString(), this);
                return;
            }
            // The first record speaks for the whole source file; the venues of the later ones are
            // not looked at.
            if (from.Value(QStringLiteral("OUT_DOOR")).nzString() != venue) {
                const QString way = venue == QLatin1String("I") ? GetLocalText(2373, "Outdoor Records to Indoor Records")
                                                                : GetLocalText(2374, "Indoor Records to Outdoor Records");
                if (ui::MsgBox(GetLocalText(2375, "Warning: You are copying ") + way
                                   + GetLocalText(2376, ".  Do you still want to copy these records ?"),
                               ui::vbYesNo, QString(), this)
                    != ui::vbYes) {
                    from.Close();
                    return;
                }
            }
            // The copy is whole or nothing; the note and the division travel with each record.
            static const char* const fields[] = {"LO_AGE",  "HI_AGE",     "RECTEXT",     "REC_YEAR", "REC_MONTH",
                                                 "REC_DAY", "AGEGROUPS",  "BRACKET",     "EVENT_YM", "TIMING",
                                                 "SCORE",   "DISTANCE",   "EVENT",       "SEX",      "I_R",
                                                 "MARK_YM", "RELAYNAMES", "AFFILIATION", "EV_SPEC",  "DIVISION"};
            int copied = 0;
            {
                // The inner block bounds the transaction, so that it is over before the closing
                // message box waits for the user.
                db::Transaction transaction(gDb);
                db::Recordset to = gDb.OpenRecordset(QStringLiteral("RECORDS"), db::dbOpenTable);
                for (; !from.Eof(); from.MoveNext()) {
                    to.AddNew();
                    for (const char* f : fields)
                        to.SetValue(QLatin1String(f), from.Value(QLatin1String(f)));
                    // Venue and file number are missing from the field list because they are the
                    // two values that change. A record of file 3 marked "O", copied into indoor
                    // file 7, gets OUT_DOOR "I" and RECORD 7 and keeps its mark, holder and date.
                    to.SetValue(QStringLiteral("OUT_DOOR"), venue);
                    to.SetValue(QStringLiteral("RECORD"), newFile);
                    to.Update();
                    ++copied;
                }
                to.Close();
                // Reached only after the last record is written; an error in the loop skips it.
                transaction.commit();
            }
            from.Close();
            ui::MsgBox(QString::number(copied) + GetLocalText(2377, " records copied."), ui::vbOKOnly, QString(), this);
        },
        ReportFailureOnceAs(QStringLiteral("frmRecCr.CopyRecords")));
}

} // namespace ks
