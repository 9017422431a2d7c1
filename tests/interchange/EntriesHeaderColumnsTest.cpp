// The entries import dialog's "Licensed To:" line, read from columns 30-54 of the file's first
// line, which no length check holds to 120 columns: a first line that ends inside those columns
// shows what it holds of them.
#include "EntriesImportFixture.h"

#include "common/Drive.h"
#include "interchange/frmImpEntries.h"

#include <QLabel>
#include <QPushButton>

using namespace ks;
using namespace ks::test;

namespace {

// The file's team and athlete are stored, so the check asks nothing.
class EntriesHeaderColumnsTest : public EntriesImportTest {
protected:
    void SetUp() override
    {
        EntriesImportTest::SetUp();
        addAthlete(addTeam(QStringLiteral("ABC")), QStringLiteral("M"), QStringLiteral("Ames"));
    }
};

TEST_F(EntriesHeaderColumnsTest, AFirstLineEndingInsideTheLicenseeShowsWhatItHolds)
{
    EntriesFileBuilder b;
    b.meetLines().team("ABC", "ABC").athlete("M", "Ames", "A");
    b.entry({.number = "1"});
    const QByteArray whole = b.data();
    const QByteArray rest = whole.mid(whole.indexOf('\n') + 1);
    // Columns 30-32 hold "XYZ"; the line ends after column LENGTH.
    const QByteArray first = QByteArray("A102").leftJustified(29, ' ') + "XYZ";
    const std::pair<int, const char*> cases[] = {{29, ""}, {30, "X"}, {31, "XY"}, {32, "XYZ"}};
    for (const auto& [length, shown] : cases) {
        SCOPED_TRACE(length);
        host.clear();
        host.queueFile(WriteTestFile(homeFile(QStringLiteral("short.tcl")), first.left(length) + "\r\n" + rest));
        frmImpEntries form;
        QString licensee = QStringLiteral("not shown");
        host.queueModal(QStringLiteral("frmImpEntries"), [&](QDialog& d) {
            licensee = qobject_cast<QLabel*>(FindControl(d, QStringLiteral("lblInfo(5)")))->text();
            EXPECT_TRUE(click(d, QStringLiteral("cmdImp"), 1));
        });
        ui::ShowModal(form);
        EXPECT_EQ(licensee, QString::fromLatin1(shown));
        EXPECT_EQ(messages(), QStringList());
    }
}

} // namespace
