// The journal window driven through its controls: adding, editing, deleting and sorting entries of
// the open team database's JOURNAL table.
#include "fixtures/ConnectionFixture.h"

#include "base/Clock.h"
#include "app/StartUp.h"
#include "app/frmJourn.h"
#include "common/Drive.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace ks;
using ks::test::choose;
using ks::test::ConnectionTest;

namespace {

struct Entry {
    QDate date;
    QString subject;
    QString comment;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    return os << e.date.toString(Qt::ISODate).toStdString() << " '" << e.subject.toStdString() << "' '" << e.comment.toStdString()
              << "'";
}

class JournalTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        InstallProgramConstants(); // the title of boxes without one, as at start-up
        ASSERT_TRUE(open(makeTeam()));
    }
    static void add(const QDate& date, const QString& subject, const QString& comment = QString())
    {
        gDb.Execute(QStringLiteral("INSERT INTO JOURNAL (JDate, Subject, Comment) VALUES (?, ?, ?)"), 0,
                    db::Params{date, subject, comment});
    }
    // The table's rows in insertion order.
    static std::vector<Entry> stored()
    {
        std::vector<Entry> out;
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("JOURNAL"), db::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back({rs.Value(QStringLiteral("JDate")).toDate(), rs.Value(QStringLiteral("Subject")).nzString(),
                           rs.Value(QStringLiteral("Comment")).nzString()});
        rs.Close();
        return out;
    }
    // The subjects as the grid shows them, top to bottom.
    static QStringList shownSubjects(frmJourn& f)
    {
        QStringList out;
        for (int r = 0; r < f.TDBGJournal->rowCount(); ++r)
            out << f.TDBGJournal->cellText(r, 1);
        return out;
    }
    static bool listShown(frmJourn& f)
    {
        return f.TDBGJournal->isVisibleTo(&f) && f.vsETools->isVisibleTo(&f) && !f.SSFJournal->isVisibleTo(&f)
               && f.mnuAdd->isEnabled() && f.mnuEdit->isEnabled() && f.mnuDelete->isEnabled();
    }
    static bool panelShown(frmJourn& f)
    {
        return !f.TDBGJournal->isVisibleTo(&f) && !f.vsETools->isVisibleTo(&f) && f.SSFJournal->isVisibleTo(&f)
               && !f.mnuAdd->isEnabled() && !f.mnuEdit->isEnabled() && !f.mnuDelete->isEnabled() && f.mnuPrintPreview->isEnabled()
               && f.mnuHelp->isEnabled();
    }
    static QString mmmDate(const QDate& d) { return QLocale().toString(d, QStringLiteral("MMM dd, yyyy")); }

    const QDate d1{2019, 3, 2}, d2{2020, 11, 15}, d3{2021, 6, 30};
};

TEST_F(JournalTest, OpensSortedByDateWithThreeColumns)
{
    add(d2, QStringLiteral("Relays"), QStringLiteral("Baton work"));
    add(d1, QStringLiteral("Hurdles"));
    add(d3, QStringLiteral("Awards"));
    frmJourn f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Journal"));
    ASSERT_EQ(f.TDBGJournal->columnCount(), 3);
    const char* captions[] = {"Date", "Subject", "Comment"};
    const int widths[] = {1200, 1200, 5000};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(f.TDBGJournal->column(c).caption, QString::fromLatin1(captions[c]));
        EXPECT_EQ(f.TDBGJournal->column(c).width, widths[c]);
    }
    EXPECT_EQ(f.sortKey(), QStringLiteral("JDate"));
    EXPECT_EQ(shownSubjects(f), (QStringList{"Hurdles", "Relays", "Awards"}));
    EXPECT_EQ(f.TDBGJournal->cellText(0, 0), mmmDate(d1));
    EXPECT_EQ(f.TDBGJournal->cellText(1, 2), QStringLiteral("Baton work"));
    EXPECT_TRUE(listShown(f));
}

TEST_F(JournalTest, AddTrimsAndStoresANewEntry)
{
    add(d1, QStringLiteral("Hurdles"));
    frmJourn f;
    choose(f.SSCTool[0]);
    ASSERT_TRUE(panelShown(f));
    EXPECT_FALSE(f.editing());
    EXPECT_EQ(f.SSDate->text(), mmmDate(Today()));
    EXPECT_TRUE(f.txtSubject->text().isEmpty());
    EXPECT_EQ(f.txtSubject->maxLength(), 20);

    f.SSDate->setDate(d2);
    QTest::keyClicks(f.txtSubject, QStringLiteral("  Sprint drills  "));
    f.txtJournal->setPlainText(QStringLiteral("  Starts out of blocks \n"));
    f.cmdSave[0]->click();

    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(listShown(f));
    EXPECT_EQ(stored(), (std::vector<Entry>{{d1, "Hurdles", ""}, {d2, "Sprint drills", "Starts out of blocks"}}));
    EXPECT_EQ(shownSubjects(f), (QStringList{"Hurdles", "Sprint drills"}));

    // An empty comment is fine; the comment box takes no more than the field holds.
    choose(f.mnuAdd);
    f.txtSubject->setText(QStringLiteral("Rest day"));
    f.txtJournal->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(f.txtJournal->toPlainText().size(), 255);
    f.txtJournal->clear();
    f.cmdSave[0]->click();
    ASSERT_EQ(stored().size(), 3u);
    EXPECT_EQ(stored().back(), (Entry{Today(), "Rest day", ""}));
}

TEST_F(JournalTest, OkRefusesAMissingSubjectOrDateAndKeepsThePanel)
{
    frmJourn f;
    struct Case {
        const char* what;
        QString subject;
        QString dateText;
        QString message;
    };
    const Case cases[] = {
        {"blank subject", QStringLiteral("    "), QString(), QStringLiteral("You must enter a subject for this Journal Entry")},
        {"no date", QStringLiteral("Meet"), QStringLiteral(""), QStringLiteral("You must select a date for this Journal Entry")},
        {"no date at all in the text", QStringLiteral("Meet"), QStringLiteral("next week"),
         QStringLiteral("You must select a date for this Journal Entry")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        host.queueAnswer(ui::vbOK);
        choose(f.mnuAdd);
        f.txtSubject->setText(c.subject);
        if (!c.dateText.isNull())
            f.SSDate->setText(c.dateText);
        f.cmdSave[0]->click();
        ASSERT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(host.last().title, QStringLiteral("KSRN 4.2")); // the program's title
        EXPECT_TRUE(panelShown(f));
        EXPECT_EQ(f.txtSubject->text(), c.subject);
        f.cmdSave[1]->click();
    }
    EXPECT_TRUE(stored().empty());
}

TEST_F(JournalTest, EditChangesTheCurrentEntryOnly)
{
    add(d1, QStringLiteral("Hurdles"), QStringLiteral("Lead leg"));
    add(d2, QStringLiteral("Relays"), QStringLiteral("Baton work"));
    frmJourn f;
    f.TDBGJournal->setRow(1);
    emit f.TDBGJournal->DblClick();
    ASSERT_TRUE(panelShown(f));
    EXPECT_TRUE(f.editing());
    EXPECT_EQ(f.txtSubject->text(), QStringLiteral("Relays"));
    EXPECT_EQ(f.SSDate->date(), d2);
    EXPECT_EQ(f.txtJournal->toPlainText(), QStringLiteral("Baton work"));

    f.txtSubject->setText(QStringLiteral(" 4x100 relay "));
    f.SSDate->setDate(d3);
    f.txtJournal->setPlainText(QString());
    f.cmdSave[0]->click();
    EXPECT_TRUE(listShown(f));
    EXPECT_EQ(stored(), (std::vector<Entry>{{d1, "Hurdles", "Lead leg"}, {d3, "4x100 relay", ""}}));

    // Cancel saves nothing and reads the list again (rows other users added appear).
    f.TDBGJournal->setRow(0);
    choose(f.SSCTool[1]);
    EXPECT_EQ(f.txtSubject->text(), QStringLiteral("Hurdles"));
    f.txtSubject->setText(QStringLiteral("Changed"));
    add(d2, QStringLiteral("Added elsewhere"));
    f.cmdSave[1]->click();
    EXPECT_TRUE(listShown(f));
    EXPECT_EQ(stored().front().subject, QStringLiteral("Hurdles"));
    EXPECT_EQ(shownSubjects(f), (QStringList{"Hurdles", "Added elsewhere", "4x100 relay"}));
}

TEST_F(JournalTest, DeleteAsksAndMovesToTheNextOrLastEntry)
{
    add(d1, QStringLiteral("First"));
    add(d2, QStringLiteral("Second"));
    add(d3, QStringLiteral("Third"));
    frmJourn f;

    // No keeps the entry; the question names it.
    f.TDBGJournal->setRow(1);
    host.queueAnswer(ui::vbNo);
    choose(f.SSCTool[2]);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().at(0), QStringLiteral("Warning: This action will remove the selected Jounal Entry\r\r"
                                               "Do you still want to remove: \r")
                                    + QLocale().toString(d2, QLocale::ShortFormat) + QStringLiteral(" - Second ?"));
    EXPECT_EQ(host.last().title, QStringLiteral("Remove Journal Entry"));
    EXPECT_EQ(host.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(stored().size(), 3u);

    struct Step {
        int row;
        QStringList left;
        int currentAfter;
    };
    const Step steps[] = {
        {0, {"Second", "Third"}, 0}, // the next entry becomes current
        {1, {"Second"}, 0},          // the last one: the new last entry
        {0, {}, -1},                 // the only one: an empty list
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        f.TDBGJournal->setRow(s.row);
        host.queueAnswer(ui::vbYes);
        choose(f.mnuDelete);
        EXPECT_EQ(shownSubjects(f), s.left);
        EXPECT_EQ(f.TDBGJournal->row(), s.currentAfter);
        if (s.currentAfter >= 0) {
            EXPECT_EQ(f.DataJournal().Value(QStringLiteral("Subject")).nzString(), s.left.at(s.currentAfter));
        }
    }
    EXPECT_TRUE(stored().empty());

    // The Delete key and the command do nothing on an empty list.
    host.clear();
    QTest::keyClick(f.TDBGJournal->view(), Qt::Key_Delete);
    choose(f.mnuDelete);
    choose(f.mnuEdit);
    EXPECT_TRUE(host.prompts().isEmpty());
    EXPECT_TRUE(listShown(f));
}

TEST_F(JournalTest, DeleteKeyRemovesTheCurrentEntry)
{
    add(d1, QStringLiteral("First"));
    add(d2, QStringLiteral("Second"));
    frmJourn f;
    f.TDBGJournal->setRow(1);
    host.queueAnswer(ui::vbYes);
    QTest::keyClick(f.TDBGJournal->view(), Qt::Key_Delete);
    EXPECT_EQ(stored(), (std::vector<Entry>{{d1, "First", ""}}));
}

TEST_F(JournalTest, HeadingClicksSortByDateBothWaysAndBySubject)
{
    add(d2, QStringLiteral("Bravo"));
    add(d1, QStringLiteral("Charlie"));
    add(d3, QStringLiteral("Alpha"));
    frmJourn f;
    struct Click {
        int col;
        const char* key;
        QStringList order;
        int marked;
    };
    const QStringList oldestFirst{"Charlie", "Bravo", "Alpha"};
    const QStringList newestFirst{"Alpha", "Bravo", "Charlie"};
    const QStringList bySubject{"Alpha", "Bravo", "Charlie"};
    const Click clicks[] = {
        {0, "JDate DESC", newestFirst, 0}, {0, "JDate", oldestFirst, 0},
        {1, "Subject", bySubject, 1},      {0, "JDate DESC", newestFirst, 0}, // the subject sort left the date order alone
        {2, "JDate DESC", newestFirst, 0},                                    // the comment heading does nothing
    };
    const QColor yellow(255, 255, 0);
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.key);
        emit f.TDBGJournal->HeadClick(c.col);
        EXPECT_EQ(f.sortKey(), QString::fromLatin1(c.key));
        EXPECT_EQ(shownSubjects(f), c.order);
        for (int col = 0; col < 3; ++col) {
            const auto back = f.TDBGJournal->column(col).headStyle.backColor;
            EXPECT_EQ(back.has_value() && *back == yellow, col == c.marked) << col;
        }
    }
}

TEST_F(JournalTest, ShownModallyPrintsAndClosesFromTheToolBar)
{
    add(d1, QStringLiteral("Hurdles"));
    bool shown = false;
    host.queueModal([&](QDialog& d) {
        auto* f = qobject_cast<frmJourn*>(&d);
        ASSERT_NE(f, nullptr);
        shown = f->isVisible();
        host.queueModal([](QDialog& preview) { preview.reject(); });
        choose(f->SSCTool[11]);
        choose(f->SSCTool[5]);
        EXPECT_FALSE(f->isVisible());
    });
    ShowJournal();
    EXPECT_TRUE(shown);
    const QList<ui::Prompt> modals = host.prompts(ui::PromptKind::Modal);
    ASSERT_EQ(modals.size(), 2);
    EXPECT_EQ(modals[0].text, QStringLiteral("GridPrintPreview"));
    EXPECT_EQ(modals[0].title, QStringLiteral("Journal"));
    EXPECT_EQ(modals[1].text, QStringLiteral("frmJourn"));
}

} // namespace

namespace {

TEST_F(JournalTest, LanguageChangeRelabelsTheWindowAndItsColumns)
{
    frmJourn f;
    SwitchLanguage(1031, QStringLiteral("German (Germany)"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tagebuch"));
    EXPECT_EQ(f.TDBGJournal->column(0).caption, QStringLiteral("Datum"));
    EXPECT_EQ(f.TDBGJournal->column(2).caption, QStringLiteral("Kommentar"));
    EXPECT_EQ(f.cmdSave[1]->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(f.mnuDelete->text(), QStringLiteral("&Löschen "));
    SwitchLanguage(1033, QStringLiteral("English (United States)"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Journal"));
    EXPECT_EQ(f.TDBGJournal->column(0).caption, QStringLiteral("Date"));
}

} // namespace
