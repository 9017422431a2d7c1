#include "data/GetOptions.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/sys/Settings.h"

#include <QDateTime>
#include <functional>

namespace ks {

// Until a database's row is loaded these hold what a new database gets.
qint32 gOptFATUnder200 = 24;
qint32 gOptFATOver200 = 14;
qint32 gOptFATOver400 = 0;
quint8 gOptNoAge = 2;
quint8 gDateOrder = 0;
QDate gNoDate(1900, 1, 1);

bool gOptShowAges = false;
bool gOptShowBirth = false;
bool gOptShowBirthYear = false;
bool gOptShowClass = false;
bool gOptShowSprint = false;
bool gOptRptLastFirst = false;
bool gOptRptShowMI = false;
bool gOptRptFILast = false;
bool gOptRptFirstLI = false;
bool gOptRptShowPref = false;
bool gOptShowFirstFirst = false;
QString gFavorite;
QString gOrgLine;
bool gOptRptUCase = false;
bool gOptShowMI = false;
qint16 gOptLabelType = 0;
bool gOptToScreen = false;
bool gOptShowConversion = false;
std::array<QString, 8> gCusPrompts;
std::array<QString, 3> gPhonePrompts;
QString gOptReg1;
QString gOptReg2;
bool gOptUseReg1 = false;
bool gOptUseReg2 = false;
QString gOptAgeGrouping;
qint32 gOptDashDistance = 0;
quint8 gOptBackupCheck = 0;
quint8 gOptUseState = 0;
bool gOptShowCompNumber = false;
bool gOptAgeupToCurrent = false;
QDate gOptSysAgeUp;
bool gOptMtAgeUp = false;
QDate gOptMtDate;
bool gOptShowAverageKilo = false;
std::array<QString, 5> gStandards;
int gStandardCount = 0;

namespace {

// One step of the loader: a failure goes to the error handler, whose answer repeats the step,
// goes on, or (false) leaves the loader.
bool Step(const std::function<void()>& step)
{
    return RunHandledStep(step, ReportFailureAs(QStringLiteral("basUtil.GetOptions")));
}

double NumberOf(const db::Variant& v)
{
    if (v.isNullOrEmpty())
        return 0;
    if (v.isNumeric())
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

} // namespace

void GetOptions()
{
    db::Recordset rs;
    // A yes/no field is never Null in the engine's files of old; a Null one reads as No.
    auto flag = [&](const char* f, bool& out) { return Step([&] { out = rs.Value(QString::fromLatin1(f)).nzBool(); }); };
    auto text = [&](const char* f, QString& out) { return Step([&] { out = rs.Value(QString::fromLatin1(f)).nzString(); }); };
    auto set = [&](const char* f, const db::Variant& v) { return Step([&] { rs.SetValue(QString::fromLatin1(f), v); }); };
    // What was read stays read: a list that cannot close changes none of it.
    auto release = [&] { IgnoreFailure([&] { rs.Close(); }); };

    if (!Step([&] { rs = gDb.OpenRecordset(QStringLiteral("Options"), db::dbOpenDynaset); }))
        return release();

    bool empty = false;
    if (!Step([&] { empty = rs.Bof() && rs.Eof(); }))
        return release();
    if (empty) {
        if (!Step([&] { rs.AddNew(); }))
            return release();
        const QString none;
        const std::pair<const char*, db::Variant> row[] = {
            // clang-format off
            {"State", none}, {"Citizen", none}, {"Line1", none}, {"Line2", none},
            {"FavSex", db::Variant::fromByte(1)}, {"RptUCase", false}, {"Language", "English"},
            {"ShowMI", true}, {"ShowAges", true}, {"ShowBirth", true}, {"ShowClass", true},
            {"ShowFirstFirst", false}, {"ShowConversion", true}, {"FATUnder200", 24}, {"FATOver200", 14},
            {"FATOver400", 0}, {"UseREG1", false}, {"UseREG2", false}, {"ShowBirthYear", false},
            {"REG1", none}, {"REG2", none}, {"NoAge", db::Variant::fromByte(2)},
            {"BackupCheck", db::Variant::fromByte(7)}, {"UpdateCheck", db::Variant::fromByte(7)},
            {"ShowSprint", false}, {"SysAgeUp", Now()},
            {"MtAgeUp", db::Variant::fromInteger(0)}, {"AgeupToCurrent", db::Variant::fromInteger(0)},
            {"UseState", db::Variant::fromByte(0)}, {"ShowCompNumber", false},
            // clang-format on
        };
        for (const auto& [field, value] : row)
            if (!set(field, value))
                return release();
        if (!Step([&] { rs.Update(); }))
            return release();
    }
    if (!Step([&] { rs.MoveFirst(); }))
        return release();

    if (!flag("ShowAges", gOptShowAges) || !flag("ShowBirth", gOptShowBirth) || !flag("ShowBirthYear", gOptShowBirthYear)
        || !flag("ShowClass", gOptShowClass) || !flag("ShowSprint", gOptShowSprint))
        return release();
    gEventNames[1] = gOptShowSprint ? GetLocalText(952, "Sprint") : GetLocalText(427, "Dash");

    if (!flag("rptLastFirst", gOptRptLastFirst) || !flag("rptShowMI", gOptRptShowMI) || !flag("rptFILast", gOptRptFILast)
        || !flag("rptFirstLI", gOptRptFirstLI) || !flag("rptShowPref", gOptRptShowPref)
        || !flag("ShowFirstFirst", gOptShowFirstFirst) || !text("Favorite", gFavorite) || !flag("RptUCase", gOptRptUCase)
        || !flag("ShowMI", gOptShowMI)
        || !Step([&] { gOptLabelType = static_cast<qint16>(NumberOf(rs.Value(QStringLiteral("LabelType")))); })
        || !flag("ToScreen", gOptToScreen)
        || !Step([&] { gOptNoAge = static_cast<quint8>(rs.Value(QStringLiteral("NoAge")).toByte()); })
        || !flag("ShowConversion", gOptShowConversion))
        return release();

    // Labels: an empty field keeps the label of the database loaded before.
    auto prompt = [&](const QString& field, QString& out) {
        return Step([&] {
            const QString t = rs.Value(field).nzString();
            if (!t.isEmpty())
                out = t.trimmed();
        });
    };
    for (int i = 0; i < 8; ++i)
        if (!prompt(QStringLiteral("CusPrompt%1").arg(i + 1), gCusPrompts[i]))
            return release();
    for (int i = 0; i < 3; ++i)
        if (!prompt(QStringLiteral("PhonePrompt%1").arg(i + 1), gPhonePrompts[i]))
            return release();

    auto number = [&](const char* f, auto& out) {
        return Step(
            [&] { out = static_cast<std::remove_reference_t<decltype(out)>>(NumberOf(rs.Value(QString::fromLatin1(f)))); });
    };
    if (!number("FATUnder200", gOptFATUnder200) || !number("FATOver200", gOptFATOver200) || !number("FATOver400", gOptFATOver400)
        || !text("REG1", gOptReg1) || !text("REG2", gOptReg2) || !flag("UseREG1", gOptUseReg1) || !flag("UseREG2", gOptUseReg2)
        || !text("AgeGrouping", gOptAgeGrouping) || !number("DashDistance", gOptDashDistance)
        || !number("BackupCheck", gOptBackupCheck) || !number("UseState", gOptUseState)
        || !flag("ShowCompNumber", gOptShowCompNumber))
        return release();

    if (!Step([&] { gOptAgeupToCurrent = NumberOf(rs.Value(QStringLiteral("AgeupToCurrent"))) == 0; })
        || !Step([&] { gOptMtAgeUp = NumberOf(rs.Value(QStringLiteral("MtAgeUp"))) == 1; })
        || !Step([&] { gOptSysAgeUp = gOptAgeupToCurrent ? gNoDate : rs.Value(QStringLiteral("SysAgeUp")).toDate(); }))
        return release();
    if (gOptMtAgeUp && !Step([&] {
            const db::Variant v = rs.Value(QStringLiteral("MtDate"));
            const QDate d = v.isNullOrEmpty() ? QDate() : v.toDate();
            gOptMtDate = d.isValid() ? d : gNoDate;
        }))
        return release();

    QString version;
    if (!text("Version", version))
        return release();
    if (version != QLatin1String(kOptionsVersion)) {
        if (!Step([&] {
                rs.Edit();
                rs.SetValue(QStringLiteral("Version"), QString::fromLatin1(kOptionsVersion));
                rs.Update();
            }))
            return release();
    }
    if (!flag("ShowAverageKilo", gOptShowAverageKilo))
        return release();

    gStandards.fill(QStringLiteral("    "));
    gStandardCount = 0;
    for (int k = 1; k <= 5; ++k) {
        QString name;
        if (!text(QStringLiteral("STAN%1").arg(k).toLatin1().constData(), name))
            return release();
        if (name.isEmpty())
            break;
        gStandards[k - 1] = (name + QStringLiteral("    ")).left(4);
        gStandardCount = k;
    }
    Step([&] { rs.Close(); });
}

void ReadOrgLine()
{
    gOrgLine = sys::GetSetting(kSettingsAppName, QStringLiteral("Program"), QStringLiteral("Organisation"));
}

} // namespace ks
