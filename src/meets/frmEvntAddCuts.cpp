// The event editor's qualifying mark: a typed mark read in the event's unit, or the mark of the
// standard set in use loaded for the event.
#include "meets/frmEvntAdd.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "core/ResultSortKey.h"
#include "data/StandardsAccess.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"

#include <QLineEdit>

namespace ks {

// Turns the typed text into CutScore in two stages: the unit is settled first, then ParseMark
// reads the text in that unit. SaveEvent and SaveEventSpecOnly also call it just before they store
// the mark, so a mark is read even when the focus has not left the box.
void frmEvntAdd::txtCut_LostFocus()
{
    QString text = txtCut->text();
    // Text that amounts to 0, such as "0" or blanks, is wiped. The save steps take an empty box to
    // mean no qualifying mark and store 0.
    if (ValText(text.trimmed()) == 0) {
        if (!text.isEmpty())
            txtCut->clear();
        return;
    }
    QString unit;
    if (CurEvent <= kEventMarathon) {
        unit = (*optMeasure)(0)->isChecked() ? QStringLiteral("M") : QStringLiteral("E");
    } else if (optMeasure->value() < 0) {
        ui::MsgBox(GetLocalText(1794, QStringLiteral("Please select a measurement first.")), ui::vbOKOnly, QString(), this);
        return;
    } else if (optMeasure->value() == 0) {
        // On a metric event any "-" or "'" reads as feet and inches, a leading one too.
        if (const TypedUnit named = ReadTypedUnit(text); named.SaysEnglish() || named.leadingSeparator) {
            ui::MsgBox(GetLocalText(1795, QStringLiteral("You can not enter an English Qualifying Mark for a Metric event.")),
                       ui::vbOKOnly, QString(), this);
            return;
        }
        unit = QStringLiteral("M");
    } else {
        // For an English event a written M is refused, while a bare number passes and is read in
        // the event's unit.
        if (ReadTypedUnit(text).suffix == QLatin1Char('M')) {
            ui::MsgBox(GetLocalText(1796, QStringLiteral("You can not enter a Metric Qualifying Mark for an English event.")),
                       ui::vbOKOnly, QString(), this);
            return;
        }
        unit = QStringLiteral("E");
    }
    qint32 mark = 0;
    QString exhibition, timing = QStringLiteral("A");
    quint8 status = 0;
    QString parsedUnit = unit;
    // ParseMark fills several results, but only mark is used afterwards. A parsed mark of 0 is
    // refused like unreadable text, because 0 stands for no mark.
    if (!ParseMark(text, mark, exhibition, CurEvent, CurDistance, status, timing, parsedUnit) || mark == 0) {
        ui::MsgBox(GetLocalText(1797, QStringLiteral("Invalid Mark")), ui::vbOKOnly, QString(), this);
        return;
    }
    CutScore = mark;
    // Changed is kept and put back around setText, so rewriting the box does not count as an edit.
    const bool changed = Changed;
    txtCut->setText(text);
    Changed = changed;
}

void frmEvntAdd::SSCImpStd_Click()
{
    // EventOK has to come first: besides checking the event it sets CurLowAge and CurHighAge,
    // which serve as search keys below.
    if (!EventOK())
        return;
    Changed = true;
    const QString unit = (*optMeasure)(0)->isChecked() ? QStringLiteral("M") : QStringLiteral("E");
    if (gCurrentStandard.trimmed().isEmpty()) {
        ui::MsgBox(GetLocalText(1792, QStringLiteral("You must select a Standard first.")), ui::vbOKOnly, QString(), this);
        return;
    }
    if (!gRsStandard.IsOpen())
        OpenStandards();
    bool found = false;
    // A standard that cannot be looked up counts as none.
    IgnoreFailure([&] {
        QString index;
        // These six keys are common to the three indexes, and each branch appends its own last
        // part. Seek matches keys by position, so their order has to follow the index, high age
        // before low age included.
        std::vector<db::Variant> keys{db::Variant(CurDistance), db::Variant(CurEvent), db::Variant(CurNote),
                                      db::Variant(CurSex),      db::Variant(CurKind),  db::Variant(unit)};
        if (MeetAgeGrouping == QLatin1String("D")) {
            index = QStringLiteral("Bracket");
            keys.push_back(db::Variant(int(ValText(cboDivision->value()))));
        } else if (MeetAgeGrouping == QLatin1String("O") && cboDivision->listIndex() >= 1) {
            index = QStringLiteral("Open");
            keys.push_back(db::Variant(cboDivision->value()));
        } else {
            // An open meet with no division picked lands here too, with the ages EventOK gave it:
            // high 99, low 0.
            index = QStringLiteral("Hi_Age");
            keys.push_back(db::Variant(CurHighAge));
            keys.push_back(db::Variant(CurLowAge));
        }
        gRsStandard.SetIndex(index);
        gRsStandard.Seek(QStringLiteral("="), keys);
        // A row with the event's own note wins. The second search replaces just the note's slot,
        // keys[2], and keeps the other keys.
        if (gRsStandard.NoMatch()) {
            keys[2] = db::Variant::null(); // the set's row without a note
            gRsStandard.Seek(QStringLiteral("="), keys);
        }
        found = !gRsStandard.NoMatch();
    });
    if (!found) {
        ui::MsgBox(GetLocalText(1793, QStringLiteral("No standard available for selected Event.")), ui::vbOKOnly, QString(),
                   this);
        return;
    }
    const qint32 score = qint32(gRsStandard.Value(QStringLiteral("Score")).nzLong());
    // The combined event is tested first, so its distance plays no part. CutScore is not set here;
    // it follows from the text when txtCut_LostFocus runs.
    if (IsCombinedEvent(CurEvent))
        txtCut->setText(MarkToText(score));
    else if (CurDistance != 0)
        txtCut->setText(FormatTime(score, false));
    else if (gRsStandard.Value(QStringLiteral("ENGLISH")).nzString() == QLatin1String("E"))
        txtCut->setText(FormatEnglish(score, false));
    else
        txtCut->setText(FormatMetric(score));
    ui::ShowOption(optBetter, gStdBetterThan ? 0 : 1);
}

void frmEvntAdd::cboStandards_Click()
{
    // An empty choice opens no set, and SSCImpStd_Click then asks for a standard before it looks
    // anything up.
    gCurrentStandard = cboStandards->value().trimmed();
    if (!gCurrentStandard.isEmpty())
        OpenStandards();
}
} // namespace ks
