// The layout designer's sample team database: the copy that ships is a fresh generation, opens as
// a team database does (with the built-in password), and holds athletes joined to their details.
#include "LayoutSample.h"

#include "base/LocalText.h"
#include "common/TestHome.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Workspace.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestHost.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace ks;

namespace {

class LayoutSampleTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SetCurrentLanguage(1033);
    }

    db::Database open(const QString& from, const QString& name)
    {
        const QString to = homeFile(name);
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(from, to)) << qPrintable(from);
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return db::DBEngine().OpenDatabase(to, false, true, DatabaseConnect());
    }

    // Every table's rows as text, in the order they were written.
    static QString contents(db::Database& d)
    {
        QString out;
        db::TableDefCollection defs = d.TableDefs();
        for (int i = 0; i < defs.Count(); ++i) {
            const QString name = defs.Item(i).Name();
            out += name + QLatin1Char('\n');
            db::Recordset rs = d.OpenRecordset(name, db::dbOpenTable);
            for (; !rs.Eof(); rs.MoveNext()) {
                for (int f = 0; f < rs.FieldCount(); ++f)
                    out += rs.Value(f).toQVariant().toString() + QLatin1Char('\t');
                out += QLatin1Char('\n');
            }
            rs.Close();
        }
        return out;
    }

    ui::ScopedTestHost host;
};

TEST_F(LayoutSampleTest, ShippedFileIsAFreshGenerationWithAthletesAndDetails)
{
    const QString shipped = sys::ResourceFolder() + QLatin1Char('/') + QLatin1String(demo::kLayoutSampleFileName);
    ASSERT_TRUE(QFileInfo::exists(shipped)) << qPrintable(shipped);
    QTemporaryDir store;
    const QString made = store.path() + QStringLiteral("/Sample.mdb");
    const QString why = demo::MakeLayoutSampleDatabase(made);
    ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    EXPECT_TRUE(host.prompts().isEmpty());

    db::Database fresh = open(made, QStringLiteral("Fresh.mdb"));
    db::Database committed = open(shipped, QStringLiteral("Shipped.mdb"));
    EXPECT_EQ(contents(committed), contents(fresh)) << "regenerate the file with mkdemo";
    fresh.Close();

    // The preview's query finds every athlete with its details, the first one first.
    db::Recordset rs = committed.OpenRecordset(
        QStringLiteral("SELECT * FROM ATHLETE INNER JOIN ATHINFO ON ATHLETE.ATHLETE=ATHINFO.ATHLETE"), db::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Value(QStringLiteral("Last")).nzString(), QStringLiteral("Marlowe"));
    EXPECT_EQ(rs.Value(QStringLiteral("City")).nzString(), QStringLiteral("Havelock Springs"));
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext())
        ++n;
    EXPECT_EQ(n, 4);
    rs.Close();
    committed.Close();

    // The first start puts it in the program folder, where the designer looks for it.
    sys::EnsureProgramFolder();
    EXPECT_TRUE(QFileInfo::exists(sys::ProgramFile(QLatin1String(demo::kLayoutSampleFileName))));
}

} // namespace
