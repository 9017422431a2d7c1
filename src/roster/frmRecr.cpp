/*
 * Builds the recruiting sheet from one table of boxes, kRecrBoxes, and uses the same table to fill
 * the boxes from the athlete's ATHRECR row and to write them out again. The constructor opens the
 * tables, finds the athlete, adds an ATHRECR row if there is none and has LoadFields show it. OK
 * and Print both go through writeSheet, one into that row, the other into the report database's
 * copy. Both depend on athleteKey_: while it is 0, nothing is saved or printed. picture_ is filled
 * only by a choice made in this dialog.
 */
#include "roster/frmRecr.h"

#include "reports/AthleteReportLoader.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/ComboLoaders.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRunner.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace ks {

namespace {

// The kind decides how writeSheet stores a box: text cut to the box's width, a whole number held
// to 16 bits, a single, or a height put together from two boxes.
enum class RecrKind { Text, Integer, Single, Height };

// Where a box stands: in its own row after its caption, in the caption's column (the name of a
// part score, its score beside it), or beside the row's box before it.
enum class RecrPlace { Row, CaptionColumn, Beside };

// One box of the sheet: its ATHRECR field, width, kind, its label lblBio(LABEL), where it stands,
// and the unit shown after it in the label lblBio(UNITLABEL).
struct RecrBox {
    // Place in txtBio and number in the control's name, so it must be unique and lie from 0 to 30.
    int index;
    // Empty for the inches box, whose value goes into the Height field together with the feet.
    const char* field;
    // Also the number of characters writeSheet keeps of a Text box: with 20, a text of 25
    // characters loses its last 5.
    int width;
    RecrKind kind;
    // With -1 no caption label is made, as for the part scores, whose name box stands in the
    // caption's column.
    int label;
    const char* caption;
    // Used directly as the index into frames, grids and rows in buildControls.
    int frame; // 0 school, 1 academic testing, 2 other team
    RecrPlace place = RecrPlace::Row;
    const char* unit = nullptr;
    int unitLabel = -1;
};

// Listed in the order of the sheet, not of the indexes: within a frame each new row goes below the
// one before. Each index from 0 to 30 occurs once, and LoadFields and writeSheet rely on that, as
// they use the txtBio entries without a null check. A CaptionColumn box must come right before the
// score that shares its row, and a Beside box right after the box with a unit that it joins.
constexpr RecrBox kRecrBoxes[] = {
    {0, "HS_Name", 30, RecrKind::Text, 11, "School:", 0},
    {1, "HS_Phone", 20, RecrKind::Text, 20, "School Phone:", 0},
    {2, "HS_Addr", 30, RecrKind::Text, 12, "Street Address:", 0},
    {3, "HS_City", 20, RecrKind::Text, 13, "City:", 0},
    {4, "HS_ZIP", 10, RecrKind::Text, 15, "Postal  Code:", 0},
    {5, "Grad", 6, RecrKind::Integer, 16, "Graduation Year:", 0},
    {6, "HS_GPA", 8, RecrKind::Single, 17, "GPA:", 0},
    {7, "HS_Rank", 6, RecrKind::Integer, 8, "Class Rank:", 0},
    {8, "HS_Num", 6, RecrKind::Integer, 9, "of", 0},
    {9, "HS_Coach", 30, RecrKind::Text, 19, "School Coach:", 0},
    {19, "HS_Study", 20, RecrKind::Text, 18, "Course of Study:", 0},
    {20, "Awards", 20, RecrKind::Text, 10, "Honors/Awards:", 0},
    {21, "Add_Info", 50, RecrKind::Text, 21, "Additional Info:", 0},
    {10, "T1Name", 8, RecrKind::Text, 25, "Test1:", 1},
    {15, "T1Score", 6, RecrKind::Integer, 30, "Score:", 1},
    {11, "T2Name", 8, RecrKind::Text, 26, "Test2:", 1},
    {16, "T2Score", 6, RecrKind::Integer, 31, "Score:", 1},
    {12, "T3Name", 8, RecrKind::Text, 29, "Test3:", 1},
    {13, "T3SName1", 8, RecrKind::Text, -1, "", 1, RecrPlace::CaptionColumn},
    {17, "T3Score1", 6, RecrKind::Integer, -1, "", 1},
    {14, "T3SName2", 8, RecrKind::Text, -1, "", 1, RecrPlace::CaptionColumn},
    {18, "T3Score2", 6, RecrKind::Integer, -1, "", 1},
    {22, "Oth_Team", 30, RecrKind::Text, 22, "Team:", 2},
    {23, "Oth_Coach", 30, RecrKind::Text, 23, "Coach:", 2},
    {24, "Oth_Phone", 20, RecrKind::Text, 24, "Phone:", 2},
    {25, "Activities", 50, RecrKind::Text, 0, "Activities:", 2},
    {26, "Camps", 50, RecrKind::Text, 1, "Camps/Clinics:", 2},
    {27, "Height", 3, RecrKind::Height, 3, "Height:", 2, RecrPlace::Row, "ft", 4},
    {28, "", 3, RecrKind::Height, -1, "", 2, RecrPlace::Beside, "in", 5},
    {29, "Weight", 4, RecrKind::Integer, 6, "Weight:", 2, RecrPlace::Row, "pounds", 7},
    {30, "Comments", 255, RecrKind::Text, 2, "Comments:", 2},
};

// The leading whole number of TEXT, held to the range of an Integer field.
qint32 RecrInteger(const QString& text)
{
    // The bounds are applied before the cast, so 70000 becomes 32767. The cast then drops any
    // fraction: 3.9 becomes 3.
    return qint32(qBound(-32768.0, ValText(text), 32767.0));
}

} // namespace

frmRecr::frmRecr(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Recruiting"));
    setModal(true);
    buildControls();
    formLoad(QStringLiteral("frmRecr"));
    const bool goOn = RunHandledStep(
        [this] {
            recr_ = gDb.OpenRecordset(QStringLiteral("ATHRECR"), db::dbOpenTable);
            // Seek searches the index selected here, so it must be set before the first Seek on
            // each table.
            recr_.SetIndex(QStringLiteral("ZID"));
            athlete_ = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
            athlete_.SetIndex(QStringLiteral("ZID"));
        },
        ReportFailureAs(QStringLiteral("frmRecr.Form_Load")));
    if (!goOn) {
        // The dialog is still being constructed and not yet running, so a direct reject() would
        // have nothing to end. Queued, it takes effect once events are processed. athleteKey_ is
        // still 0 at this point.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    athlete_.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
    if (athlete_.NoMatch()) {
        // Nothing of another athlete may be written from an empty sheet.
        ui::MsgBox(GetLocalText(1422, QStringLiteral("Athlete not found")), ui::vbOKOnly, QString(), this);
        cmdSave[0]->setEnabled(false);
        cmdSave[2]->setEnabled(false);
        return;
    }
    // Set only now that the athlete is found. From here on the dialog uses this key and not
    // gCurrentAthlete, so a later change of the global can't send the sheet to another athlete.
    athleteKey_ = gCurrentAthlete;
    recr_.Seek(QStringLiteral("="), db::Variant(athleteKey_));
    // The row is added as soon as the sheet is opened, so it remains even if the user then
    // cancels. The second Seek makes the new row current, which LoadFields needs for reading.
    if (recr_.NoMatch()) {
        ui::AddRowWith(recr_, {{"Athlete", db::Variant(athleteKey_)}});
        recr_.Seek(QStringLiteral("="), db::Variant(athleteKey_));
    }
    labelState();
    LoadSysCombos(this, true, false);
    // Comes last because it reads the current rows of both recordsets and fills controls that must
    // already exist.
    LoadFields();
}

frmRecr::~frmRecr()
{
    // Both tables stay open as long as the dialog does: saving seeks in recr_ again, and printing
    // reads the team from athlete_ and the stored picture from recr_.
    recr_.Close();
    athlete_.Close();
}

void frmRecr::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* athLabel = new QLabel(QStringLiteral("Athlete:"), this);
    athLabel->setObjectName(QStringLiteral("lblAth(1)"));
    lblAthlete = new QLabel(this);
    lblAthlete->setObjectName(QStringLiteral("lblAthlete"));
    head->addWidget(athLabel);
    head->addWidget(lblAthlete, 1);
    outer->addLayout(head);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    QGroupBox* school = ui::MakeFrame(this, QStringLiteral("Frame1(7)"), "School Information");
    QGroupBox* tests = ui::MakeFrame(this, QStringLiteral("Frame5"), "Academic Testing");
    // The doubled ampersand shows as a single one; Qt would take a lone one as the mark of a
    // shortcut key.
    QGroupBox* other = ui::MakeFrame(this, QStringLiteral("Frame2"), "Other Track && Field Team");
    QGroupBox* frames[3] = {school, tests, other};
    QGridLayout* grids[3] = {new QGridLayout(school), new QGridLayout(tests), new QGridLayout(other)};
    // The next free row of each frame's grid, counted separately because the table fills all three
    // grids in one pass.
    int rows[3] = {0, 0, 0};
    QHBoxLayout* line = nullptr; // the boxes and units of a row whose box has a unit
    for (const RecrBox& b : kRecrBoxes) {
        QWidget* parent = frames[b.frame];
        QLineEdit* e = ui::MakeLine(parent, ui::ArrayName(QStringLiteral("txtBio"), b.index), b.width);
        txtBio[size_t(b.index)] = e;
        QGridLayout* g = grids[b.frame];
        int& r = rows[b.frame];
        // The row is not advanced, so the score that follows lands in column 1 of the same row.
        // T3SName1 and T3Score1 form such a pair.
        if (b.place == RecrPlace::CaptionColumn) {
            g->addWidget(e, r, 0);
            continue;
        }
        // Joins the line opened by the box before it, which gives one row for the height: feet
        // box, "ft", inches box, "in".
        if (b.place == RecrPlace::Beside && line) {
            line->addWidget(e);
        } else {
            if (b.label >= 0) {
                auto* l = new QLabel(QString::fromLatin1(b.caption), parent);
                l->setObjectName(ui::ArrayName(QStringLiteral("lblBio"), b.label));
                g->addWidget(l, r, 0);
            }
            // Ends the previous box's line, so that a unit or a Beside box can't be attached to an
            // earlier row.
            line = nullptr;
            if (b.unit) {
                line = new QHBoxLayout;
                line->addWidget(e);
                g->addLayout(line, r++, 1);
            } else {
                g->addWidget(e, r++, 1);
            }
        }
        if (b.unit && line) {
            // The units keep their English text in every language.
            auto* unit = new QLabel(QString::fromLatin1(b.unit), parent);
            unit->setObjectName(ui::ArrayName(QStringLiteral("lblBio"), b.unitLabel));
            line->addWidget(unit);
        }
        // The state is a combo and so has no entry in the table; its row is put in right after the
        // postal code, box 4.
        if (b.index == 4) {
            lblBio14 = new QLabel(QStringLiteral("State:"), school);
            lblBio14->setObjectName(QStringLiteral("lblBio(14)"));
            CSCboState = new ui::MultiColumnCombo(school, QStringLiteral("CSCboState"));
            g->addWidget(lblBio14, r, 0);
            g->addWidget(CSCboState, r++, 1);
        }
    }
    chkVideo = ui::MakeCheck(other, "chkVideo", "Has Video");
    // Uses the row count left by the loop, which puts the check box below the last box of the
    // other team's frame.
    grids[2]->addWidget(chkVideo, rows[2]++, 1);
    body->addWidget(school);
    // The test scores stand beside the school's boxes, under the other team's, so the sheet fits
    // a low screen.
    auto* middle = new QVBoxLayout;
    middle->addWidget(other);
    middle->addWidget(tests);
    middle->addStretch(1);
    body->addLayout(middle);

    auto* right = new QVBoxLayout;
    SwimPict = new ui::PictureBox(this, QStringLiteral("SwimPict"));
    SwimPict->setTogglePlaces(QRect(6840, 3600, 2415, 1815), QRect(500, 500, 4000, 6000));
    // Each click on the picture switches it between the two places set above.
    connect(SwimPict, &ui::PictureBox::Click, SwimPict, &ui::PictureBox::TogglePlace);
    right->addWidget(SwimPict, 1);
    SSComPicture = ui::MakeButton(this, QStringLiteral("SSComPicture"), "Load Athlete's Picture");
    connect(SSComPicture, &QPushButton::clicked, this, &frmRecr::SSComPicture_Click);
    right->addWidget(SSComPicture);
    body->addLayout(right);

    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdSave"), {"OK", "Cancel", "Print"}, buttons, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    cmdSave[2]->setToolTip(QStringLiteral("Print Recruiting Report"));
    outer->addLayout(buttons);
}

void frmRecr::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // An index of -1 stands for a control outside a control array. The Print button has only its
    // tooltip set here.
    std::vector<ui::CaptionItem> table = {
        // clang-format off
        {QString(), -1, P::Caption, 186},          {QStringLiteral("chkVideo"), -1, P::Caption, 570},
        {QStringLiteral("cmdSave"), 0, P::Caption, 223}, {QStringLiteral("cmdSave"), 1, P::Caption, 222},
        {QStringLiteral("cmdSave"), 2, P::ToolTip, 567}, {QStringLiteral("Frame1"), 7, P::Caption, 582},
        {QStringLiteral("Frame2"), -1, P::Caption, 569}, {QStringLiteral("Frame5"), -1, P::Caption, 583},
        {QStringLiteral("lblAth"), 1, P::Caption, 600},  {QStringLiteral("SSComPicture"), -1, P::Caption, 568},
        // clang-format on
    };
    // Pairs of lblBio index and text number. The units 4, 5 and 7 are left out on purpose, and the
    // two Score labels, 30 and 31, share text 584.
    static const std::pair<int, int> labels[] = {{0, 574},  {1, 575},  {2, 576},  {3, 577},  {6, 580},  {8, 591},  {9, 590},
                                                 {10, 589}, {11, 598}, {12, 597}, {13, 199}, {14, 200}, {15, 596}, {16, 599},
                                                 {17, 594}, {18, 595}, {19, 593}, {20, 592}, {21, 588}, {22, 571}, {23, 573},
                                                 {24, 572}, {25, 585}, {26, 586}, {29, 587}, {30, 584}, {31, 584}};
    for (const auto& [index, id] : labels)
        table.push_back({QStringLiteral("lblBio"), index, P::Caption, id});
    ui::ApplyCaptions(this, table);
}

void frmRecr::ml_RuntimeSupport_LanguageChanged(int)
{
    LoadFormStrings();
    // Must follow LoadFormStrings, which gives lblBio(14) the fixed text 200; labelState then puts
    // back the word that fits the option.
    labelState();
}

void frmRecr::labelState()
{
    // 1 gives Province and 0 State, both translated; any other value gives the English "County:".
    lblBio14->setText(gOptUseState == 1   ? GetLocalText(5918, QStringLiteral("Province:"))
                      : gOptUseState == 0 ? GetLocalText(6282, QStringLiteral("State:"))
                                          : QStringLiteral("County:"));
}

void frmRecr::LoadFields()
{
    // A field that cannot be shown is reported and the rest are still filled.
    auto fill = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ui::MsgBox(QString::fromLocal8Bit(e.what()), ui::vbOKOnly, QString(), this);
        }
    };
    fill([this] {
        lblAthlete->setText(athlete_.Value(QStringLiteral("Last")).nzString() + QStringLiteral(", ")
                            + athlete_.Value(QStringLiteral("First")).nzString() + QLatin1Char(' ')
                            + athlete_.Value(QStringLiteral("Initial")).nzString());
    });
    for (const RecrBox& b : kRecrBoxes) {
        // Height needs splitting over two boxes and the inches box has no field to read, so both
        // are filled below, as is the weight, box 29, which is shown as a number.
        if (b.kind == RecrKind::Height || b.index == 29)
            continue;
        fill([&] { txtBio[size_t(b.index)]->setText(recr_.Value(QString::fromLatin1(b.field)).nzString()); });
    }
    fill([this] {
        txtBio[29]->setText(QString::number(recr_.Value(QStringLiteral("Weight")).nzLong()));
        CSCboState->trySetValueText(recr_.Value(QStringLiteral("HS_State")).nzString());
        const qint64 height = recr_.Value(QStringLiteral("Height")).nzLong();
        // Stored in inches: 71 shows as 5 ft 11 in. With 0 or less both boxes stay blank.
        if (height > 0) {
            txtBio[27]->setText(QString::number(height / 12));
            txtBio[28]->setText(QString::number(height % 12));
        }
    });
    fill([this] {
        // picture_ is not set from the stored path, so saving without a new choice leaves the
        // Picture field alone.
        const QString stored = recr_.Value(QStringLiteral("Picture")).nzString().trimmed();
        if (!stored.isEmpty())
            SwimPict->LoadPicture(sys::ResolvePathCase(stored));
    });
    fill([this] { chkVideo->setChecked(recr_.Value(QStringLiteral("Video")).nzBool()); });
}

// Only sets field values: the caller must have called Edit or AddNew on the recordset and must
// call Update afterwards. Printing and saving thus apply the same cuts and limits.
void frmRecr::writeSheet(db::Recordset& rs)
{
    for (const RecrBox& b : kRecrBoxes) {
        const QString text = txtBio[size_t(b.index)]->text();
        const QString field = QString::fromLatin1(b.field);
        switch (b.kind) {
        case RecrKind::Text: rs.SetValue(field, db::Variant(text.left(b.width))); break;
        case RecrKind::Integer: rs.SetValue(field, db::Variant::fromInteger(RecrInteger(text))); break;
        case RecrKind::Single: rs.SetValue(field, db::Variant::fromSingle(ValText(text))); break;
        case RecrKind::Height:
            // The feet box writes for both boxes and the inches box, with no field name, writes
            // nothing. 5 ft and 11 in give 5 * 12 + 11 = 71; 5 ft and 14 in give 74, which is
            // shown as 6 ft 2 in when the sheet is next opened. The outer RecrInteger limits the
            // sum as well, since each part alone may reach 32767.
            if (!field.isEmpty())
                rs.SetValue(field, db::Variant::fromInteger(RecrInteger(
                                       QString::number(RecrInteger(txtBio[27]->text()) * 12 + RecrInteger(txtBio[28]->text())))));
            break;
        }
    }
    // At most three characters of the state are kept, after blanks around it are removed.
    rs.SetValue(QStringLiteral("HS_State"), db::Variant(CSCboState->value().trimmed().left(3)));
    rs.SetValue(QStringLiteral("Video"), db::Variant(chkVideo->isChecked()));
    if (!picture_.isEmpty())
        rs.SetValue(QStringLiteral("Picture"), db::Variant(picture_));
}

void frmRecr::SaveRecruitingInfo()
{
    if (athleteKey_ == 0)
        return;
    RunHandledStep(
        [this] {
            // Makes the athlete's row current again before Edit, which works on whichever row is
            // current.
            recr_.Seek(QStringLiteral("="), db::Variant(athleteKey_));
            recr_.Edit();
            writeSheet(recr_);
            recr_.Update();
        },
        ReportFailureAs(QStringLiteral("frmRecr.SaveRecruitingInfo")));
}

void frmRecr::LoadRecruitingInfo()
{
    // The report's table is emptied first, so the report finds this one athlete's row and none
    // from an earlier run.
    gRptDb.Execute(QStringLiteral("DELETE * FROM ATHRECR "), db::dbFailOnError);
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("ATHRECR"), db::dbOpenTable);
    rs.AddNew();
    rs.SetValue(QStringLiteral("Athlete"), db::Variant(athleteKey_));
    writeSheet(rs);
    // writeSheet sets Picture only for a new choice; otherwise the stored path is copied here, or
    // the report row would have none. This needs recr_ to be on the athlete's row.
    if (picture_.isEmpty())
        rs.SetValue(QStringLiteral("Picture"), recr_.Value(QStringLiteral("Picture")));
    rs.Update();
    rs.Close();
}

// Prepares the report database step by step, athlete, team, sheet and header, and then runs the
// report on it.
void frmRecr::RecruitingReport()
{
    if (athleteKey_ == 0)
        return;
    const QString report = sys::ProgramFolder() + QStringLiteral("/Reports/TFAthRecruiting.rpt");
    const QString title = GetLocalText(2378, QStringLiteral("Athlete Recruiting"));
    if (!GetAthletesForReports(ReportFilterValues{}, {.singleAthlete = athleteKey_})) {
        ui::MsgBox(GetLocalText(2379, QStringLiteral("No Athletes to report")), ui::vbOKOnly, QString(), this);
        return;
    }
    ui::host().setBusy(true);
    RunHandledStep(
        [&] {
            // The sheet prints the athlete's own team, whichever team the browser filters by.
            const qint32 current = gCurrentTeam;
            // CopyTeamToReport gets no team as an argument, so the global is switched for this one
            // call. It is put back on both ways out, as the rest of the program goes on using it.
            gCurrentTeam = qint32(athlete_.Value(QStringLiteral("Team")).nzLong());
            try {
                CopyTeamToReport();
            } catch (...) {
                gCurrentTeam = current;
                throw;
            }
            gCurrentTeam = current;
            LoadRecruitingInfo();
            WriteReportHeader(title, QString(), QString(), QString(), QString(), QString());
        },
        ReportFailureAs(QStringLiteral("frmRecr.RecruitingReport")));
    ui::host().setBusy(false);
    RunReport(report, {.title = GetLocalText(2380, QStringLiteral("Athlete Recruiting Report")), .onePerPage = true});
}

void frmRecr::cmdSave_Click(int index)
{
    switch (index) {
    case 0:
        // Saving comes before accept(), while the boxes still hold the sheet. Print leaves the
        // dialog open, and Cancel drops what was typed.
        SaveRecruitingInfo();
        accept();
        break;
    case 1: reject(); break;
    case 2: RecruitingReport(); break;
    default: break;
    }
}

void frmRecr::SSComPicture_Click()
{
    ui::FileDialogRequest request;
    request.title = GetLocalText(2383, QStringLiteral("Import Picture"));
    request.filter = QStringLiteral("Bitmap Files (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif|JPEG Files (*.jpg)|*.jpg;*.jpeg");
    request.filterIndex = 1;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The pictures folder may be unknown or not exist on this machine; the dialog then starts in
    // the home folder.
    request.folder = !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
    request.owner = this;
    const ui::FileDialogResult chosen = ui::host().openFile(request);
    if (chosen.cancelled)
        return;
    // An empty path without a cancel takes back the choice made in this dialog; the path stored in
    // the row is not erased by it.
    if (chosen.path.isEmpty()) {
        picture_.clear();
        return;
    }
    ChoosePicture(chosen.path);
}

void frmRecr::ChoosePicture(const QString& path)
{
    // A path of exactly 60 characters is accepted, one of 61 refused. The check comes first, so a
    // refusal leaves the picture shown and the earlier choice as they were.
    if (path.size() > 60) {
        ui::MsgBox(
            GetLocalText(2385, QStringLiteral("The file name and path exceeds 60 characters.")) + QStringLiteral("\r")
                + GetLocalText(
                    2386, QStringLiteral("Please pick another picture or move your picture to a directory with a shorter path.")),
            ui::vbOKOnly, QString(), this);
        return;
    }
    SwimPict->clearPicture();
    // Compares the last three characters in upper case, so "photo.jpeg" is recognised by "PEG" and
    // "photo.jpg" by "JPG".
    const QString ending = path.right(3).toUpper();
    if (ending != QLatin1String("JPG") && ending != QLatin1String("BMP") && ending != QLatin1String("GIF")
        && ending != QLatin1String("PEG")) {
        ui::MsgBox(GetLocalText(2387, QStringLiteral("No BMP file selected")), ui::vbOKOnly, QString(), this);
        return;
    }
    // The path is kept as chosen: file names are case-sensitive here.
    picture_ = path;
    SwimPict->LoadPicture(path);
}

} // namespace ks
