/*
 * Writes the starting rows of a team database's lookup tables and loads the code table from a text
 * file. All of it goes through gDb, so that database must be open and the target table must exist.
 * Rows are added by the same cycle of AddNew, SetValue and Update, and nothing here looks for or
 * removes rows that are already there. The simple fillers let engine errors reach their caller,
 * while PopulateCodeTable carries on past a failed row.
 */
#include "data/DefaultRows.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/ListFile.h"
#include "platform/db/EngineError.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"

#include <QFileInfo>

namespace ks {

namespace {

// A table recordset closed whatever happens.
class TableRows {
public:
    explicit TableRows(const QString& table) : rs_(gDb.OpenRecordset(table, db::dbOpenTable)) {}
    // Runs on an early return and on an exception too, so the loaders below can leave from the
    // middle of a loop.
    ~TableRows() { rs_.Close(); }
    // Not copyable, because the destructor closes the recordset and a copy would close it a second
    // time.
    TableRows(const TableRows&) = delete;
    TableRows& operator=(const TableRows&) = delete;
    db::Recordset& operator*() { return rs_; }
    db::Recordset* operator->() { return &rs_; }

private:
    db::Recordset rs_;
};

// One catalogue row. The ids are looked up when the row is written, so the table keeps the texts
// of the language in use at that moment.
struct CustomLayoutField {
    const char* fieldName;
    int descriptionId;
    int size;
    int abbrId; // 0: the fixed heading
    // Must be given when abbrId is 0: ID_NO has no heading id and stores "ID #1" as it stands.
    const char* fixedAbbr = nullptr;
};

// The catalogue of athlete values a custom layout may print, in the order the lists start from.
const CustomLayoutField kCustomLayoutFields[] = {
    {"TEAM", 138, 5, 138},
    {"LAST", 3171, 20, 524},
    {"FIRST", 3172, 20, 525},
    {"INITIAL", 3173, 1, 3231},
    {"PREF", 3174, 20, 3232},
    {"SEX", 3175, 1, 324},
    {"BIRTH", 3176, 10, 1337},
    {"AGE", 3177, 2, 180},
    {"ID_NO", 3178, 12, 0, "ID #1"},
    {"REG2", 3179, 12, 0, "ID #2"},
    {"INACTIVE", 168, 1, 1341},
    {"GROUP", 144, 3, 144},
    {"SUBGR", 143, 3, 3233},
    {"CLASS", 3180, 3, 3180},
    {"ADDR", 3181, 30, 3234},
    {"ZIP", 3182, 10, 3235},
    {"CNTRY", 3183, 3, 3236},
    {"DAYP1", 3184, 20, 3237},
    {"EVEP1", 3185, 20, 3238},
    {"FAXP1", 3186, 20, 3239},
    {"DAYP2", 3187, 20, 3240},
    {"EVEP2", 3188, 20, 3241},
    {"FAXP2", 3189, 20, 3242},
    {"MAILTO", 3190, 40, 3243},
    {"MEDCONDITION", 3191, 120, 3244},
    {"MEDICATION", 3192, 120, 3192},
    {"DOCTORNAME", 3193, 30, 3245},
    {"DOCTORPHONE", 3194, 20, 3246},
    {"EMERCONTACT", 3195, 30, 3247},
    {"EMERPHONE", 3196, 20, 3248},
    {"MAILTO2", 3197, 40, 3249},
    {"ADDR2", 3198, 30, 2817},
    {"ZIP2", 3199, 10, 3250},
    {"CNTRY2", 3200, 3, 3251},
    {"EMAIL2", 3201, 36, 3252},
    {"CUSVALUE1", 3202, 20, 3253},
    {"CUSVALUE2", 3203, 20, 3254},
    {"CUSVALUE3", 3204, 20, 3255},
    {"STATE", 3205, 3, 3256},
    {"EMAIL", 3206, 36, 3257},
    {"SECADDR", 3207, 30, 3258},
    {"SECADDR2", 3208, 30, 3259},
    {"STATE2", 3209, 3, 3260},
    {"PRIMARYLAST", 3210, 20, 3261},
    {"PRIMARYFIRST1", 3211, 20, 3262},
    {"PRIMARYFIRST2", 3212, 20, 3263},
    {"SECONDARYLAST", 3213, 20, 3264},
    {"SECONDARYFIRST1", 3214, 20, 3265},
    {"SECONDARYFIRST2", 3215, 20, 3266},
    {"CITY", 3216, 30, 2818},
    {"CITY2", 3217, 30, 3267},
    {"CELLP1", 3218, 20, 3268},
    {"CELLP2", 3219, 20, 3269},
    {"NAME", 3220, 42, 723},
    {"CELLP1P2", 3221, 20, 3270},
    {"CELLP2P2", 3222, 20, 3271},
    {"EVEP1P2", 3223, 20, 3272},
    {"EVEP2P2", 3224, 20, 3273},
    {"EMAIL1P2", 3225, 36, 3274},
    {"EMAIL2P2", 3226, 36, 3275},
    {"MIDDLE", 3227, 20, 185},
    {"CELLATHLETE", 3228, 20, 3276},
    {"EMAILATHLETE", 3229, 36, 3277},
    {"COMP_NO", 3230, 8, 0, "Comp #"},
};

} // namespace

void FillAthRegTable()
{
    TableRows rs(QStringLiteral("ATHREG"));
    for (char c = 'A'; c <= 'L'; ++c) {
        rs->AddNew();
        rs->SetValue(QStringLiteral("ATH_REG"), QString(QLatin1Char(c)));
        rs->Update();
    }
}

void FillTeamRegTable()
{
    TableRows rs(QStringLiteral("TMREG"));
    for (int n = 1; n <= 12; ++n) {
        rs->AddNew();
        rs->SetValue(QStringLiteral("TEAM_REG"), db::Variant::fromInteger(n));
        rs->Update();
    }
}

// RS must be open on BRACKET for writing. It stays open afterwards, so one recordset can serve a
// whole run of divisions. The id and the ages are stored as given, without a check for duplicates
// or for a low age above the high one.
void AddBracket(db::Recordset& rs, const QString& name, int id, int lowAge, int highAge, const QString& abbr,
                const QString& lowBasis, const QString& highBasis)
{
    rs.AddNew();
    rs.SetValue(QStringLiteral("BRACK_NAME"), name);
    rs.SetValue(QStringLiteral("ABBR"), abbr);
    rs.SetValue(QStringLiteral("LOW_YRDAT"), lowBasis);
    rs.SetValue(QStringLiteral("HIGH_YRDAT"), highBasis);
    rs.SetValue(QStringLiteral("BRACKET"), db::Variant::fromInteger(id));
    rs.SetValue(QStringLiteral("LOW_AGE"), db::Variant::fromInteger(lowAge));
    rs.SetValue(QStringLiteral("HIGH_AGE"), db::Variant::fromInteger(highAge));
    rs.Update();
}

void FillBracketTable()
{
    struct Division {
        const char* name;
        const char* abbr;
        int low, high;
        const char* lowBasis;
        const char* highBasis;
    };
    // The names are the same in every language.
    static const Division divisions[] = {
        {"Sub-Bantam", "SB", 0, 8, "D", "Y"}, {"Bantam", "BN", 9, 10, "Y", "Y"},   {"Midget", "MI", 11, 12, "Y", "Y"},
        {"Youth", "YH", 13, 14, "Y", "Y"},    {"Interim", "IN", 15, 16, "Y", "Y"}, {"Young", "YG", 17, 18, "Y", "L"},
        {"Masters", "MAS", 19, 99, "D", "D"},
    };
    TableRows rs(QStringLiteral("BRACKET"));
    // Ids follow the order of the list: ++id gives Sub-Bantam 1 and Masters 7. A division put in
    // the middle would shift the id of each one after it.
    int id = 0;
    for (const Division& d : divisions)
        AddBracket(*rs, QString::fromLatin1(d.name), ++id, d.low, d.high, QString::fromLatin1(d.abbr),
                   QString::fromLatin1(d.lowBasis), QString::fromLatin1(d.highBasis));
}

void FillAgeGroupTable()
{
    // Each pair is the low and high age. The last one, 0 to 99, spans the six before it, so the
    // rows are not separate ranges.
    static const int groups[][2] = {{0, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}, {0, 99}};
    TableRows rs(QStringLiteral("AGEGROUPS"));
    for (const auto& g : groups) {
        rs->AddNew();
        rs->SetValue(QStringLiteral("Yes_Use"), true);
        rs->SetValue(QStringLiteral("Low_Age"), db::Variant::fromInteger(g[0]));
        rs->SetValue(QStringLiteral("High_Age"), db::Variant::fromInteger(g[1]));
        rs->Update();
    }
}

bool PopulateCodeTable()
{
    // An abbreviation does not identify a code by itself: "SR" stands under types 2 and 3, and
    // "AG" under 1 and 3. Only type and abbreviation together tell the rows apart.
    struct BuiltIn {
        int type;
        const char* abbr;
        int descId;
    };
    static const BuiltIn codes[] = {
        {0, "G", 3120}, {0, "B", 3121},  {1, "S", 959},  {1, "AG", 2553}, {2, "FR", 3122}, {2, "SO", 3123}, {2, "JR", 3124},
        {2, "SR", 959}, {3, "HS", 3119}, {3, "SR", 959}, {3, "AG", 2553}, {4, "JV", 3125}, {4, "V", 3126},
    };
    // Every failing step is reported and skipped; the table keeps what could be written.
    const LookupFailureAnswer onFailure = ReportFailureOnceAs(QStringLiteral("basSetup.PopulateCodeTable"));
    auto guarded = [&](const std::function<void()>& step) { RunHandledStep(step, onFailure); };
    // Declared outside the guarded step so that the loop can reach it. If opening fails the loop
    // still runs, which is why IsOpen is asked before EditMode below.
    db::Recordset rs;
    guarded([&] { rs = gDb.OpenRecordset(QStringLiteral("CODE"), db::dbOpenTable); });
    for (const BuiltIn& c : codes) {
        guarded([&] {
            rs.AddNew();
            rs.SetValue(QStringLiteral("Type"), db::Variant::fromByte(c.type));
            rs.SetValue(QStringLiteral("Abbr"), QString::fromLatin1(c.abbr));
            rs.SetValue(QStringLiteral("Desc"), GetLocalText(c.descId));
            rs.Update();
        });
        // A step that failed between AddNew and Update leaves its new record pending. It is
        // dropped here so that the next code starts from a fresh one; after a successful Update
        // there is nothing to cancel.
        if (rs.IsOpen() && rs.EditMode() != db::dbEditNone)
            rs.CancelUpdate();
    }
    rs.Close();
    return true;
}

bool LoadCodes()
{
    const QString path = sys::ProgramFile(QStringLiteral("Codes.txt"));
    if (!QFileInfo(path).isFile()) {
        // Without the file the user is told and just "HS" is stored, under types 0 and 3. The
        // answer is still false, because no file was loaded.
        ui::MsgBox(GetLocalText(3117, "Required Codes.txt file not found."), ui::vbOKOnly);
        TableRows rs(QStringLiteral("CODE"));
        for (int type : {0, 3}) {
            rs->AddNew();
            rs->SetValue(QStringLiteral("Abbr"), QStringLiteral("HS"));
            rs->SetValue(QStringLiteral("Desc"), GetLocalText(3119, "High School"));
            rs->SetValue(QStringLiteral("Type"), db::Variant::fromByte(type));
            rs->Update();
        }
        return false;
    }
    const std::optional<QStringList> items = ReadListFile(path);
    // Nothing has been written to CODE at this point, so an unreadable list leaves the table as it
    // was.
    if (!items)
        return false;
    // Any bad code stops the load; the codes stored before it stay.
    try {
        // Opened inside the try block, so a failure to open the table gives false just as a failed
        // row does.
        TableRows rs(QStringLiteral("CODE"));
        // Three items make one code: abbreviation, description, type. With 7 items the codes at 0
        // and 3 are stored, then i = 6 finds 8 >= 7 and the load ends with false. An empty list
        // stores nothing and gives true.
        for (qsizetype i = 0; i < items->size(); i += 3) {
            if (i + 2 >= items->size())
                return false; // a code cut short by the end of the file
            bool ok = false;
            const int type = items->at(i + 2).trimmed().toInt(&ok);
            // The type is stored as a byte, so text, negative numbers and anything above 255 are
            // refused. The test comes before AddNew, so a refused code leaves no pending record.
            if (!ok || type < 0 || type > 255)
                return false;
            rs->AddNew();
            rs->SetValue(QStringLiteral("Abbr"), items->at(i));
            rs->SetValue(QStringLiteral("Desc"), items->at(i + 1));
            rs->SetValue(QStringLiteral("Type"), db::Variant::fromByte(type));
            rs->Update();
        }
    } catch (const db::EngineError&) {
        return false;
    }
    return true;
}

bool FillCustomLayoutFields()
{
    try {
        TableRows rs(QStringLiteral("CustomLayoutFields"));
        // Rows are added in array order, so moving an entry in the array changes the order in
        // which the catalogue is written.
        for (const CustomLayoutField& f : kCustomLayoutFields) {
            rs->AddNew();
            rs->SetValue(QStringLiteral("FieldName"), QString::fromLatin1(f.fieldName));
            rs->SetValue(QStringLiteral("Description"), GetLocalText(f.descriptionId));
            rs->SetValue(QStringLiteral("Size"), db::Variant::fromInteger(f.size));
            // TEAM has abbrId 138 and takes that text as its heading; COMP_NO has 0 and takes
            // "Comp #" in any language.
            rs->SetValue(QStringLiteral("Abbr"), f.abbrId ? GetLocalText(f.abbrId) : QString::fromLatin1(f.fixedAbbr));
            rs->Update();
        }
    } catch (const db::EngineError& e) {
        // The recordset is already closed when the message appears, since leaving the try block
        // destroyed it. No transaction is opened here, so this function does not take back the
        // rows stored before the failure.
        ui::MsgBox(e.description(), ui::vbOKOnly);
        return false;
    }
    return true;
}

} // namespace ks
