#pragma once
// A small report database (plain SQLite) with the tables the test templates read, and helpers
// to open the templates of tests/data/reports over it.
#include "common/TestHome.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/report/SqliteRowSource.h"

#include <QJsonObject>
#include <functional>
#include <memory>

struct sqlite3;

namespace ks::test {

class ReportTest : public ProgramFolderTest {
public:
    struct Placed {
        int page;
        report::PlacedBand band;
        QStringList texts;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql);
    void setSortBy(const QString& options);

    // A template of tests/data/reports over the fixture database.
    std::unique_ptr<report::Report> open(const QString& name);
    // The same template changed by EDIT before it is read.
    std::unique_ptr<report::Report> openEdited(const QString& name, const std::function<void(QJsonObject&)>& edit);

    // Makes item ITEM (from 0) of the details band of template O a growing text.
    static void makeDetailItemGrow(QJsonObject& o, int item);
    // Every placed band of KIND (and LEVEL when not negative), in page order.
    static std::vector<Placed> bandsOf(const report::PageModel& m, report::BandKind kind, int level = -1);
    // The first text of each detail band, in order.
    static QStringList detailNames(const report::PageModel& m);

    sqlite3* db_ = nullptr;
    std::shared_ptr<report::SqliteRowSource> source_;
};

} // namespace ks::test
