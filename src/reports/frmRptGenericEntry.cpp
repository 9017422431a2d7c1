/*
 * Asks for a sex, turns it into a title and runs one fixed template under that title. The button
 * handler goes no further until Male or Female is chosen; GenericEntryReport then writes the
 * header before it starts the template. The title is all that differs between the two sexes, and
 * its wording depends on the OPTIONS table.
 */
#include "reports/frmRptGenericEntry.h"

#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

QString GenericEntryTitle(bool male)
{
    ReportSexWords words;
    db::Recordset options = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
    if (!options.Eof())
        words = SexWordsFor(options.Value(QStringLiteral("FavSex")));
    options.Close();
    // Each sex has its own string number for "Entries", so a translation can use a different form
    // of the word after each.
    return male ? words.boys + QLatin1Char(' ') + GetLocalText(6381, "Entries")
                : words.girls + QLatin1Char(' ') + GetLocalText(6382, "Entries");
}

frmRptGenericEntry::frmRptGenericEntry(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Generic Entry Report"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    QGroupBox* frame = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Gender");
    auto* fl = new QVBoxLayout(frame);
    SSOSex = ui::MakeOptions(this, QStringLiteral("SSOSex"), {"both", "Male", "Female"}, fl);
    // "both" stays hidden and chosen, so that a person picks one of the two.
    (*SSOSex)(0)->setVisible(false);
    ui::ShowOption(SSOSex, 0);
    outer->addWidget(frame);
    ui::AddButtonRow(
        this, outer, QStringLiteral("SSCPrint"), {"Create Report", "Cancel"}, [this](int i) { SSCPrint_Click(i); },
        [this](int i, QPushButton* b) { SSCPrint[size_t(i)] = b; });
    resize(300, 160);
    formLoad(QStringLiteral("frmRptGenericEntry"));
}

void frmRptGenericEntry::Show(QWidget* owner)
{
    frmRptGenericEntry form(owner);
    ui::ShowModal(form);
}

// Button 1 closes the form. After a report the form stays open, so the other sex can be printed
// next.
void frmRptGenericEntry::SSCPrint_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    // Testing for the two valid values, rather than for 0, also turns away a state in which no
    // option is chosen.
    if (SSOSex->value() != 1 && SSOSex->value() != 2) {
        // A fixed English text: the string tables have none for it.
        ui::MsgBox(QStringLiteral("Please select a Gender for the report."), ui::vbOKOnly, QString(), this);
        return;
    }
    GenericEntryReport();
}

void frmRptGenericEntry::GenericEntryReport()
{
    // SSCPrint_Click lets only 1 and 2 through, so a value other than 1 means female here.
    const QString title = GenericEntryTitle(SSOSex->value() == 1);
    WriteReportHeader(title, QString(), QString(), QString(), QString(), QString());
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFGMeetEntry.RPT"), {.title = title});
}

void frmRptGenericEntry::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // An index of -1 marks a control that is not part of an array; the table is built once and
    // used again for later forms.
    static const std::vector<ui::CaptionItem> table = {
        // clang-format off
        {QString(), -1, P::Caption, 6387},           {QStringLiteral("SSCPrint"), 0, P::Caption, 702},
        {QStringLiteral("SSCPrint"), 1, P::Caption, 222}, {QStringLiteral("SSFrame1"), -1, P::Caption, 324},
        {QStringLiteral("SSOSex"), 0, P::Caption, 6388}, {QStringLiteral("SSOSex"), 1, P::Caption, 135},
        // clang-format on
        {QStringLiteral("SSOSex"), 2, P::Caption, 134},
    };
    ui::ApplyCaptions(this, table);
}

} // namespace ks
