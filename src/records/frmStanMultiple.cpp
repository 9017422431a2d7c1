/*
 * Lets the user tick up to five standard sets of one age grouping and stores the choice in
 * OPTIONS, gStandards and gStandardCount. The constructor takes the grouping from gOptAgeGrouping,
 * lists the sets that match it and then ticks those saved earlier. Choosing another grouping
 * rebuilds the list without ticks. The first four characters of a row's text are the set's name,
 * and both ticking and saving read it from there, so the row layout and these readers must change
 * together.
 */
#include "records/frmStanMultiple.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

frmStanMultiple::frmStanMultiple(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Select Multiple Standards"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    QGroupBox* grouping = ui::MakeFrame(this, QStringLiteral("SSFrame7"), "Age Grouping");
    SSOAgeGroup =
        ui::MakeOptions(this, QStringLiteral("SSOAgeGroup"), {"Open", "Age Groups", "Age Divisions"}, new QHBoxLayout(grouping));
    ui::ClearOptions(SSOAgeGroup);
    outer->addWidget(grouping);
    lstStandards = new QListWidget(this);
    lstStandards->setObjectName(QStringLiteral("lstStandards"));
    outer->addWidget(lstStandards, 1);
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdSave"), {"OK", "Cancel"}, buttons, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    outer->addLayout(buttons);
    connect(SSOAgeGroup, &ui::OptionArray::Click, this, &frmStanMultiple::SSOAgeGroup_Click);
    connect(lstStandards, &QListWidget::itemChanged, this, &frmStanMultiple::lstStandards_Click);

    ui::FormKeys keys;
    keys.escapeCloses = false;
    keys.altCCloses = false;
    keys.f1Help = false;
    formLoad(QStringLiteral("frmStanMultiple"), true, keys);
    CurrAgeGroups = gOptAgeGrouping;
    // An unknown grouping code gives -1 and leaves no option chosen; LoadStandardsList then asks
    // for a grouping and the list stays empty.
    const int option = CurrAgeGroups == QLatin1String("O")   ? 0
                       : CurrAgeGroups == QLatin1String("A") ? 1
                       : CurrAgeGroups == QLatin1String("D") ? 2
                                                             : -1;
    if (option >= 0)
        ui::ShowOption(SSOAgeGroup, option);
    // The list has to be filled first, because GetMultipleStandards only ticks rows that are
    // already there.
    LoadStandardsList();
    GetMultipleStandards();
}

void frmStanMultiple::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 6247},
                             {QStringLiteral("SSFrame7"), -1, P::Caption, 432},
                             {QStringLiteral("SSOAgeGroup"), 0, P::Caption, 605},
                             {QStringLiteral("SSOAgeGroup"), 1, P::Caption, 606},
                             {QStringLiteral("SSOAgeGroup"), 2, P::Caption, 607},
                             {QStringLiteral("cmdSave"), 0, P::Caption, 223},
                             {QStringLiteral("cmdSave"), 1, P::Caption, 222}});
}

// The codes stand in the order of the option buttons, so index 1 gives "A". Reloading drops the
// ticks, and the saved choice is not applied again, so a save holds sets of one grouping only.
void frmStanMultiple::SSOAgeGroup_Click(int index)
{
    static const char* const codes[] = {"O", "A", "D"};
    if (index >= 0 && index < 3)
        CurrAgeGroups = QString::fromLatin1(codes[index]);
    LoadStandardsList();
}

void frmStanMultiple::LoadStandardsList()
{
    if (SSOAgeGroup->value() < 0) {
        ui::MsgBox(GetLocalText(6248, "Please select an Age Group"), ui::vbOKOnly, QString(), this);
        return;
    }
    RunHandledStep(
        [this] {
            // Setting an item's flags or check state emits itemChanged, which would run
            // lstStandards_Click for each row while the list is still being built.
            const QSignalBlocker quiet(lstStandards);
            lstStandards->clear();
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM STDNAME WHERE AGEGROUPS=? ORDER BY STDFILE"),
                                                 db::dbOpenSnapshot, 0, db::Params{db::Variant(CurrAgeGroups)});
            if (rs.Eof()) {
                rs.Close();
                ui::MsgBox(GetLocalText(6249, "No Standards were found to match your Age Grouping selection."), ui::vbOKOnly,
                           QString(), this);
                return;
            }
            for (; !rs.Eof(); rs.MoveNext()) {
                // The name is padded to four characters so that left(4) finds it again: "AB" with
                // the description "Spring" becomes "AB", two spaces, three more spaces and
                // "Spring".
                const QString text = rs.Value(QStringLiteral("StdFile")).nzString().leftJustified(4, QLatin1Char(' '))
                                     + QStringLiteral("   ") + rs.Value(QStringLiteral("Descript")).nzString();
                auto* item = new QListWidgetItem(text, lstStandards);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            rs.Close();
        },
        ReportFailureAs(QStringLiteral("basUtil.LoadStandardsList")));
}

// Reads the five saved names into gStandards and ticks the listed sets that match. A saved name
// outside the listed grouping ticks nothing but stays in gStandards until a save replaces it.
void frmStanMultiple::GetMultipleStandards()
{
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT STAN1, STAN2, STAN3, STAN4, STAN5 FROM OPTIONS"), db::dbOpenSnapshot);
    // Names are padded to four characters to match the row text, so a null column turns into four
    // spaces, while a missing OPTIONS row gives an empty string. The loop below skips both.
    for (int k = 0; k < 5; ++k)
        gStandards[size_t(k)] = rs.Eof() ? QString() : (rs.Value(k).nzString() + QStringLiteral("    ")).left(4);
    rs.Close();
    const QSignalBlocker quiet(lstStandards);
    for (int r = 0; r < lstStandards->count(); ++r) {
        QListWidgetItem* item = lstStandards->item(r);
        for (const QString& name : gStandards)
            if (name != QStringLiteral("    ") && !name.isEmpty() && item->text().left(4) == name)
                item->setCheckState(Qt::Checked);
    }
}

// itemChanged comes after the change, so the count already includes the new tick. With five
// ticked, a sixth makes it 6 and is taken back; clearing a tick never brings up the message.
void frmStanMultiple::lstStandards_Click(QListWidgetItem* item)
{
    int ticked = 0;
    for (int r = 0; r < lstStandards->count(); ++r)
        if (lstStandards->item(r)->checkState() == Qt::Checked)
            ++ticked;
    if (ticked > 5 && item && item->checkState() == Qt::Checked) {
        // Without the blocker, taking the tick back would call this slot again from within itself.
        const QSignalBlocker quiet(lstStandards);
        item->setCheckState(Qt::Unchecked);
        ui::MsgBox(GetLocalText(6250, "You may only select 5 Standards."), ui::vbOKOnly, QString(), this);
    }
}

// Names are taken in list order, not in the order of ticking. With two ticked, STAN1 and STAN2 get
// names, the other three are blanked and gStandardCount becomes 2; with none ticked, all five are
// blanked.
void frmStanMultiple::SaveMultipleStandards()
{
    QStringList names;
    for (int r = 0; r < lstStandards->count() && names.size() < 5; ++r)
        if (lstStandards->item(r)->checkState() == Qt::Checked)
            names << lstStandards->item(r)->text().left(4).trimmed();
    db::Params params;
    for (int k = 0; k < 5; ++k)
        params.add(db::Variant(k < names.size() ? names.at(k) : QString()));
    // The chosen names are data of the update, never part of its text.
    gDb.Execute(QStringLiteral("UPDATE OPTIONS SET STAN1=?, STAN2=?, STAN3=?, STAN4=?, STAN5=?"), db::dbFailOnError, params);
    // The globals change only after the update, so an exception from Execute leaves them at their
    // former values. Names are stored trimmed here, unlike the padded ones from
    // GetMultipleStandards.
    gStandards.fill(QString());
    for (int k = 0; k < names.size(); ++k)
        gStandards[size_t(k)] = names.at(k);
    gStandardCount = int(names.size());
}

// OK closes the dialog only when the handled step answers true; otherwise it stays open with its
// ticks. Cancel writes nothing.
void frmStanMultiple::cmdSave_Click(int index)
{
    if (index == 0) {
        if (RunHandledStep([this] { SaveMultipleStandards(); },
                           ReportFailureOnceAs(QStringLiteral("frmStanMultiple.SaveMultipleStandards"))))
            accept();
        return;
    }
    reject();
}

} // namespace ks
