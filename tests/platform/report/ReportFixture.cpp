/*
 * Gives each report test its own SQLite database, filled with a small track meet, and opens report
 * templates that read from it. SetUp creates the tables and the one row source that open and
 * openEdited hand to every report, so a row changed through exec or setSortBy is there for later
 * reads by these reports. The remaining helpers edit a template's JSON before it is parsed, or
 * flatten laid-out pages into lists a test can compare.
 */
#include "ReportFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>

namespace ks::test {

namespace {

// The counts and gaps matter to the tests. Twelve RMEETI rows doubled five times give 384. Rows
// with SPLIT 0 match nothing in RSPLITS, T1 has two coaches and T2 none, and the 'Never shown'
// record has a NULL EV_SPEC, which an SQL equality never matches, not even against another NULL.
// RPTWINKS holds a single row.
const char* const kSchema = R"sql(
PRAGMA synchronous = OFF;
PRAGMA journal_mode = MEMORY;
CREATE TABLE RMEETI (LAST TEXT, FIRST TEXT, EVENT TEXT, INTEVENT INTEGER, INTDIST INTEGER, SEX TEXT,
  AGEGROUP TEXT, EV_SPEC TEXT, IN_OUT TEXT, SCORE TEXT, CONVT INTEGER, POINTS REAL, SPLIT INTEGER,
  "GROUP" TEXT, TEAM TEXT);
CREATE INDEX SPLIT ON RMEETI (SPLIT);
CREATE TABLE RSPLITS (SPLITID INTEGER, "F(0)" TEXT, "F(1)" TEXT, "F(2)" TEXT, "F(3)" TEXT, "F(4)" TEXT);
CREATE TABLE RPTWINKS (rev_date TEXT, header1 TEXT, header2 TEXT, DateLine TEXT, Title TEXT, GirlSex TEXT,
  BoySex TEXT, OpenEvent TEXT, SortBy TEXT, Language TEXT, Total1 INTEGER, Total2 INTEGER, TeamLine TEXT,
  MeetLine TEXT, MiscLine TEXT);
CREATE TABLE TEAM (TEAM TEXT, TNAME TEXT);
CREATE TABLE COACHES (TEAM TEXT, CNAME TEXT);
CREATE TABLE RPTMULTIRECS (SEX TEXT, AGEGROUP TEXT, INTEVENT INTEGER, INTDIST INTEGER, EV_SPEC TEXT,
  IN_OUT TEXT, RECTEXT1 TEXT);

INSERT INTO RMEETI VALUES
 ('Adams','Ann','100 Meter Dash',1,100,'F','13-14','A','O','12.90',1290,10,1,'A','T1'),
 ('Brown','Ben','100 Meter Dash',1,100,'M','13-14','A','O','12.10',1210,8,2,'B','T1'),
 ('Clark','Cara','100 Meter Dash',1,100,'F','13-14','A','O','13.20',1320,6,0,'A','T1'),
 ('Davis','Dan','100 Meter Dash',1,100,'M','13-14','A','O','11.80',1180,10,0,'B','T2'),
 ('Evans','Eve','Long Jump',3,0,'F','15-16',NULL,'O','4.50m',450,10,0,'A','T2'),
 ('Fox','Finn','Long Jump',3,0,'M','15-16',NULL,'O','5.60m',560,8,0,'B','T2'),
 ('Green','Gia','200 Meter Dash',2,200,'F','15-16','A','O','27.50',2750,4,3,'A','T1'),
 ('Hill','Hal','200 Meter Dash',2,200,'M','15-16','A','O','24.10',2410,10,0,'B','T1'),
 ('Irwin','Ida','100 Meter Dash',1,100,'F','13-14','A','O','13.00',1300,5,0,'A','T2'),
 ('Jones','Jay','200 Meter Dash',2,200,'M','15-16','A','O','25.00',2500,6,0,'B','T2'),
 ('King','Kim','Long Jump',3,0,'F','15-16',NULL,'O','4.20m',420,5,0,'A','T1'),
 ('Lopez','Leo','100 Meter Dash',1,100,'M','13-14','A','O','12.00',1200,4,0,'B','T1');
INSERT INTO RSPLITS VALUES (1,'6.40','12.90','b','x',NULL), (2,'6.00','12.10','a','y',NULL),
 (3,'13.70','27.50',NULL,NULL,NULL);
INSERT INTO RPTWINKS VALUES ('2026-05-01 00:00:00','Lakeside Track Club','','May 1, 2026','Spring Open',
 'Girls','Boys','','NSM      ','English',0,0,'Lakeside','Spring Open, May 1, 2026','');
INSERT INTO TEAM VALUES ('T2','Northside'), ('T1','Lakeside'), ('T3','Westfield');
INSERT INTO COACHES VALUES ('T1','Pat Moore'), ('T3','Sam Ortiz'), ('T1','Lee Park');
INSERT INTO RPTMULTIRECS VALUES
 ('F','13-14',1,100,'A','O','Club 12.40'), ('F','13-14',1,100,'A','O','State 11.90'),
 ('F','15-16',3,0,NULL,'O','Never shown');
)sql";

} // namespace

void ReportTest::SetUp()
{
    ProgramFolderTest::SetUp();
    ASSERT_EQ(sqlite3_open(homeFile(QStringLiteral("report.db")).toUtf8().constData(), &db_), SQLITE_OK);
    exec(QString::fromUtf8(kSchema));
    // Built on the open handle, so it sees changes made through exec without a commit or
    // reopening.
    source_ = std::make_shared<report::SqliteRowSource>(db_);
}

void ReportTest::TearDown()
{
    // The row source uses db_, so the fixture's share is dropped before the handle closes.
    source_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    ProgramFolderTest::TearDown();
}

void ReportTest::exec(const QString& sql)
{
    char* err = nullptr;
    // sqlite3_exec runs all statements in the string in turn, which lets the whole schema go in
    // one call. It stops at the first error, and statements already run keep their effect.
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    ASSERT_EQ(rc, SQLITE_OK) << (err ? err : "") << "\n" << sql.toStdString();
}

// Options are read by position, so blanks count: in "NST G    " the T is third and the G fifth.
void ReportTest::setSortBy(const QString& options)
{
    exec(QStringLiteral("UPDATE RPTWINKS SET SortBy = '%1'").arg(options));
}

std::unique_ptr<report::Report> ReportTest::open(const QString& name)
{
    auto r = report::Report::open(dataFile(QStringLiteral("reports/") + name));
    r->setRowSource(source_);
    return r;
}

std::unique_ptr<report::Report> ReportTest::openEdited(const QString& name, const std::function<void(QJsonObject&)>& edit)
{
    // The edit touches only this parsed copy; the template on disk stays as it is for other tests.
    QJsonObject o = QJsonDocument::fromJson(readFile(dataFile(QStringLiteral("reports/") + name))).object();
    edit(o);
    auto r = std::make_unique<report::Report>(report::ParseTemplate(QJsonDocument(o).toJson(), name));
    r->setRowSource(source_);
    return r;
}

void ReportTest::makeDetailItemGrow(QJsonObject& o, int item)
{
    // Qt's JSON objects and arrays are values, so each level is copied out, changed and stored
    // back from the inside out. Leaving out one store would lose the change. The item index counts
    // from 0.
    QJsonObject bands = o["bands"].toObject();
    QJsonObject d = bands["details"].toObject();
    QJsonArray items = d["items"].toArray();
    QJsonObject grows = items[item].toObject();
    grows["canGrow"] = true;
    items[item] = grows;
    d["items"] = items;
    bands["details"] = d;
    o["bands"] = bands;
}

// Collects matching bands in page order, then placing order; a negative level matches every level.
// It reads the stored pages directly, not through page(), so it suits a model whose pages are all
// laid out.
std::vector<ReportTest::Placed> ReportTest::bandsOf(const report::PageModel& m, report::BandKind kind, int level)
{
    std::vector<Placed> out;
    for (int p = 0; p < m.pageCount(); ++p)
        for (const auto& b : m.pages[size_t(p)].bands)
            if (b.kind == kind && (level < 0 || b.level == level))
                out.push_back({p, b, m.texts(p, b)});
    return out;
}

QStringList ReportTest::detailNames(const report::PageModel& m)
{
    QStringList out;
    // A band without texts adds an empty string, so the list keeps one entry per details band and
    // its indexes stay in step.
    for (const auto& b : bandsOf(m, report::BandKind::Details))
        out << (b.texts.isEmpty() ? QString() : b.texts.front());
    return out;
}

} // namespace ks::test
