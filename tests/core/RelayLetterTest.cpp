// The relay letter dialog: the free letters of the gaps and the next one, and only OK takes the
// choice.
#include "fixtures/ResultsFixture.h"

#include "core/frmLettr.h"
#include "platform/ui/Panel3D.h"

#include <QListWidget>
#include <QPushButton>

using namespace ks;

namespace {

// Puts relay rows into the database, opens the letter dialog on them and checks the letters it
// lists and the one it hands back. relays() inserts the rows and returns the recordset the dialog
// is built on. choose() queues the person's act before showing the dialog, and reads LastLetter
// after the modal call has returned. The offered letters are copied before the act runs, so it
// cannot change them.
class RelayLetterTest : public ks::test::ResultsTest {
protected:
    // The team's relays of one event with LETTERS, in the order given.
    db::Recordset relays(const QStringList& letters)
    {
        const qint32 team = addTeam();
        for (const QString& l : letters)
            exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, EVENT, DISTANCE) VALUES (1, ?, ?, 19, 400)"), {team, l});
        return gDb.OpenRecordset(QStringLiteral("SELECT LETTER AS Letter FROM RELAY WHERE TEAM=?"), db::dbOpenDynaset, 0, {team});
    }
    // Shows the dialog as the entries window does, with ACT standing for the person, and answers
    // the letter it hands back.
    QString choose(const QStringList& letters, const QString& next, const std::function<void(frmLettr&)>& act,
                   QStringList* offered = nullptr)
    {
        db::Recordset rs = relays(letters);
        frmLettr dialog(rs, next);
        host.queueModal([&](QDialog& d) {
            auto& form = static_cast<frmLettr&>(d);
            if (offered)
                for (int i = 0; i < form.lstLetter->count(); ++i)
                    *offered << form.lstLetter->item(i)->text();
            act(form);
        });
        ui::ShowModal(dialog);
        return dialog.LastLetter;
    }
};

TEST_F(RelayLetterTest, GapsAndTheNextLetterOkTakesTheSelection)
{
    QStringList offered;
    EXPECT_EQ(choose(
                  {"A", "C"}, QStringLiteral("D"),
                  [](frmLettr& f) {
                      // B is current without the test having picked it, so OK alone answers the
                      // first gap.
                      EXPECT_EQ(f.lstLetter->currentItem()->text(), QStringLiteral("B"));
                      f.cmdOk->click();
                  },
                  &offered),
              QStringLiteral("B"));
    EXPECT_EQ(offered, (QStringList{"B", "D"}));

    // choose() appends to the list it is given, so the letters of the first run have to go.
    offered.clear();
    EXPECT_EQ(choose(
                  {"E", "A", "C"}, QStringLiteral("F"),
                  [](frmLettr& f) {
                      // Row 2 of B, D, F is the next letter passed in, here taken through the
                      // list.
                      f.lstLetter->setCurrentRow(2);
                      f.cmdOk->click();
                  },
                  &offered),
              QStringLiteral("F"));
    EXPECT_EQ(offered, (QStringList{"B", "D", "F"})) << "whatever the order of the rows";
}

TEST_F(RelayLetterTest, ClosingWithoutOkKeepsTheCallersLetter)
{
    EXPECT_EQ(choose({"A", "C"}, QStringLiteral("D"),
                     [](frmLettr& f) {
                         // B is selected but not confirmed, so the answer stays the D given to the
                         // constructor.
                         f.lstLetter->setCurrentRow(0);
                         f.reject();
                     }),
              QStringLiteral("D"));

    db::Recordset rs = relays({"A", "C"});
    frmLettr dialog(rs, QStringLiteral("D"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Relay Letter"));
    EXPECT_EQ(dialog.cmdOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.pnlBottext->caption(),
              QStringLiteral("There are gaps in the consecutive lettering of your relays.  You can select one of the "
                             "letters that fill the gap or the next available letter, which is last on the list."));
    // The dialog built above must change its texts in place, without being made again.
    SwitchLanguage(1034, QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Seleccionar letra de relevo"));
    EXPECT_EQ(dialog.cmdOk->text(), QStringLiteral("Aceptar"));
    // The language is not the dialog's own, so it is put back. A failed EXPECT does not end the
    // test, so this line still runs.
    SwitchLanguage(1033, QString());
}

} // namespace
