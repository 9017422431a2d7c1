// The layout designer driven as a coach drives it: a layout copied, fields dragged onto the lines,
// widths, headings, justification and sort set, previewed on the sample athlete, test-printed,
// saved, reopened and deleted; and the designer's refusals, prompts and preview texts.
#include "CustomLayoutFixture.h"

#include "base/LocalText.h"
#include "common/Drive.h"
#include "common/GridDrag.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "platform/db/Workspace.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "reports/frmCustomLayoutSample.h"
#include "reports/frmCustomReports.h"
#include "reports/frmLayoutCreate.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ks::test {
namespace {

const char* const kAthleteGrid[] = {"TDBGAthlete(0)", "TDBGAthlete(1)", "TDBGAthlete(2)"};

class CustomReportsTest : public CustomLayoutsTest {
protected:
    void SetUp() override
    {
        CustomLayoutsTest::SetUp();
        ship(QString::fromLatin1(kLayoutSampleFile));
    }

    // The designer, as its menu row opens it.
    std::unique_ptr<frmCustomReports> open()
    {
        auto w = std::make_unique<frmCustomReports>();
        w->show();
        return w;
    }
    // Picks the layout NAME in the designer's list.
    static bool choose(frmCustomReports& w, const char* name)
    {
        for (int i = 0; i < w.cboLayout->rowCount(); ++i)
            if (w.cboLayout->column(1, i) == QLatin1String(name))
                return pick(w, "cboLayout", i);
        ADD_FAILURE() << "no layout " << name;
        return false;
    }
    // Drags FIELD from the field list onto column COL of LINE.
    bool dropField(frmCustomReports& w, int line, int col, const char* field)
    {
        const QString description =
            scalar(gDb, "SELECT Description FROM CUSTOMLAYOUTFIELDS WHERE FieldName=?", {db::Variant(field)}).nzString();
        for (int r = 0; r < w.TDBGFields->rowCount(); ++r)
            if (w.TDBGFields->cellText(r, 0) == description)
                return dragCell(*w.TDBGFields, r, 0, *w.TDBGAthlete[size_t(line)], 0, col);
        ADD_FAILURE() << "no field " << field;
        return false;
    }
    // Types WIDTH into the width row of column COL of LINE.
    static bool typeWidth(frmCustomReports& w, int line, int col, const char* width)
    {
        return clickCell(w, kAthleteGrid[line], 1, col)
               && w.TDBGAthlete[size_t(line)]->setCellValue(1, col, QString::fromLatin1(width));
    }
    static QString total(frmCustomReports& w, int line) { return w.lblLineTotal[size_t(line)]->text(); }
    // Each column of line 1, R where it is justified right.
    static std::string sides(frmCustomReports& w)
    {
        std::string out;
        for (int c = 0; c < w.TDBGAthlete[0]->columnCount(); ++c)
            out += (w.TDBGAthlete[0]->column(c).alignment & Qt::AlignRight) == Qt::AlignRight ? 'R' : '-';
        return out;
    }
    // Whether the preview button, the print button and the print menu row are on, each a 1 or 0.
    static std::string previewAndPrint(frmCustomReports& w)
    {
        std::string on;
        for (const bool enabled : {w.SSCTool[2]->isEnabled(), w.SSCTool[3]->isEnabled(), w.mnuPrint->isEnabled()})
            on += enabled ? '1' : '0';
        return on;
    }

    // The preview's five texts: title, header and the three lines.
    QStringList preview(frmCustomReports& w)
    {
        QStringList texts;
        host.queueModal(QStringLiteral("frmCustomLayoutSample"), [&](QDialog& d) {
            auto& s = dynamic_cast<frmCustomLayoutSample&>(d);
            texts << s.txtTitle->text() << s.txtHeader->text();
            for (QLineEdit* line : s.txtLine)
                texts << line->text();
            click(s, "cmdClose");
        });
        ks::test::choose(w, "SSCTool", 2);
        return texts;
    }
    QStringList printed;
    void ok(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            host.queueAnswer(ui::vbOK);
    }
};

TEST_F(CustomReportsTest, ACoachCopiesALayoutEditsPreviewsPrintsSavesReopensAndDeletesIt)
{
    const qint32 roster = layout("Roster", false, "Team roster");
    cell(roster, 1, 0, "NAME", 20, "Name");
    cell(roster, 1, 1, "TEAM", 5, "Team");
    cell(roster, 0, 0, "Athlete", 0, "NAME");
    cell(roster, 0, 1, "", 0, "TEAM");
    std::unique_ptr<frmCustomReports> w = open();
    EXPECT_FALSE(w->SSPLayout->isVisible());
    EXPECT_FALSE(w->mnuDelete->isEnabled());
    // With no layout open the tool bar stays at the top, not in the middle of the empty window.
    QCoreApplication::processEvents();
    EXPECT_LT(w->vsETools->mapTo(w.get(), QPoint(0, 0)).y(), w->height() / 4);

    // A new layout, copied from the roster.
    host.queueModal(QStringLiteral("frmLayoutCreate"), [&](QDialog& d) {
        auto& f = dynamic_cast<frmLayoutCreate&>(d);
        typeInto(f, "txtLayoutName", "Season");
        pick(f, "cboLayout", 1);
        click(f, "cmdDone", 0);
    });
    host.queueAnswer(ui::vbYes); // copy Roster into Season?
    ok();                        // Layout copied.
    ks::test::choose(*w, "SSCTool", 0);
    EXPECT_EQ(messages(), (QStringList{"Copy Roster  into  Season?", "Layout copied."}));
    ASSERT_TRUE(w->SSPLayout->isVisible());
    EXPECT_EQ(w->cboLayout->column(1), QStringLiteral("Season"));
    EXPECT_EQ(w->cboLayout->currentText(), QStringLiteral("Season")); // the list shows names
    const qint32 season = w->CurrentLayoutID;
    EXPECT_NE(season, roster);
    EXPECT_EQ(w->TDBGAthlete[0]->columnCount(), 2);
    EXPECT_EQ(total(*w, 0), QStringLiteral("27"));
    EXPECT_EQ(w->TDBGHeaders->cellText(0, 0), QStringLiteral("Athlete"));

    // Fields go from the list to the lines, line-1 columns to the sort slots.
    EXPECT_TRUE(w->TDBGAthlete[0]->acceptDrops() && w->TDBGAthlete[1]->acceptDrops() && w->TDBGSort->acceptDrops());
    // A third column for the city, right of the team; its width, heading and justification.
    ASSERT_TRUE(clickCell(*w, kAthleteGrid[0], 0, 1));
    ASSERT_TRUE(click(*w, "cmdNewColRight", 0));
    EXPECT_EQ(w->TDBGAthlete[0]->columnCount(), 3);
    EXPECT_EQ(w->TDBGAthlete[0]->col(), 1);
    ASSERT_TRUE(dropField(*w, 0, 2, "CITY"));
    EXPECT_EQ(w->TDBGAthlete[0]->cellText(0, 2),
              scalar(gDb, "SELECT Abbr FROM CUSTOMLAYOUTFIELDS WHERE FieldName='CITY'").nzString());
    EXPECT_EQ(total(*w, 0), QStringLiteral("58"));
    ASSERT_TRUE(typeWidth(*w, 0, 2, "8"));
    EXPECT_EQ(total(*w, 0), QStringLiteral("36"));
    ASSERT_TRUE(clickCell(*w, "TDBGHeaders", 0, 2));
    ASSERT_TRUE(w->TDBGHeaders->setCellValue(0, 2, QStringLiteral("Town")));
    ASSERT_TRUE(clickCell(*w, kAthleteGrid[0], 0, 2));
    ASSERT_TRUE(click(*w, "cmdJustify"));
    // Sorted by the city, then by the name.
    ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, 2));
    ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, 0));
    EXPECT_EQ(w->TDBGHeaders->column(2).caption, QStringLiteral("1"));
    EXPECT_EQ(w->TDBGHeaders->column(0).caption, QStringLiteral("2"));
    EXPECT_EQ(w->TDBGSort->cellText(0, 1), w->TDBGAthlete[0]->cellText(0, 0));
    // Line 2: the e-mail address, after five spaces in the preview.
    ASSERT_TRUE(click(*w, "cmdNewColLeft", 1));
    ASSERT_TRUE(dropField(*w, 1, 0, "EMAIL"));
    typeInto(*w, "txtTitle", "Season list");
    EXPECT_TRUE(w->LayoutChanged);

    // The preview shows the sample athlete as the report prints it.
    const QStringList shown = preview(*w);
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0], QStringLiteral("Season list"));
    EXPECT_EQ(shown[1].toStdString(), "Athlete" + std::string(24, ' ') + "Town ");
    EXPECT_EQ(shown[2].toStdString(), "Marlowe, Tessaly J   HSPR  Havelock ");
    EXPECT_EQ(shown[3].toStdString(), "     tess.marlowe@example.org" + std::string(13, ' '));
    EXPECT_EQ(shown[4], QString());

    // The test print: the open team's athletes, in the layout's order, unsaved changes and all.
    gShell.showReportPreview = [this](bool) { printed = ReportTexts(); };
    ks::test::choose(*w, "SSCTool", 3);
    const QStringList line1 = column("SELECT * FROM RCUSTOM", "LINE1");
    ASSERT_EQ(line1.size(), 5);
    // No city sorts first; then by city, right-justified in 8, and by name.
    EXPECT_EQ(line1.at(0).toStdString(), "Dunn, Dan            BLU            ");
    EXPECT_EQ(line1.at(1).toStdString(), "Evans, Eve           GRN            ");
    EXPECT_EQ(line1.at(2).toStdString(), "Clark, Cara          BLU      Dover ");
    EXPECT_EQ(line1.at(3).toStdString(), "Adams, Amy           RED   Springfi ");
    EXPECT_EQ(line1.at(4).toStdString(), "Baker, Ben           RED   Springfi ");
    EXPECT_EQ(column("SELECT * FROM RCUSTOM", "LINE2").at(3).toStdString(), "amy@example.org" + std::string(22, ' '));
    EXPECT_TRUE(printed.contains(QStringLiteral("Season list")));

    // Saved: the rows, the title and the orientation as ksql would list them.
    ok(); // Layout Saved.
    ASSERT_TRUE(click(*w, "cmdSave", 0));
    EXPECT_EQ(messages().last(), QStringLiteral("Layout Saved."));
    const QString city = scalar(gDb, "SELECT Abbr FROM CUSTOMLAYOUTFIELDS WHERE FieldName='CITY'").nzString();
    const QString email = scalar(gDb, "SELECT Abbr FROM CUSTOMLAYOUTFIELDS WHERE FieldName='EMAIL'").nzString();
    EXPECT_EQ(stored(season), (QStringList{"0.0 Athlete 2 NAME", "0.1  0 TEAM", "0.2 Town 1 CITY", "1.0 NAME 20 Name",
                                           "1.1 TEAM 5 Team", "1.2 CITY 8 " + city + " R", "2.0 EMAIL 36 " + email}));
    EXPECT_EQ(scalar(gDb, "SELECT Title FROM CUSTOMLAYOUT WHERE ID=?", {db::Variant(season)}).nzString(),
              QStringLiteral("Season list"));
    EXPECT_EQ(stored(roster).size(), 4); // the source is untouched
    EXPECT_FALSE(w->LayoutChanged);
    ASSERT_TRUE(click(*w, "cmdSave", 1)); // Close: nothing to ask
    EXPECT_FALSE(w->SSPLayout->isVisible());
    w.reset();

    // Reopened in a new window, as saved; then deleted.
    host.clear();
    w = open();
    ASSERT_TRUE(choose(*w, "Season"));
    EXPECT_EQ(w->txtTitle->text(), QStringLiteral("Season list"));
    EXPECT_EQ(w->TDBGAthlete[0]->columnCount(), 3);
    EXPECT_EQ(w->TDBGAthlete[0]->column(2).alignment & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(w->TDBGHeaders->column(2).caption, QStringLiteral("1"));
    EXPECT_EQ(w->TDBGAthlete[1]->columnCount(), 1);
    EXPECT_EQ(total(*w, 0), QStringLiteral("36"));
    ASSERT_TRUE(w->mnuDelete->isEnabled());
    // The menu's Delete Layout asks as the tool does.
    host.queueAnswer(ui::vbNo);
    w->mnuDelete->trigger();
    EXPECT_TRUE(host.drained());
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).size(), 1);
    EXPECT_EQ(stored(season).size(), 7);
    host.queueAnswer(ui::vbNo);
    ks::test::choose(*w, "SSCTool", 1);
    EXPECT_EQ(stored(season).size(), 7);
    EXPECT_TRUE(w->SSPLayout->isVisible());
    host.queueAnswer(ui::vbYes);
    ks::test::choose(*w, "SSCTool", 1);
    EXPECT_TRUE(stored(season).isEmpty());
    EXPECT_EQ(scalar(gDb, "SELECT COUNT(*) FROM CUSTOMLAYOUT").nzLong(), 1);
    EXPECT_FALSE(w->SSPLayout->isVisible());
    EXPECT_EQ(w->cboLayout->rowCount(), 2);
    EXPECT_EQ(w->CurrentLayoutID, 0);
}

// The opened layout list shows the coach's layouts by name only: no ids, no orientation flags,
// the same in the new-layout dialog's copy list.
TEST_F(CustomReportsTest, TheLayoutListsShowOnlyTheLayoutsNames)
{
    layout("Roster", false, "Team roster");
    layout("Distance Crew", true, "Distance");
    std::unique_ptr<frmCustomReports> w = open();
    QTest::mouseClick(w->cboLayout, Qt::LeftButton);
    auto* list = qobject_cast<QTableView*>(w->cboLayout->view());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    QStringList seen;
    for (int r = 0; r < w->cboLayout->count(); ++r) {
        QStringList cells;
        for (int c = 0; c < w->cboLayout->model()->columnCount(); ++c)
            if (!list->isColumnHidden(c))
                cells << w->cboLayout->model()->index(r, c).data().toString();
        seen << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(seen, (QStringList{"", "Distance Crew", "Roster"}));
    w->cboLayout->hidePopup();

    host.queueModal(QStringLiteral("frmLayoutCreate"), [&](QDialog& d) {
        auto& f = dynamic_cast<frmLayoutCreate&>(d);
        auto* copyList = qobject_cast<QTableView*>(f.cboLayout->view());
        ASSERT_NE(copyList, nullptr);
        QStringList shown;
        for (int c = 0; c < f.cboLayout->model()->columnCount(); ++c)
            if (!copyList->isColumnHidden(c))
                shown << f.cboLayout->model()->index(2, c).data().toString();
        EXPECT_EQ(shown, QStringList{"Roster"});
        click(f, "cmdDone", 1);
    });
    ks::test::choose(*w, "SSCTool", 0);
}

TEST_F(CustomReportsTest, WidthsAreWholeBytesAndEveryTooWideLineKeepsPreviewAndPrintOff)
{
    const qint32 id = layout("Wide", true);
    cell(id, 1, 0, "NAME", 40, "Name");
    cell(id, 1, 1, "CITY", 30, "City");
    cell(id, 3, 0, "ADDR", 30, "Addr");
    std::unique_ptr<frmCustomReports> w = open();
    ASSERT_TRUE(choose(*w, "Wide"));
    EXPECT_EQ(w->MaxLineWidth, 95);
    EXPECT_EQ(total(*w, 0), QStringLiteral("72"));

    // What a byte cannot hold is refused with a word, and the width stays.
    for (const char* bad : {"abc", "300", "-4", "2.5"}) {
        ok();
        EXPECT_FALSE(typeWidth(*w, 0, 1, bad)) << bad;
        EXPECT_EQ(messages().last(), QStringLiteral("A column width is a whole number from 0 to 255.")) << bad;
    }
    EXPECT_EQ(w->TDBGAthlete[0]->cellText(1, 1), QStringLiteral("30"));
    // Exactly 95 passes; 96 warns and turns preview and print off.
    host.clear();
    ASSERT_TRUE(typeWidth(*w, 0, 1, "53"));
    EXPECT_EQ(total(*w, 0), QStringLiteral("95"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(previewAndPrint(*w), "111");
    ok();
    ASSERT_TRUE(typeWidth(*w, 0, 1, "54"));
    EXPECT_EQ(messages(),
              QStringList{"Maximum line length is 95 characters which includes a space between fields.\r\r"
                          "You will need to adjust one or more field sizes for this line to get below 95 characters.\r"
                          "You will not be able to save this layout if any line exceeds 95 characters."});
    EXPECT_EQ(previewAndPrint(*w), "000");
    // The save names the first line over the limit and writes nothing.
    host.clear();
    ok();
    ASSERT_TRUE(click(*w, "cmdSave", 0));
    EXPECT_EQ(messages(),
              QStringList{"All lines in a Custom Layout must be 95 characters or less.\rLine 1 is more than 95 "
                          "characters.\rPleaes adjust one or more field sizes so line 1 is less than 95 characters."});
    EXPECT_EQ(stored(id).size(), 3);

    // Line 3 too wide while line 1 is mended: preview and print stay off.
    ASSERT_TRUE(typeWidth(*w, 0, 1, "10"));
    EXPECT_EQ(previewAndPrint(*w), "111");
    ASSERT_TRUE(click(*w, "optShowLine", 1));
    ok();
    ASSERT_TRUE(typeWidth(*w, 2, 0, "100"));
    EXPECT_EQ(previewAndPrint(*w), "000");
    ASSERT_TRUE(typeWidth(*w, 0, 0, "20"));
    EXPECT_EQ(previewAndPrint(*w), "000");
    // Lines 2 and 3 share one place: both keep their columns.
    ASSERT_TRUE(click(*w, "optShowLine", 0));
    EXPECT_FALSE(w->SSFLine3->isVisible());
    EXPECT_EQ(w->TDBGAthlete[2]->columnCount(), 1);
    ASSERT_TRUE(click(*w, "optShowLine", 1));
    ASSERT_TRUE(typeWidth(*w, 2, 0, "94"));
    EXPECT_EQ(previewAndPrint(*w), "111");

    // A blank column between fields: refused; at the end of a line: saved without it.
    ASSERT_TRUE(click(*w, "optShowLine", 0));
    ASSERT_TRUE(click(*w, "cmdNewColLeft", 1));
    EXPECT_EQ(w->TDBGAthlete[1]->columnCount(), 5);
    ASSERT_TRUE(dropField(*w, 1, 0, "ZIP"));
    ASSERT_TRUE(dropField(*w, 1, 2, "STATE"));
    host.clear();
    ok();
    ASSERT_TRUE(click(*w, "cmdSave", 0));
    EXPECT_EQ(messages(), QStringList{"Blank columns are only allowed at the end of the line.\rEither drag a field to the "
                                      "blank column or delete that column."});
    ASSERT_TRUE(clickCell(*w, kAthleteGrid[1], 0, 1));
    ASSERT_TRUE(click(*w, "cmdDeleteCol", 1));
    ok();
    ASSERT_TRUE(click(*w, "cmdSave", 0));
    EXPECT_EQ(messages().last(), QStringLiteral("Layout Saved."));
    const QStringList rows = stored(id);
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^2\\."))).size(), 2);
    EXPECT_TRUE(rows.contains(QStringLiteral("3.0 ADDR 94 Addr")));
}

// Preview and print follow the lines of the layout just opened, never those of the one before it:
// a line too wide there, on a line the new layout lacks or of a layout never saved, turns nothing
// off, and a layout too wide itself turns them off whatever came before. Each opening of a layout
// with a line too wide says so once.
TEST_F(CustomReportsTest, PreviewAndPrintFollowTheLinesOfTheLayoutJustOpened)
{
    const qint32 wide3 = layout("Wide line 3", true);
    cell(wide3, 1, 0, "NAME", 10, "Name");
    cell(wide3, 3, 0, "ADDR", 95, "Addr");
    const qint32 wide1 = layout("Wide line 1", true);
    cell(wide1, 1, 0, "NAME", 95, "Name");
    const qint32 narrow = layout("Line 1 only", true);
    cell(narrow, 1, 0, "NAME", 10, "Name");
    const qint32 two = layout("Lines 1 and 2", true);
    cell(two, 1, 0, "NAME", 10, "Name");
    cell(two, 2, 0, "CITY", 94, "City");
    layout("Never saved", true);
    // Rows of line 2 alone: the designer says line 1 has no columns and opens no line.
    const qint32 noFirst = layout("Wide line 2 only", true);
    cell(noFirst, 2, 0, "CITY", 95, "City");
    const struct {
        const char *before, *opened;
        const char* on; // preview button, print button, print menu row
        int warnings;   // messages over both openings
    } cases[] = {
        {"Wide line 3", "Line 1 only", "111", 1},      {"Wide line 3", "Lines 1 and 2", "111", 1},
        {"Wide line 3", "Never saved", "111", 1},      {"Wide line 1", "Never saved", "111", 1},
        {"Line 1 only", "Wide line 3", "000", 1},      {"Never saved", "Wide line 1", "000", 1},
        {"Wide line 1", "Wide line 3", "000", 2},      {"Lines 1 and 2", "Line 1 only", "111", 0},
        {"Wide line 1", "Wide line 2 only", "111", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.opened);
        host.clear();
        ok(c.warnings);
        std::unique_ptr<frmCustomReports> w = open();
        ASSERT_TRUE(choose(*w, c.before));
        ASSERT_TRUE(choose(*w, c.opened));
        EXPECT_EQ(previewAndPrint(*w), c.on);
        EXPECT_EQ(messages().size(), c.warnings) << messages().join(" | ").toStdString();
        EXPECT_EQ(host.unscripted(), 0);
    }
}

// The Delete button of a line removes its current column there and nowhere else; the column
// after it becomes current, but from the third column on the one before it does.
TEST_F(CustomReportsTest, DeletingAColumnRemovesItFromItsOwnLineAndMovesTheCurrentColumn)
{
    const qint32 id = layout("Four");
    const char* first[] = {"NAME", "TEAM", "BIRTH", "CITY"};
    const char* second[] = {"ADDR", "STATE", "ZIP", "EMAIL"};
    for (int c = 0; c < 4; ++c) {
        cell(id, 1, c, first[c], 5, first[c]);
        cell(id, 2, c, second[c], 5, second[c]);
    }
    const auto shown = [](frmCustomReports& w, int line) {
        QStringList out;
        for (int c = 0; c < w.TDBGAthlete[size_t(line)]->columnCount(); ++c)
            out << w.TDBGAthlete[size_t(line)]->cellText(0, c);
        return out.join(QLatin1Char(' '));
    };
    const struct {
        int line, col;
        const char *left, *other;
        int current;
    } cases[] = {
        {0, 0, "TEAM BIRTH CITY", "ADDR STATE ZIP EMAIL", 0},  {0, 1, "NAME BIRTH CITY", "ADDR STATE ZIP EMAIL", 1},
        {0, 2, "NAME TEAM CITY", "ADDR STATE ZIP EMAIL", 1},   {0, 3, "NAME TEAM BIRTH", "ADDR STATE ZIP EMAIL", 2},
        {1, 0, "STATE ZIP EMAIL", "NAME TEAM BIRTH CITY", 0},  {1, 1, "ADDR ZIP EMAIL", "NAME TEAM BIRTH CITY", 1},
        {1, 2, "ADDR STATE EMAIL", "NAME TEAM BIRTH CITY", 1}, {1, 3, "ADDR STATE ZIP", "NAME TEAM BIRTH CITY", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " column " << c.col);
        std::unique_ptr<frmCustomReports> w = open();
        ASSERT_TRUE(choose(*w, "Four"));
        ASSERT_TRUE(click(*w, "optShowLine", 0));
        ASSERT_TRUE(clickCell(*w, kAthleteGrid[c.line], 0, c.col));
        ASSERT_TRUE(click(*w, "cmdDeleteCol", c.line));
        EXPECT_EQ(shown(*w, c.line).toStdString(), c.left);
        EXPECT_EQ(shown(*w, 1 - c.line).toStdString(), c.other);
        EXPECT_EQ(w->TDBGAthlete[size_t(c.line)]->col(), c.current);
        EXPECT_EQ(total(*w, c.line), QStringLiteral("18"));
        EXPECT_TRUE(w->LayoutChanged);
        w.reset();
        host.clear();
    }
}

// Delete Column under a line that has no columns changes nothing: another layout opens without
// the question.
TEST_F(CustomReportsTest, DeletingAColumnOfALineWithoutColumnsChangesNothing)
{
    const qint32 id = layout("One line");
    cell(id, 1, 0, "NAME", 8, "NAME");
    layout("Other");
    std::unique_ptr<frmCustomReports> w = open();
    ASSERT_TRUE(choose(*w, "One line"));
    for (int line = 1; line < 3; ++line) {
        ASSERT_TRUE(click(*w, "optShowLine", line - 1));
        ASSERT_TRUE(click(*w, "cmdDeleteCol", line));
        EXPECT_EQ(w->TDBGAthlete[size_t(line)]->columnCount(), 0) << line;
        EXPECT_FALSE(w->Layout().hasLine(line)) << line;
    }
    EXPECT_FALSE(w->LayoutChanged);
    ASSERT_TRUE(choose(*w, "Other"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// Justify turns the current column of line 1 to the right, and back again, whichever column it is,
// the first and the last too; the other columns stay as they were.
TEST_F(CustomReportsTest, JustifyTurnsTheCurrentColumnOfTheFirstLineWhicheverItIs)
{
    const qint32 id = layout("Four");
    const char* fields[] = {"NAME", "TEAM", "BIRTH", "CITY"};
    for (int c = 0; c < 4; ++c)
        cell(id, 1, c, fields[c], 5, fields[c], c == 2);
    const struct {
        int col;
        const char* once;
    } cases[] = {{0, "R-R-"}, {1, "-RR-"}, {2, "----"}, {3, "--RR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col);
        std::unique_ptr<frmCustomReports> w = open();
        ASSERT_TRUE(choose(*w, "Four"));
        EXPECT_EQ(sides(*w), "--R-");
        ASSERT_TRUE(clickCell(*w, kAthleteGrid[0], 0, c.col));
        ASSERT_TRUE(click(*w, "cmdJustify"));
        EXPECT_EQ(sides(*w), c.once);
        EXPECT_EQ(w->TDBGAthlete[0]->col(), c.col);
        ASSERT_TRUE(click(*w, "cmdJustify"));
        EXPECT_EQ(sides(*w), "--R-");
        w.reset();
        host.clear();
    }
}

// A click in the blank under the rows of line 1 makes the column above it current, the first
// column too, so Justify turns that one; a click right of the last column leaves the current one.
TEST_F(CustomReportsTest, AClickUnderTheRowsOfTheFirstLineChoosesTheColumnAboveIt)
{
    const qint32 id = layout("Four");
    const char* fields[] = {"NAME", "TEAM", "BIRTH", "CITY"};
    for (int c = 0; c < 4; ++c)
        cell(id, 1, c, fields[c], 5, fields[c]);
    const struct {
        int under; // -1: right of the last column
        int current;
        const char* justified;
    } cases[] = {{0, 0, "R---"}, {1, 1, "-R--"}, {3, 3, "---R"}, {-1, 2, "--R-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "under column " << c.under);
        std::unique_ptr<frmCustomReports> w = open();
        ASSERT_TRUE(choose(*w, "Four"));
        ASSERT_TRUE(clickCell(*w, kAthleteGrid[0], 0, 2));
        QTableView* v = w->TDBGAthlete[0]->view();
        const int y = v->viewport()->height() - 2;
        ASSERT_EQ(v->rowAt(y), -1) << "no blank under the rows";
        const int x = c.under >= 0 ? v->columnViewportPosition(c.under) + v->columnWidth(c.under) / 2
                                   : v->columnViewportPosition(3) + v->columnWidth(3) + 5;
        ASSERT_LT(x, v->viewport()->width());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(x, y));
        EXPECT_EQ(w->TDBGAthlete[0]->col(), c.current);
        ASSERT_TRUE(click(*w, "cmdJustify"));
        EXPECT_EQ(sides(*w), c.justified);
        w.reset();
        host.clear();
    }
}

TEST_F(CustomReportsTest, SortSlotsByDoubleClickAndDropAndTheClearQuestion)
{
    const qint32 id = layout("Sorts");
    const char* fields[] = {"NAME", "TEAM", "BIRTH", "CITY"};
    for (int c = 0; c < 4; ++c)
        cell(id, 1, c, fields[c], 8, fields[c]);
    layout("Other");
    std::unique_ptr<frmCustomReports> w = open();
    ASSERT_TRUE(choose(*w, "Sorts"));
    const auto captions = [&] {
        QStringList out;
        for (int c = 0; c < w->TDBGHeaders->columnCount(); ++c)
            out << w->TDBGHeaders->column(c).caption;
        return out.join(QLatin1Char(','));
    };
    // The sort grid as it shows: each slot's field over its sort position.
    const auto sortGrid = [&] {
        QStringList out;
        for (int s = 0; s < kLayoutSortSlots; ++s)
            out << w->TDBGSort->cellText(0, s) + QLatin1Char('/') + w->TDBGSort->cellText(1, s);
        return out.join(QLatin1Char(','));
    };
    for (int c : {1, 3, 0, 2})
        ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, c));
    EXPECT_EQ(captions(), QStringLiteral("3,1,,2")); // the fourth found no free slot
    EXPECT_EQ(sortGrid(), QStringLiteral("TEAM/1,CITY/2,NAME/3"));
    // BIRTH dropped onto the middle slot, which CITY holds.
    ASSERT_TRUE(dragCell(*w->TDBGAthlete[0], 0, 2, *w->TDBGSort, 0, 1));
    EXPECT_EQ(captions(), QStringLiteral("3,1,2,"));
    EXPECT_EQ(sortGrid(), QStringLiteral("TEAM/1,BIRTH/2,NAME/3"));
    // A drag from line 2 is refused with a word.
    ASSERT_TRUE(click(*w, "cmdNewColLeft", 1));
    ok();
    ASSERT_TRUE(dragCell(*w->TDBGAthlete[1], 0, 0, *w->TDBGSort, 0, 0));
    EXPECT_EQ(messages().last(), QStringLiteral("You can only drag Sort Order Columns from Line One"));
    EXPECT_EQ(captions(), QStringLiteral("3,1,2,"));

    host.queueAnswer(ui::vbNo);
    ASSERT_TRUE(doubleClickCell(*w, "TDBGSort", 0, 0));
    EXPECT_EQ(messages().last(), QStringLiteral("  Clear Sort Order ?"));
    EXPECT_EQ(captions(), QStringLiteral("3,1,2,"));
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(doubleClickCell(*w, "TDBGSort", 0, 0));
    // The first and the last column of line 1 drop onto the slots at both ends.
    ASSERT_TRUE(dragCell(*w->TDBGAthlete[0], 0, 0, *w->TDBGSort, 0, 0));
    ASSERT_TRUE(dragCell(*w->TDBGAthlete[0], 0, 3, *w->TDBGSort, 0, 2));
    EXPECT_EQ(captions(), QStringLiteral("1,,,3"));
    EXPECT_EQ(sortGrid(), QStringLiteral("NAME/1,/0,CITY/3"));
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(doubleClickCell(*w, "TDBGSort", 0, 0));
    EXPECT_EQ(captions(), QStringLiteral(",,,"));
    EXPECT_EQ(sortGrid(), QStringLiteral("/0,/0,/0"));
    EXPECT_TRUE(w->Layout().sortFields().isEmpty());

    // Opening another layout with unsaved changes asks once; No drops them.
    host.clear();
    host.queueAnswer(ui::vbNo);
    ASSERT_TRUE(choose(*w, "Other"));
    EXPECT_EQ(messages(), QStringList{"You have made changes to the current layout.\rDo you want to save current Layout "
                                      "before opening a new one ?"});
    EXPECT_TRUE(stored(id).filter(QRegularExpression(QStringLiteral("^0\\."))).isEmpty());
    // A layout never saved opens with a blank line 1 of five columns.
    EXPECT_EQ(w->TDBGAthlete[0]->columnCount(), 5);
    EXPECT_EQ(w->TDBGHeaders->columnCount(), 5);
}

// A sort position goes wholly to the column sorted last, also where its slot looks free: after a
// return to the window, which empties the slots, and where a blank column held it. The column
// that held it shows no number, and neither sorts the test print nor is saved with it.
TEST_F(CustomReportsTest, ASortPositionLeavesTheColumnThatHeldItWhereItsSlotLooksFree)
{
    const qint32 three = layout("Three");
    const qint32 blank = layout("Blank");
    const char* fields[] = {"NAME", "TEAM", "CITY"};
    for (int c = 0; c < 3; ++c)
        cell(three, 1, c, fields[c], 8, fields[c]);
    for (int c = 0; c < 2; ++c)
        cell(blank, 1, c, fields[c], 8, fields[c]);
    const auto captions = [](frmCustomReports& w) {
        QStringList out;
        for (int c = 0; c < w.TDBGHeaders->columnCount(); ++c)
            out << w.TDBGHeaders->column(c).caption;
        return out.join(QLatin1Char(',')).toStdString();
    };

    // TEAM sorted, the preview shown; then CITY takes the first slot.
    std::unique_ptr<frmCustomReports> w = open();
    ASSERT_TRUE(choose(*w, "Three"));
    ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, 1));
    preview(*w);
    ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, 2));
    EXPECT_EQ(captions(*w), ",,1");
    EXPECT_EQ(w->Layout().sortFields(), QStringList{"CITY"});
    ok(); // Layout Saved.
    ASSERT_TRUE(click(*w, "cmdSave", 0));
    EXPECT_EQ(stored(three).filter(QRegularExpression(QStringLiteral("^0\\."))),
              (QStringList{"0.0  0 NAME", "0.1  0 TEAM", "0.2  1 CITY"}));

    // A blank column sorted, then NAME; a field dropped on the blank column then sorts nothing.
    ASSERT_TRUE(choose(*w, "Blank"));
    ASSERT_TRUE(clickCell(*w, kAthleteGrid[0], 0, 1));
    ASSERT_TRUE(click(*w, "cmdNewColRight", 0));
    ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, 2));
    EXPECT_EQ(captions(*w), ",,1");
    ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, 0));
    ASSERT_TRUE(dropField(*w, 0, 2, "CITY"));
    EXPECT_EQ(captions(*w), "1,,");
    EXPECT_EQ(w->Layout().sortFields(), QStringList{"NAME"});

    // A blank column's own position stays where another position changes hands.
    host.queueAnswer(ui::vbNo); // the changes to Blank are not kept
    ASSERT_TRUE(choose(*w, "Three"));
    ASSERT_TRUE(clickCell(*w, kAthleteGrid[0], 0, 2));
    ASSERT_TRUE(click(*w, "cmdDeleteCol", 0));
    ASSERT_TRUE(click(*w, "cmdNewColRight", 0));
    ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, 2)); // the second slot
    EXPECT_EQ(captions(*w), ",,2");
    preview(*w);
    ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, 1)); // the first slot, free again
    ASSERT_TRUE(dropField(*w, 0, 2, "ZIP"));
    EXPECT_EQ(captions(*w), ",1,2");
    EXPECT_EQ(w->Layout().sortFields(), (QStringList{"TEAM", "ZIP"}));
}

// A column of line 1 dropped on the sort grid past its slots sorts nothing, a field of the list
// dropped past the last column of line 1 places nothing, and the layout stays unchanged: another
// layout opens without the question.
TEST_F(CustomReportsTest, ADropPastTheSortSlotsOrTheColumnsOfALineChangesNothing)
{
    const qint32 id = layout("Sorts");
    cell(id, 1, 0, "NAME", 8, "NAME");
    cell(id, 1, 1, "CITY", 8, "CITY");
    layout("Other");
    std::unique_ptr<frmCustomReports> w = open();
    ASSERT_TRUE(choose(*w, "Sorts"));
    ASSERT_TRUE(dragCellPastTheColumns(*w->TDBGAthlete[0], 0, 1, *w->TDBGSort));
    for (int s = 0; s < kLayoutSortSlots; ++s)
        EXPECT_EQ(w->TDBGSort->cellText(0, s), QString()) << s;
    EXPECT_TRUE(w->Layout().sortFields().isEmpty());
    ASSERT_TRUE(dragCellPastTheColumns(*w->TDBGFields, 0, 0, *w->TDBGAthlete[0]));
    ASSERT_EQ(w->TDBGAthlete[0]->columnCount(), 2);
    EXPECT_EQ(w->Layout().column(0, 0).field + QLatin1Char(' ') + w->Layout().column(0, 1).field, QStringLiteral("NAME CITY"));
    EXPECT_EQ(total(*w, 0), QStringLiteral("18"));
    ASSERT_TRUE(choose(*w, "Other"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// A column of line 1 dragged onto a line, its own or another, places nothing there: fields come
// from the field list alone. The layout stays as it was and another opens without the question.
TEST_F(CustomReportsTest, AColumnDraggedOntoALinePlacesNothing)
{
    const qint32 id = layout("Lines");
    cell(id, 1, 0, "NAME", 8, "Name");
    cell(id, 1, 1, "CITY", 6, "City");
    cell(id, 2, 0, "TEAM", 5, "Team");
    layout("Other");
    std::unique_ptr<frmCustomReports> w = open();
    ASSERT_TRUE(choose(*w, "Lines"));
    // Each line's columns as "abbreviation:width", as the grids show them and as the layout holds them.
    const auto shown = [&] {
        QStringList out;
        for (int line = 0; line < 2; ++line) {
            QStringList cols;
            for (int c = 0; c < w->TDBGAthlete[size_t(line)]->columnCount(); ++c)
                cols << w->TDBGAthlete[size_t(line)]->cellText(0, c) + QLatin1Char(':')
                            + w->TDBGAthlete[size_t(line)]->cellText(1, c) + QLatin1Char('/') + w->Layout().column(line, c).field;
            out << cols.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    };
    ASSERT_EQ(shown(), "Name:8/NAME City:6/CITY | Team:5/TEAM");
    const struct {
        int col, line, onto;
    } drags[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    for (const auto& d : drags) {
        SCOPED_TRACE(testing::Message() << "column " << d.col << " onto line " << d.line << " column " << d.onto);
        ASSERT_TRUE(dragCell(*w->TDBGAthlete[0], 0, d.col, *w->TDBGAthlete[size_t(d.line)], 0, d.onto));
        EXPECT_EQ(shown(), "Name:8/NAME City:6/CITY | Team:5/TEAM");
        EXPECT_EQ(total(*w, 0), QStringLiteral("16"));
        EXPECT_EQ(total(*w, 1), QStringLiteral("6"));
    }
    EXPECT_FALSE(w->LayoutChanged);
    ASSERT_TRUE(choose(*w, "Other"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// The first and the last field of the list each land where they are dropped, on line 1 and on
// line 2, with their own abbreviation and size.
TEST_F(CustomReportsTest, TheFirstAndTheLastFieldOfTheListDropOntoTheLines)
{
    const qint32 id = layout("Ends");
    cell(id, 1, 0, "NAME", 8, "NAME");
    cell(id, 1, 1, "CITY", 8, "CITY");
    cell(id, 2, 0, "TEAM", 5, "TEAM");
    std::unique_ptr<frmCustomReports> w = open();
    ASSERT_TRUE(choose(*w, "Ends"));
    const int last = w->TDBGFields->rowCount() - 1;
    ASSERT_GT(last, 1);
    // A field as the list shows it and as the layout takes it.
    struct Field {
        QString description, placed;
    };
    db::Recordset rs = gDb.OpenRecordset("SELECT * FROM CUSTOMLAYOUTFIELDS ORDER BY DESCRIPTION", db::dbOpenSnapshot);
    const auto field = [&] {
        return Field{rs.Value("Description").nzString(), rs.Value("Abbr").nzString() + QLatin1Char(' ')
                                                             + QString::number(rs.Value("Size").nzLong()) + QLatin1Char(' ')
                                                             + rs.Value("FieldName").nzString().trimmed()};
    };
    const Field first = field();
    rs.MoveLast();
    const Field lastField = field();
    rs.Close();
    ASSERT_NE(first.placed, lastField.placed);
    EXPECT_EQ(w->TDBGFields->cellText(0, 0), first.description);
    EXPECT_EQ(w->TDBGFields->cellText(last, 0), lastField.description);
    const struct {
        int row, line, col;
        QString expected;
    } cases[] = {{0, 0, 1, first.placed}, {last, 0, 0, lastField.placed}, {0, 1, 0, first.placed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " onto line " << c.line << " column " << c.col);
        ASSERT_TRUE(dragCell(*w->TDBGFields, c.row, 0, *w->TDBGAthlete[size_t(c.line)], 0, c.col));
        const LayoutColumn& placed = w->Layout().column(c.line, c.col);
        EXPECT_EQ(placed.abbr + QLatin1Char(' ') + QString::number(placed.width) + QLatin1Char(' ') + placed.field, c.expected);
        EXPECT_EQ(w->TDBGAthlete[size_t(c.line)]->cellText(0, c.col), placed.abbr);
    }
    EXPECT_TRUE(w->LayoutChanged);
}

// The Delete button with no layout open asks nothing and removes nothing.
// The three lines are named by their numbers: the first line's label, the frames of the second
// and third, and the options that show them.
TEST_F(CustomReportsTest, TheLinesAreNamedByTheirNumbers)
{
    std::unique_ptr<frmCustomReports> w = open();
    const QLabel* first = w->findChild<QLabel*>(QStringLiteral("lblAth(1)"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("Line 1"));
    EXPECT_EQ(w->SSFLine2->title(), QStringLiteral("Line 2"));
    EXPECT_EQ(w->SSFLine3->title(), QStringLiteral("Line 3"));
    EXPECT_EQ((*w->optShowLine)(0)->text(), QStringLiteral("Show Line 2"));
    EXPECT_EQ((*w->optShowLine)(1)->text(), QStringLiteral("Show Line 3"));
}

// Each line has its own three column buttons under it; only line 1, whose columns alone print
// justified, has the Justify button.
TEST_F(CustomReportsTest, EachLineHasItsColumnButtonsAndOnlyTheFirstJustifies)
{
    std::unique_ptr<frmCustomReports> w = open();
    const auto buttons = [](QWidget* in) {
        QStringList out;
        for (const QPushButton* b : in->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            out << b->objectName() + QLatin1Char('=') + b->text();
        out.sort();
        return out.join(QStringLiteral(" | ")).toStdString();
    };
    // Line 1's buttons stand on the panel beside Save and Close; lines 2 and 3 each in its frame.
    EXPECT_EQ(buttons(w->SSPLayout), "cmdDeleteCol(0)=Delete Column | cmdJustify=Justify Column | "
                                     "cmdNewColLeft(0)=Insert Column Left | cmdNewColRight(0)=Insert Column Right | "
                                     "cmdSave(0)=Save | cmdSave(1)=Close");
    for (int line = 1; line < 3; ++line)
        EXPECT_EQ(buttons(line == 1 ? w->SSFLine2 : w->SSFLine3),
                  QStringLiteral("cmdDeleteCol(%1)=Delete Column | cmdNewColLeft(%1)=Insert Column Left | "
                                 "cmdNewColRight(%1)=Insert Column Right")
                      .arg(line)
                      .toStdString());
    EXPECT_EQ(w->findChildren<QPushButton*>(QStringLiteral("cmdJustify")).size(), 1);
}

// In German the lines, the options that show them, each tool's tip and the sort slots' headings
// read in German: none keeps the English it was built with.
TEST_F(CustomReportsTest, TheLinesAndToolsSpeakTheCoachsLanguage)
{
    struct Texts {
        const char* lines[3];
        const char* show[2];
        const char* tips[5];
        const char* sorts[3]; // the sort slots' headings
    };
    const Texts english{{"Line 1", "Line 2", "Line 3"},
                        {"Show Line 2", "Show Line 3"},
                        {"Add New Custom Layout", "Delete Current Custom Layout", "Preview One Line of Report",
                         "Print Sample Report", "Exit this Form"},
                        {"Sort1", "", "Sort2"}};
    const Texts german{{"Zeile 1", "Zeile 2", "Zeile 3"},
                       {"Zeile 2 zeigen", "Zeile 3 zeigen"},
                       {"Neues eigenes Layout anlegen", "Aktuelles eigenes Layout löschen", "Eine Zeile des Berichts ansehen",
                        "Probebericht drucken", "Dieses Formular verlassen"},
                       {"Sortierung1", "", "Sortierung2"}};
    const std::pair<int, const Texts*> languages[] = {{1033, &english}, {1031, &german}};
    struct Restore {
        bool design = ui::EnglishDesignCaptions();
        ~Restore() { ui::SetEnglishDesignCaptions(design); }
    } restore;
    for (const auto& [language, texts] : languages) {
        SCOPED_TRACE(language);
        SwitchLanguage(language, LanguageName(language));
        // As the start of work sets it: in English the window keeps the captions it was built with.
        ui::SetEnglishDesignCaptions(language == 1033);
        std::unique_ptr<frmCustomReports> w = open();
        const QLabel* first = w->findChild<QLabel*>(QStringLiteral("lblAth(1)"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text(), QString::fromUtf8(texts->lines[0]));
        EXPECT_EQ(w->SSFLine2->title(), QString::fromUtf8(texts->lines[1]));
        EXPECT_EQ(w->SSFLine3->title(), QString::fromUtf8(texts->lines[2]));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ((*w->optShowLine)(i)->text(), QString::fromUtf8(texts->show[i])) << "option " << i;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w->SSCTool[size_t(i)]->toolTip(), QString::fromUtf8(texts->tips[i])) << "tool " << i;
        for (int s = 0; s < kLayoutSortSlots; ++s)
            EXPECT_EQ(w->TDBGSort->column(s).caption, QString::fromUtf8(texts->sorts[s])) << "sort slot " << s;
    }
    SwitchLanguage(1033, LanguageName(1033));
}

// The test page printed with no layout open prints nothing and says nothing; the preview shows
// no sample window.
TEST_F(CustomReportsTest, TestPrintAndPreviewWithNoLayoutOpenDoNothing)
{
    const qint32 id = layout("Kept");
    cell(id, 1, 0, "NAME", 8, "NAME");
    std::unique_ptr<frmCustomReports> w = open();
    int shown = 0;
    gShell.showReportPreview = [&](bool) { ++shown; };
    ASSERT_TRUE(ks::test::choose(*w, "SSCTool", 3));
    gShell.showReportPreview = nullptr;
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(rows("RCUSTOM"), 0);
    ASSERT_TRUE(ks::test::choose(*w, "SSCTool", 2));
    EXPECT_TRUE(host.prompts(ui::PromptKind::Modal).isEmpty());
}

TEST_F(CustomReportsTest, DeleteWithNoLayoutOpenDoesNothing)
{
    const qint32 id = layout("Kept");
    cell(id, 1, 0, "NAME", 8, "NAME");
    std::unique_ptr<frmCustomReports> w = open();
    EXPECT_FALSE(w->mnuDelete->isEnabled());
    ASSERT_TRUE(ks::test::choose(*w, "SSCTool", 1));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(scalar(gDb, "SELECT COUNT(*) FROM CUSTOMLAYOUT WHERE ID=?", {db::Variant(id)}).nzLong(), 1);
    EXPECT_FALSE(stored(id).isEmpty());
}

TEST_F(CustomReportsTest, PreviewTextsOfTheSampleAthlete)
{
    const struct {
        const char* what; // the layout's name too
        std::function<void(qint32)> cells;
        const char* header;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"name blank city",
         [this](qint32 id) {
             cell(id, 1, 0, "NAME", 20, "Name");
             cell(id, 1, 1, "", 4, "");
             cell(id, 1, 2, "CITY", 6, "City");
         },
         // The heading row keeps the blank column's width, as the printed report does.
         "                                 ", "Marlowe, Tessaly J   Havelo ", ""},
        {"long heading",
         [this](qint32 id) {
             cell(id, 1, 0, "LAST", 5, "Last");
             cell(id, 0, 0, "Surname of athlete", 0, "LAST");
         },
         "Surna ", "Marlo ", ""},
        {"right in 6",
         [this](qint32 id) {
             cell(id, 1, 0, "CLASS", 6, "Cls", true);
             cell(id, 0, 0, "Yr", 0, "CLASS");
         },
         "    Yr ", "    11 ", ""},
        {"lines 2 and 3", // after five spaces; NAME there is a field the row lacks
         [this](qint32 id) {
             cell(id, 1, 0, "FIRST", 8, "First");
             cell(id, 2, 0, "CITY", 4, "City");
             cell(id, 2, 1, "NAME", 5, "Name");
             cell(id, 3, 0, "ZIP", 5, "Zip");
         },
         "         ", "Tessaly  ", "     Have       "},
    };
    for (const auto& c : cases) {
        const qint32 id = layout(c.what, true, "Sample");
        c.cells(id);
        std::unique_ptr<frmCustomReports> w = open();
        ASSERT_TRUE(choose(*w, c.what));
        const QStringList shown = preview(*w);
        ASSERT_EQ(shown.size(), 5) << c.what;
        EXPECT_EQ(shown[0], QStringLiteral("Sample"));
        EXPECT_EQ(shown[1].toStdString(), c.header) << c.what;
        EXPECT_EQ(shown[2].toStdString(), c.line1) << c.what;
        EXPECT_EQ(shown[3].toStdString(), c.line2) << c.what;
    }
    EXPECT_EQ(host.unscripted(), 0);

    // Without the sample: its message on every return to the window, and a preview of no athlete.
    ASSERT_TRUE(QFile::remove(sys::ProgramFile(QString::fromLatin1(kLayoutSampleFile))));
    host.clear();
    ok();
    std::unique_ptr<frmCustomReports> w = open();
    EXPECT_EQ(messages(), QStringList{"The Layout Sample database is missing.\rYou will not be able to show a sample layout.\r"
                                      "Contact Corvane Support."});
    ASSERT_TRUE(choose(*w, cases[0].what));
    ok();
    const QStringList shown = preview(*w);
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[1].toStdString(), cases[0].header);
    EXPECT_EQ(shown[2], QString());
    EXPECT_EQ(messages().size(), 2);
}

// A sample database with no athlete to show (none has his details): the preview shows the title
// and the heading row over empty lines, and says nothing.
TEST_F(CustomReportsTest, ASampleWithoutAthletesPreviewsTheHeadingsOverNoLine)
{
    db::Database sample =
        db::DBEngine().OpenDatabase(sys::ProgramFile(QString::fromLatin1(kLayoutSampleFile)), true, false, DatabaseConnect());
    sample.Execute(QStringLiteral("DELETE FROM ATHINFO"), db::dbFailOnError);
    sample.Close();
    const qint32 id = layout("Names", true, "Sample");
    cell(id, 1, 0, "LAST", 6, "Last");
    cell(id, 0, 0, "Who", 0, "LAST");
    cell(id, 2, 0, "CITY", 4, "City");
    std::unique_ptr<frmCustomReports> w = open();
    ASSERT_TRUE(choose(*w, "Names"));
    EXPECT_EQ(preview(*w), (QStringList{"Sample", "Who    ", "", "", ""}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(CustomReportsTest, PromptsBeforeALayoutOrTheWindowCloses)
{
    const qint32 id = layout("Names");
    cell(id, 1, 0, "LAST", 10, "Last");
    cell(id, 1, 1, "FIRST", 10, "First");
    std::unique_ptr<frmCustomReports> w = open();
    ASSERT_TRUE(choose(*w, "Names"));
    // Returning from the preview empties the sort slots, not the positions or the numbers.
    ASSERT_TRUE(doubleClickCell(*w, kAthleteGrid[0], 0, 1));
    preview(*w);
    EXPECT_TRUE(w->TDBGSort->cellText(0, 0).isEmpty());
    EXPECT_EQ(w->TDBGHeaders->column(1).caption, QStringLiteral("1"));
    EXPECT_EQ(w->Layout().sortFields(), QStringList{"FIRST"});

    // Close with changes, Yes: saved, and no layout is open.
    host.clear();
    host.queueAnswer(ui::vbYes);
    ok(); // Layout Saved.
    ASSERT_TRUE(click(*w, "cmdSave", 1));
    EXPECT_EQ(messages().first(), QStringLiteral("You have made changes to the current Layout.\r\rDo you want to save the "
                                                 "current Layout before closing it ?"));
    EXPECT_TRUE(stored(id).contains(QStringLiteral("0.1  1 FIRST")));
    EXPECT_EQ(w->CurrentLayoutID, 0);
    EXPECT_FALSE(w->SSPLayout->isVisible());

    // The add button asks once about unsaved changes; a cancelled dialog opens nothing.
    ASSERT_TRUE(choose(*w, "Names"));
    typeInto(*w, "txtTitle", "Changed");
    host.clear();
    host.queueAnswer(ui::vbNo);
    host.queueModal(QStringLiteral("frmLayoutCreate"), [](QDialog& d) { click(d, "cmdDone", 1); });
    ks::test::choose(*w, "SSCTool", 0);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(w->cboLayout->listIndex(), 0);
    EXPECT_FALSE(w->LayoutChanged);

    // Closing the window with changes and answering No: it closes and nothing is written.
    typeInto(*w, "txtTitle", "Not kept");
    host.clear();
    host.queueAnswer(ui::vbNo);
    ks::test::choose(*w, "SSCTool", 4);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(scalar(gDb, "SELECT Title FROM CUSTOMLAYOUT WHERE ID=?", {db::Variant(id)}).nzString().isEmpty());
}

class LayoutCreateTest : public CustomReportsTest {
protected:
    // The dialog as the designer's add button opens it; NAME typed, layout ROW picked, OK.
    void create(std::unique_ptr<frmCustomReports>& w, const QString& name, int row, bool cancel = false)
    {
        host.queueModal(QStringLiteral("frmLayoutCreate"), [=](QDialog& d) {
            auto& f = dynamic_cast<frmLayoutCreate&>(d);
            typeInto(f, "txtLayoutName", name);
            pick(f, "cboLayout", row);
            click(f, "cmdDone", cancel ? 1 : 0);
            // A refused name keeps the dialog open: the person gives up.
            if (f.isVisible())
                click(f, "cmdDone", 1);
        });
        ks::test::choose(*w, "SSCTool", 0);
    }
    QStringList names()
    {
        QStringList out;
        db::Recordset rs = gDb.OpenRecordset("SELECT Name FROM CUSTOMLAYOUT ORDER BY ID", db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).nzString();
        rs.Close();
        return out;
    }
};

TEST_F(LayoutCreateTest, NamesAreRequiredShortAndNewWhateverTheirCaseOrBlanks)
{
    layout("Relays");
    std::unique_ptr<frmCustomReports> w = open();
    const struct {
        QString typed;
        const char* message;
    } refused[] = {{QStringLiteral("   "), "You must supply a name for the Layout."},
                   {QStringLiteral("  relays "), "RELAYS already exists."},
                   {QString(21, QLatin1Char('n')), "A layout name holds at most 20 characters."}};
    for (const auto& r : refused) {
        host.clear();
        ok();
        create(w, r.typed, 0);
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(r.message)}) << r.message;
        EXPECT_EQ(names(), QStringList{"Relays"});
        EXPECT_EQ(w->CurrentLayoutID, 0);
    }
    // Cancel: nothing, and the list stands on its first entry.
    host.clear();
    create(w, QStringLiteral("Sprints"), 1, true);
    EXPECT_EQ(names(), QStringList{"Relays"});
    EXPECT_EQ(w->cboLayout->listIndex(), 0);
    EXPECT_TRUE(messages().isEmpty());
    // The first entry: an empty layout, asked nothing; twenty characters and an apostrophe fit.
    const QString twenty = QStringLiteral("O'Neil's twenty char");
    ASSERT_EQ(twenty.size(), 20);
    create(w, twenty, 0);
    EXPECT_EQ(names(), (QStringList{"Relays", twenty}));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->cboLayout->column(1), twenty);
    EXPECT_EQ(w->TDBGAthlete[0]->columnCount(), 5);
}

TEST_F(LayoutCreateTest, CopyYesNoAndOfALayoutWithoutRows)
{
    const qint32 source = layout("Source");
    cell(source, 1, 0, "NAME", 20, "Name");
    cell(source, 1, 1, "AGE", 3, "Age", true);
    cell(source, 0, 0, "Who", 1, "NAME");
    cell(source, 2, 0, "CITY", 10, "City");
    layout("Empty");
    std::unique_ptr<frmCustomReports> w = open();
    // The list: the empty first entry, then Empty and Source by name.
    host.queueAnswer(ui::vbYes);
    ok();
    create(w, QStringLiteral("Copy"), 2);
    const qint32 copy = w->CurrentLayoutID;
    EXPECT_EQ(messages(), (QStringList{"Copy Source  into  Copy?", "Layout copied."}));
    EXPECT_EQ(stored(copy), stored(source));
    EXPECT_EQ(stored(copy).size(), 4);
    EXPECT_EQ(w->TDBGAthlete[0]->columnCount(), 2);

    host.clear();
    host.queueAnswer(ui::vbNo);
    create(w, QStringLiteral("Not copied"), 3); // Copy, Empty, Not... : the list has grown
    EXPECT_EQ(messages(), (QStringList{"Copy Source  into  Not copied?"}));
    EXPECT_TRUE(stored(w->CurrentLayoutID).isEmpty());

    host.clear();
    host.queueAnswer(ui::vbYes);
    ok();
    create(w, QStringLiteral("From empty"), 2);
    EXPECT_EQ(messages(), (QStringList{"Copy Empty  into  From empty?", "No Layout available to copy in selected file."}));
    EXPECT_EQ(names(), (QStringList{"Source", "Empty", "Copy", "Not copied", "From empty"}));
    EXPECT_EQ(stored(source).size(), 4);
}

} // namespace
} // namespace ks::test
