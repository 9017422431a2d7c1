#include "interchange/ImportMessages.h"

#include "base/LocalText.h"
#include "platform/ui/Host.h"

namespace ks {

bool AskImportRestWithout(qsizetype lines)
{
    const QString text = GetLocalText(3588, QStringLiteral("%1 lines of this file cannot be read and will be left out; "
                                                           "IMPERR.LOG lists them."))
                             .arg(lines)
                         + QLatin1Char('\n')
                         + GetLocalText(3589, QStringLiteral("Do you want to import the rest of the file?"));
    return ui::MsgBox(text, ui::vbYesNo, ui::ProgramTitle()) == ui::vbYes;
}

void ShowImportStopped(const QString& message)
{
    ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical, QStringLiteral("error"));
}

void ShowRosterImported(int athletes)
{
    ui::MsgBox(QString::number(athletes) + GetLocalText(3595, QStringLiteral(" athletes imported.")));
}

bool AskExceptionReport()
{
    return ui::MsgBox(GetLocalText(3597, QStringLiteral("Not all data was imported.  Do you want to view the exception report?")),
                      ui::vbYesNo, ui::ProgramTitle())
           == ui::vbYes;
}

} // namespace ks
