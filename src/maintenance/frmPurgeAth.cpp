/*
 * Deletes either whole athletes or just their results, narrowed by team, group, age and
 * inactivity. cmdPurge_Click turns the chosen filters into SQL conditions, a matching list of
 * values and a readable summary, asks for consent, then hands conditions and values to
 * RemoveAthletes or RemoveResults, each of which works in one transaction. Ranks are not
 * recomputed after each purge but once, when the form closes: purged_ records that it is needed
 * and reranked_ that it has been done, whichever of cmdExit_Click and done gets there first.
 */
#include "maintenance/frmPurgeAth.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/LookupArrays.h"
#include "data/DatabaseGlobals.h"
#include "data/RanksPending.h"
#include "data/ResultKinds.h"
#include "data/RowDeletions.h"
#include "maintenance/MessageBreaks.h"
#include "maintenance/PurgeRanking.h"
#include "maintenance/RepairDatabase.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace ks {

namespace {

// The leading number of TEXT, rounded half to even; 0 for none; nullopt outside 0 to 32767.
std::optional<int> BestMarksToKeep(const QString& text)
{
    // Text after the number is ignored and halves go to the even neighbour: "5 best" gives 5,
    // "2.5" gives 2. An empty box or plain words give 0, which in the results mode means that no
    // mark is kept. "-1" and "40000" are out of range and give nullopt.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))")).match(text);
    if (!m.hasMatch())
        return 0;
    const double n = std::nearbyint(m.captured(1).toDouble());
    if (n < 0 || n > 32767)
        return std::nullopt;
    return int(n);
}

// The numeric value of an age box (its leading number).
double AgeValue(const QLineEdit* box)
{
    // No sign is accepted, so "-5" counts as 0, and 0 means no age filter. "12 years" gives 12.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*(\\d+\\.?\\d*)")).match(box->text());
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// Shares its index with kLabelIds and labels_: 0 is the team, 1 to 3 the group boxes, 4 and 5 the
// ages, 6 and 7 the lines about best marks. A new entry has to go into both arrays, and the loops
// over 8 have to follow.
const char* const kLabelTexts[] = {"Team",
                                   "Group",
                                   "Subgroup",
                                   "School Yr",
                                   "Low Age",
                                   "High Age",
                                   "Number of Best Marks to Save (Example:Top 5 Best)",
                                   "0 = remove all Marks (Athlete Information is retained)"};
const int kLabelIds[] = {138, 144, 143, 142, 141, 140, 916, 915};

} // namespace

frmPurgeAth::frmPurgeAth(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Athlete Purging"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* filters = ui::MakeFrame(this, QStringLiteral("fraFilters"), "Athlete Filters");
    // frames_ keeps the filters at 0 and the options at 1; LoadFormStrings titles them by these
    // positions.
    frames_[0] = filters;
    auto* grid = new QGridLayout(filters);
    for (int i = 0; i < 8; ++i)
        labels_[i] = new QLabel(QString::fromLatin1(kLabelTexts[i]), this);
    CSCboTeam = new ui::MultiColumnCombo(filters, ui::ArrayName(QStringLiteral("CSCboTeam"), 0));
    grid->addWidget(labels_[0], 0, 0);
    grid->addWidget(CSCboTeam, 0, 1);
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[i] = new ui::MultiColumnCombo(filters, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        grid->addWidget(labels_[1 + i], 1 + i, 0);
        grid->addWidget(CSCboGroup[i], 1 + i, 1);
    }
    for (int i = 0; i < 2; ++i) {
        txtAge[i] = ui::MakeLine(filters, ui::ArrayName(QStringLiteral("txtAge"), i), 3);
        grid->addWidget(labels_[4 + i], 4 + i, 0);
        grid->addWidget(txtAge[i], 4 + i, 1);
    }
    chkInactive = ui::MakeCheck(filters, "chkInactive", "Remove Inactives Only");
    // Matches the starting choice below. setChecked does not emit clicked, so SSOFastest_Click
    // does not run for it and the box has to be disabled here.
    chkInactive->setEnabled(false);
    grid->addWidget(chkInactive, 6, 0, 1, 2);
    outer->addWidget(filters);

    auto* options = ui::MakeFrame(this, QStringLiteral("fraOptions"), "Purge Options");
    frames_[1] = options;
    auto* opt = new QVBoxLayout(options);
    const char* const modes[] = {"Totally Remove Athletes   (Personal Info, Results and Entries)",
                                 "Remove Only Athletes' Results but save Best Marks"};
    for (int i = 0; i < 2; ++i) {
        SSOFastest[i] = new QRadioButton(QString::fromLatin1(modes[i]), options);
        SSOFastest[i]->setObjectName(ui::ArrayName(QStringLiteral("SSOFastest"), i));
        connect(SSOFastest[i], &QRadioButton::clicked, this, &frmPurgeAth::SSOFastest_Click);
        opt->addWidget(SSOFastest[i]);
    }
    SSOFastest[1]->setChecked(true);
    auto* nRow = new QHBoxLayout;
    txtFastest = ui::MakeLine(options, QStringLiteral("txtFastest"), 6);
    nRow->addWidget(labels_[6]);
    nRow->addWidget(txtFastest);
    opt->addLayout(nRow);
    opt->addWidget(labels_[7]);
    outer->addWidget(options);

    SSPPurge = new ui::Panel3D(this, QStringLiteral("SSPPurge"));
    SSPPurge->hide();
    outer->addWidget(SSPPurge);
    Label1 = new QLabel(QStringLiteral(" Warning:  these operations are not reversible.  It is strongly recommended that you "
                                       "make a backup before proceeding with any purging."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: darkred"));
    outer->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    cmdPurge = ui::MakeButton(this, QStringLiteral("cmdPurge"), "OK");
    cmdExit = ui::MakeButton(this, QStringLiteral("cmdExit"), "Cancel");
    buttons->addWidget(cmdPurge);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
    connect(cmdPurge, &QPushButton::clicked, this, &frmPurgeAth::cmdPurge_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPurgeAth::cmdExit_Click);
    formLoad(QStringLiteral("frmPurgeAth"));
    // The lists are filled last, once the combos exist and the form has been loaded.
    LoadGroupCombos(this);
    LoadTeamCombo(this, 0);
}

void frmPurgeAth::LoadFormStrings()
{
    setWindowTitle(GetLocalText(910, "Athlete Purging"));
    chkInactive->setText(GetLocalText(911, "Remove Inactives Only"));
    cmdExit->setText(GetLocalText(222, "Cancel"));
    cmdPurge->setText(GetLocalText(223, "OK"));
    Label1->setText(GetLocalText(917, " Warning:  these operations are not reversible.  It is strongly recommended that you make "
                                      "a backup before proceeding with any purging."));
    for (int i = 0; i < 8; ++i)
        labels_[i]->setText(GetLocalText(kLabelIds[i], kLabelTexts[i]));
    // The cast is not checked at run time, so both entries must remain group boxes.
    static_cast<QGroupBox*>(frames_[1])->setTitle(GetLocalText(912, "Purge Options"));
    static_cast<QGroupBox*>(frames_[0])->setTitle(GetLocalText(277, "Athlete Filters"));
    SSOFastest[0]->setText(GetLocalText(913, "Totally Remove Athletes   (Personal Info, Results and Entries)"));
    SSOFastest[1]->setText(GetLocalText(914, "Remove Only Athletes' Results but save Best Marks"));
}

// Runs on a person's click, for either button. It changes whether the box can be used, not its
// tick.
void frmPurgeAth::SSOFastest_Click()
{
    chkInactive->setEnabled(SSOFastest[0]->isChecked());
}

// Nothing is deleted before the question is answered with Yes. The conditions are gathered once
// and serve both modes, so each must be valid in a query on ATHLETE alone as well as in one that
// joins RESULT to ATHLETE.
void frmPurgeAth::cmdPurge_Click()
{
    const bool athleteMode = SSOFastest[0]->isChecked();
    const std::optional<int> keep = BestMarksToKeep(txtFastest->text());
    // A bad count stops the results mode alone; the athlete mode ignores the box.
    if (!athleteMode && !keep) {
        ui::MsgBox(GetLocalText(916, "Number of Best Marks to Save (Example:Top 5 Best)") + QStringLiteral(": 0 - 32767"),
                   ui::vbOKOnly, QString(), this);
        return;
    }
    // From here the results mode always has its count of best marks; the athlete mode reads none.
    QStringList where;
    // The values are matched to the question marks by position, so they must be added in the same
    // order as the conditions.
    db::Params values;
    QString listed;
    // Adds condition, value and summary line together, which keeps the three in step.
    const auto add = [&](const QString& condition, const db::Variant& value, int id, const char* label, const QString& shown) {
        where << condition;
        values.add(value);
        listed += GetLocalText(id, label) + shown + kMsgCR;
    };
    // Row 0 and no selection (-1) both mean no team filter. The list has one row more than gTeams:
    // row 3 stands for gTeams[2].
    const int teamRow = CSCboTeam->listIndex();
    if (teamRow >= 1 && teamRow - 1 < int(gTeams.size())) {
        // The athlete mode goes by the athlete's own team, the results mode by the team stored
        // with the result, and the two can differ.
        const TeamEntry& t = gTeams[size_t(teamRow - 1)];
        if (athleteMode)
            add(QStringLiteral("ATHLETE.TEAM=?"), db::Variant(t.Team), 2296, " Team1: ", t.TCode);
        else
            add(QStringLiteral("RESULT.TEAM=?"), db::Variant(t.Team), 2297, " Team: ", t.TCode);
    }
    // These three arrays run parallel to CSCboGroup. GROUP is a reserved word in SQL and needs its
    // brackets.
    const char* const groupFields[] = {"ATHLETE.[GROUP]=?", "ATHLETE.SUBGR=?", "ATHLETE.CLASS=?"};
    const int groupIds[] = {2298, 2299, 2300};
    const char* const groupLabels[] = {" Group: ", " SubGroup: ", " School Year: "};
    // Row 0 of each list sets no filter, just as with the teams.
    for (int i = 0; i < 3; ++i)
        if (CSCboGroup[i]->listIndex() > 0)
            add(QString::fromLatin1(groupFields[i]), db::Variant(CSCboGroup[i]->value()), groupIds[i], groupLabels[i],
                CSCboGroup[i]->value());
    // The number goes into the query and the text as typed into the summary. Both bounds are
    // inclusive: 12 and 14 choose the ages 12, 13 and 14.
    if (AgeValue(txtAge[0]) > 0)
        add(QStringLiteral("ATHLETE.AGE>=?"), db::Variant(AgeValue(txtAge[0])), 2301,
            " Age is older or equal to: ", txtAge[0]->text());
    if (AgeValue(txtAge[1]) > 0)
        add(QStringLiteral("ATHLETE.AGE<=?"), db::Variant(AgeValue(txtAge[1])), 2302,
            " Age is younger or equal to: ", txtAge[1]->text());
    // Added by hand instead of through add, since the condition has no question mark: a value for
    // it would shift the ones that follow.
    if (chkInactive->isChecked()) {
        where << QStringLiteral("ATHLETE.INACTIVE<>0");
        listed += GetLocalText(2303, " Inactive Athletes Only ") + kMsgCR;
    }
    QString text = GetLocalText(2290, "This procedure will ");
    if (athleteMode)
        text += GetLocalText(2291, "Remove all Athletes");
    else if (*keep != 0)
        text += GetLocalText(2293, "Remove all but the ") + QString::number(*keep) + GetLocalText(2294, " fastest results");
    else
        text += GetLocalText(2292, " Remove ALL Results");
    text += GetLocalText(2295, " from:") + kMsgCR + kMsgCR + listed;
    // With no filter the athlete mode replaces the whole text by a warning, while the results mode
    // names everyone as the target.
    if (where.isEmpty()) {
        if (athleteMode)
            text = GetLocalText(2304, "WARNING") + kMsgCR + GetLocalText(2304, "WARNING") + kMsgCR + kMsgCR
                   + GetLocalText(2305, "This will remove ALL your athletes!!");
        else
            text += GetLocalText(2306, "Everyone");
    }
    text += kMsgCR + kMsgCR + GetLocalText(3392, "Operation is not reversible!  Backup is recommended first.") + kMsgCR + kMsgCR
            + GetLocalText(2307, "Are you sure you want to continue?");
    if (ui::MsgBox(text, ui::vbYesNo, QString(), this) != ui::vbYes)
        return;
    // Set before the outcome is known, so a purge that finds nothing or is taken back also leads
    // to a new ranking on closing.
    purged_ = true;
    // Begins with AND because both queries already have a WHERE of their own, as in " AND
    // ATHLETE.TEAM=? AND ATHLETE.AGE>=?".
    const QString filter = where.isEmpty() ? QString() : QStringLiteral(" AND ") + where.join(QStringLiteral(" AND "));
    if (athleteMode) {
        // The result is not needed here: after an unfiltered removal the form closes either way,
        // and after a filtered one it stays open for another purge.
        RemoveAthletes(filter, values);
        if (where.isEmpty())
            cmdExit_Click();
        return;
    }
    RemoveResults(filter, values, *keep);
}

// Reads the keys of the chosen athletes first, then deletes them one by one. False means that no
// one matched or that the deletion was taken back; the person has then been told or the failure
// has gone to the step's handler.
bool frmPurgeAth::RemoveAthletes(const QString& where, db::Params params)
{
    QList<qint32> keys;
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT ATHLETE.ATHLETE FROM ATHLETE WHERE ATHLETE.ATHLETE>0") + where,
                                         db::dbOpenSnapshot, 0, params);
    // The keys are copied and the recordset closed before the first deletion, so no query is open
    // on ATHLETE while its rows go.
    for (; !rs.Eof(); rs.MoveNext())
        keys << qint32(rs.Value(0).nzLong());
    rs.Close();
    if (keys.isEmpty()) {
        ui::MsgBox(GetLocalText(2308, "No athletes found to match your filters."), ui::vbOKOnly, QString(), this);
        return false;
    }
    SSPPurge->setFloodShowPercent(true);
    SSPPurge->setFloodPercent(0);
    SSPPurge->show();
    // All of them or none: a refused deletion takes the others back with it.
    const bool removed = RunHandledStep(
        [&] {
            db::Transaction transaction(gDb);
            // Called inside the transaction, so what it writes to the database stands or falls
            // with the deletions.
            SetRanksPending(gDb);
            for (int i = 0; i < keys.size(); ++i) {
                // The rows that belong to the athlete go first, then the relay legs are cleared,
                // and the athlete's own row goes last, so no step leaves rows pointing to a
                // deleted athlete.
                DeleteAthleteRows(gDb, keys[i]);
                // A relay never keeps a runner who is gone: the leg is left without one.
                for (int leg = 1; leg <= 8; ++leg)
                    gDb.Execute(QStringLiteral("UPDATE RELAY SET [ATH(%1)]=0 WHERE [ATH(%1)]=?").arg(leg), db::dbFailOnError,
                                db::Params{db::Variant(keys[i])});
                gDb.Execute(QStringLiteral("DELETE * FROM ATHLETE WHERE ATHLETE=?"), db::dbFailOnError,
                            db::Params{db::Variant(keys[i])});
                // Counts finished athletes, rounded down: three of them show 33, 66 and 100
                // percent.
                SSPPurge->setFloodPercent(int((i + 1) * 100 / keys.size()));
                SSPPurge->repaint();
            }
            transaction.commit();
        },
        ReportFailureOnceAs(QStringLiteral("frmPurgeAth.RemoveAthletes")));
    SSPPurge->hide();
    // The number of keys is the number removed, because a partial removal is never committed.
    if (removed)
        ui::MsgBox(QString::number(keys.size()) + GetLocalText(2309, " athletes removed."), ui::vbOKOnly, QString(), this);
    return removed;
}

// One subquery picks the results for both deletions. Its test for a null I_R is needed because a
// comparison with null is not true in SQL, so results without a kind would otherwise be passed
// over.
void frmPurgeAth::RemoveResults(const QString& where, db::Params params, int n)
{
    // Relay-team results keep the RELAY key as their athlete: they are no athlete's results.
    QString chosen = QStringLiteral("SELECT RESULT.RESULT FROM RESULT INNER JOIN ATHLETE ON RESULT.ATHLETE=ATHLETE.ATHLETE "
                                    "WHERE RESULT.ATHLETE>0 AND (RESULT.I_R IS NULL OR RESULT.I_R<>'%1')")
                         .arg(kKindRelay)
                     + where;
    // With 5, ranks 1 to 5 stay and 6 onwards go; equal ranks stay together, and a result with no
    // rank stays too, since null is not greater than 5. With 0 there is no such condition and
    // unranked results go as well.
    if (n != 0) {
        chosen += QStringLiteral(" AND RESULT.RANK>?");
        // Added last, because its question mark is the last in the query.
        params.add(db::Variant(n));
    }
    // A single statement removes the rows and reports no progress, so the panel shows a text
    // instead of a percentage.
    SSPPurge->setFloodShowPercent(false);
    SSPPurge->setCaption(GetLocalText(2310, "Removing results.  Please wait..."));
    SSPPurge->show();
    // Lets the panel be painted before the deletions block this thread.
    ui::DoEvents();
    qint64 removed = 0;
    const bool done = RunHandledStep(
        [&] {
            db::Transaction transaction(gDb);
            SetRanksPending(gDb);
            // The splits must go first: the subquery finds them through RESULT, and once the
            // results were gone it would find none and leave the splits behind.
            gDb.Execute(QStringLiteral("DELETE * FROM SPLITS WHERE SplitID IN (") + chosen + QLatin1Char(')'), db::dbFailOnError,
                        params);
            gDb.Execute(QStringLiteral("DELETE * FROM RESULT WHERE RESULT IN (") + chosen + QLatin1Char(')'), db::dbFailOnError,
                        params);
            // Read directly after the second deletion, so it counts the results and not the
            // splits.
            removed = gDb.RecordsAffected();
            transaction.commit();
        },
        ReportFailureOnceAs(QStringLiteral("frmPurgeAth.RemoveResults")));
    SSPPurge->hide();
    if (done)
        ui::MsgBox(QString::number(removed) + GetLocalText(2311, " results removed."), ui::vbOKOnly, QString(), this);
}

// QDialog's accept and reject both end here, and so does closing by the window frame, so the
// ranking is done even if cmdExit is not used.
void frmPurgeAth::done(int result)
{
    // Kept ranks are stale once rows went, however the form closes.
    if (purged_ && !reranked_) {
        // Set before the work starts, so another call of done does not rank a second time.
        reranked_ = true;
        RerankAfterPurge(SSPPurge);
    }
    ui::Dialog::done(result);
}

// After a purge this does more than close: it ranks anew and then runs RepairDB, which closing by
// the window frame does not do. Without a purge it just closes.
void frmPurgeAth::cmdExit_Click()
{
    if (purged_) {
        // No further purge may start while the database is being worked on, so both buttons go
        // first.
        cmdExit->hide();
        cmdPurge->hide();
        SSPPurge->setFloodShowPercent(false);
        SSPPurge->setCaption(GetLocalText(2288, "Recovering Space and Optimizing database..."));
        SSPPurge->show();
        ui::MsgBox(GetLocalText(2289, "The database will now be Optimized.  Please wait..."), ui::vbOKOnly, QString(), this);
        // Tells done, which reject reaches below, that the ranking has been taken care of.
        reranked_ = true;
        RerankAfterPurge(SSPPurge);
        RepairDB(true);
    }
    reject();
}

} // namespace ks
