/*
 * Puts each question or notice of an import into a message box and turns the answers into a bool,
 * where only Yes gives true.
 */
#include "interchange/ImportMessages.h"

#include "base/LocalText.h"
#include "platform/ui/Host.h"

namespace ks {

bool AskImportRestWithout(qsizetype lines)
{
    // The count is filled into the first sentence before the second is joined on, so a translation
    // of the first must keep its %1, and the second is never searched for one.
    const QString text = GetLocalText(3588, QStringLiteral("%1 lines of this file cannot be read and will be left out; "
                                                           "IMPERR.LOG lists them."))
                             .arg(lines)
                         + QLatin1Char('\n') + GetLocalText(3589, QStringLiteral("Do you want to import the rest of the file?"));
    return ui::MsgBox(text, ui::vbYesNo, ui::ProgramTitle()) == ui::vbYes;
}

void ShowImportStopped(const QString& message)
{
    ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical, QStringLiteral("error"));
}

void ShowRosterImported(int athletes)
{
    // The number is joined directly to the text, so a translation must keep its leading blank.
    ui::MsgBox(QString::number(athletes) + GetLocalText(3595, QStringLiteral(" athletes imported.")));
}

bool AskExceptionReport()
{
    return ui::MsgBox(GetLocalText(3597, QStringLiteral("Not all data was imported.  Do you want to view the exception report?")),
                      ui::vbYesNo, ui::ProgramTitle())
           == ui::vbYes;
}

bool AskSameMeet(const QString& question)
{
    return ui::MsgBox(question, ui::vbYesNo, GetLocalText(3015, QStringLiteral("Same Meet"))) == ui::vbYes;
}

bool AskNewTeamOfSameCode(const QString& question)
{
    return ui::MsgBox(question, ui::vbYesNo, GetLocalText(3582, QStringLiteral("Same Team"))) == ui::vbYes;
}

void ShowMeetNotice(const QString& text)
{
    ui::MsgBox(text, ui::vbOKOnly, ui::ProgramTitle());
}

} // namespace ks
