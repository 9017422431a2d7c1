#include "base/ErrorHandler.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "platform/db/EngineError.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <new>

namespace ks {

QString gErrSource;
int gErrAction = 0;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kInternalError = 51;

PendingError gPending;

bool In(int n, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), n) != list.end();
}

} // namespace

void SetPendingError(int number, const QString& description)
{
    gPending = {number, description};
}

PendingError RecordedError()
{
    return gPending;
}

PendingError CurrentError()
{
    const std::exception_ptr e = std::current_exception();
    if (!e)
        return gPending;
    try {
        std::rethrow_exception(e);
    } catch (const db::EngineError& x) {
        return {x.number(), x.description()};
    } catch (const Error& x) {
        return {x.number(), x.description()};
    } catch (const std::bad_alloc&) {
        return {errOutOfMemory, Error::standardDescription(errOutOfMemory)};
    } catch (const std::exception& x) {
        return {kInternalError, QString::fromLocal8Bit(x.what())};
    } catch (...) {
        return {kInternalError, Error::standardDescription(kInternalError)};
    }
}

ErrorClass ClassifyError(int n, const QString& source)
{
    using namespace ui;
    if (In(n, {6, 7, 11, 14, 28, 51, 31001}))
        return {GetLocalText(2917, "Serious Windows Error.") + kCrLf
                    + GetLocalText(2918, "In most cases, you should Abort your current operation."),
                vbAbortRetryIgnore + vbCritical};
    if (In(n, {13, 94}))
        return {GetLocalText(2931, "Data error."), vbAbortRetryIgnore + vbExclamation};
    if (In(n, {52, 64}))
        return {GetLocalText(2919, "That filename is illegal."), vbOKCancel + vbExclamation};
    if (In(n, {53, 58, 59, 63, 67, 70, 75, 76, 321, 322, 31036, 31037}))
        return {GetLocalText(2920, "File Processing Error."), vbAbortRetryIgnore + vbExclamation};
    if (n == 54)
        return {GetLocalText(2921, "Can't open your file for that type of access."), vbOKOnly + vbExclamation};
    if (n == 55)
        return {GetLocalText(2922, "This file is already open."), vbOKOnly + vbExclamation};
    if (n == 57)
        return {GetLocalText(2923, "Internal disk error."), vbOKOnly + vbExclamation};
    if (n == 61)
        return {GetLocalText(2924, "Disk is full. Continue?"), vbAbortRetryIgnore + vbExclamation};
    if (n == 62)
        return {GetLocalText(2925, "This file has a nonstandard end-of-file marker, ")
                    + GetLocalText(2926, "or an attempt was made to read beyond ")
                    + GetLocalText(2927, "the end-of-file marker."),
                vbAbortRetryIgnore + vbExclamation};
    if (n == 68)
        return {GetLocalText(2928, "That device appears unavailable."), vbOKCancel + vbExclamation};
    if (n == 71)
        return {GetLocalText(2929, "Insert a disk in the drive and close the door."), vbOKCancel + vbExclamation};
    if (n == 91)
        return {GetLocalText(2930, "An application error has occurred trying to access data."),
                vbAbortRetryIgnore + vbExclamation};
    if (In(n, {460, 481, 485, 520, 521})) {
        QString msg = GetLocalText(2932, "Problem with Windows Clipboard.");
        if (source.contains(QLatin1String("frmGRAPH"), Qt::CaseInsensitive))
            msg += kCrLf + GetLocalText(2934, "The Clipboard is used to print the Chart.");
        return {msg, vbRetryCancel + vbExclamation};
    }
    if (In(n, {482, 483, 484}))
        return {GetLocalText(2936, "Printer Problem.  Try to fix before trying this operation again."),
                vbRetryCancel + vbExclamation};
    return {GetLocalText(2937, "Unknown Error."), vbAbortRetryIgnore + vbExclamation};
}

namespace {

constexpr int kDamagedDatabase = 3049;

std::function<bool(const PendingError&)>& DamageResponse()
{
    static std::function<bool(const PendingError&)> respond;
    return respond;
}

} // namespace

void SetDamagedDatabaseResponse(std::function<bool(const PendingError&)> respond)
{
    DamageResponse() = std::move(respond);
}

int HandleError(bool showMessage)
{
    return HandleError(showMessage, CurrentError());
}

int HandleError(bool showMessage, const PendingError& error)
{
    const ErrorClass cls = ClassifyError(error.number, gErrSource);
    const QString errorText = GetLocalText(2938, "Error Description: ") + error.description + kCrLf
                              + GetLocalText(2939, "Error Source: ") + gErrSource + kCrLf + GetLocalText(2940, "Error Number: ")
                              + QString::number(error.number) + kCrLf;
    WriteErrorLog(errorText);
    if (error.number == kDamagedDatabase && DamageResponse() && DamageResponse()(error))
        return errLeave;
    if (!showMessage)
        return errContinue;

    const int buttons = cls.style & 7;
    const int answer = ui::MsgBox(cls.message + kCrLf + kCrLf + errorText, cls.style, GetLocalText(2941, "Program Error"));
    switch (answer) {
    case ui::vbRetry: return errRetry;
    case ui::vbOK:
        // OK repeats the step only where the box also offers Cancel; a box with OK alone must
        // let the caller go on, or the same fault would show the same box for ever.
        return buttons == ui::vbOKCancel ? errRetry : errContinue;
    case ui::vbCancel:
    case ui::vbIgnore: return errContinue;
    case ui::vbAbort: return errLeave;
    default: return errOther;
    }
}

namespace {
std::function<QString()>& LogContext()
{
    static std::function<QString()> lines;
    return lines;
}
} // namespace

void SetErrorLogContext(std::function<QString()> lines)
{
    LogContext() = std::move(lines);
}

void WriteErrorLog(const QString& errorText)
{
    QFile f(sys::ProgramFile(QStringLiteral("KSRNError.Log")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QLocale locale = QLocale::system();
    const QDateTime now = Now();
    QString entry = locale.toString(now.date(), QLocale::LongFormat) + QStringLiteral("  ")
                    + locale.toString(now.time(), QLocale::LongFormat) + kCrLf;
    entry += errorText + kCrLf;
    if (LogContext())
        entry += LogContext()();
    entry += QString(27, QLatin1Char('=')) + kCrLf;
    f.write(entry.toUtf8()); // a failed write drops the entry; nothing retries
}

} // namespace ks
