/*
 * Shows the Journal table in a modal dialog that switches between a grid of entries and a panel
 * for adding or changing one. The recordset list_ feeds the grid through model_ and also takes the
 * edits and deletions, so toCurrentRow must bring it to the grid's row before a record is read or
 * changed. Menu, tool bar, double click and the Delete key lead to the same few methods, and
 * leaving the panel reads the list again in the current order. Database steps run under Guarded;
 * when editing, saving or deleting gets false from it, the dialog closes.
 */
#include "app/frmJourn.h"

#include "app/StartOfWork.h"
#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

namespace ks {

namespace {

constexpr int kSubjectLength = 20;
constexpr int kCommentLength = 255;
const QString kDateFormat = QStringLiteral("MMM DD, YYYY");

// Runs STEP of PROC under the common error handler: its answer repeats the step, goes on with the
// next one, or (false) leaves the procedure.
bool Guarded(const char* proc, const std::function<void()>& step)
{
    // True does not prove that the step finished, since the person may have chosen to go on past a
    // failure. Callers that need to know set a flag of their own as the step's last act, as
    // cmdSave_Click does with saved. PROC only names the place in the report, for example
    // "frmJourn.LoadFields".
    return RunHandledStep(step, ReportFailureAs(QStringLiteral("frmJourn.") + QLatin1String(proc)));
}

QString JournalDateText(const QVariant& value)
{
    // A value that is no date is shown as its own text, so a damaged entry stays visible in the
    // list.
    const QDate d = value.toDate();
    return d.isValid() ? QLocale().toString(d, ui::QtDateFormat(kDateFormat)) : value.toString();
}

} // namespace

void ShowJournal()
{
    frmJourn form(gShell.window);
    ui::ShowModal(form);
}

frmJourn::frmJourn(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Journal"));
    setModal(true);
    resize(640, 420);
    auto* outer = new QVBoxLayout(this);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // The action is taken by reference, so the call fills the member pointer that HideGrid and
    // LoadFormStrings use later.
    const auto menuItem = [this](QAction*& action, const char* name, const char* text, void (frmJourn::*slot)()) {
        action = menuBar->addAction(QString::fromLatin1(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    menuItem(mnuAdd, "mnuAdd", "&Add", &frmJourn::mnuAdd_Click);
    menuItem(mnuEdit, "mnuEdit", "&Edit", &frmJourn::mnuEdit_Click);
    menuItem(mnuDelete, "mnuDelete", "&Delete ", &frmJourn::mnuDelete_Click);
    menuItem(mnuPrintPreview, "mnuPrintPreview", "&Print", &frmJourn::mnuPrintPreview_Click);
    menuItem(mnuHelp, "mnuHelp", "&Help", &frmJourn::mnuHelp_Click);
    outer->setMenuBar(menuBar);

    vsETools = new QToolBar(this);
    vsETools->setObjectName(QStringLiteral("vsETools"));
    const struct {
        int index;
        const char* text;
        const char* tip;
        // clang-format off
    } tools[] = {{0, "Add", "Add"}, {1, "Edit", "Edit"}, {2, "Delete", "Delete"},
                 {11, "Print", "Print Layout"}, {5, "Exit", "Exit this Form"}};
    // clang-format on
    for (const auto& t : tools) {
        QAction* a = vsETools->addAction(QString::fromLatin1(t.text));
        a->setObjectName(ui::ArrayName(QStringLiteral("SSCTool"), t.index));
        a->setToolTip(QString::fromLatin1(t.tip));
        // Copied for the lambda, which runs long after the loop variable is gone.
        const int index = t.index;
        connect(a, &QAction::triggered, this, [this, index] { SSCTool_Click(index); });
        // The array is filled at the tool's own number, not its position, so Print sits at 11 and
        // Exit at 5; SSCTool_Click switches on the same numbers.
        SSCTool[size_t(t.index)] = a;
    }
    outer->addWidget(vsETools);

    TDBGJournal = new ui::DataGrid(this, QStringLiteral("TDBGJournal"));
    // Entries change only through the panel, where subject and date are checked.
    TDBGJournal->setReadOnly(true);
    outer->addWidget(TDBGJournal, 1);
    connect(TDBGJournal, &ui::DataGrid::HeadClick, this, &frmJourn::TDBGJournal_HeadClick);
    connect(TDBGJournal, &ui::DataGrid::DblClick, this, &frmJourn::TDBGJournal_DblClick);
    connect(TDBGJournal, &ui::DataGrid::KeyDown, this, &frmJourn::TDBGJournal_KeyDown);
    TDBGJournal->formatText = [](int col, const QVariant& value) { return col == 0 ? JournalDateText(value) : value.toString(); };

    SSFJournal = new QGroupBox(QStringLiteral("Add/Edit Journal Entry"), this);
    SSFJournal->setObjectName(QStringLiteral("SSFJournal"));
    auto* panel = new QGridLayout(SSFJournal);
    lblDate_ = new QLabel(QStringLiteral("Date:"), SSFJournal);
    SSDate = new ui::DateCombo(SSFJournal, QStringLiteral("SSDate"));
    SSDate->setDisplayFormat(kDateFormat);
    SSDate->setRange(QDate(1950, 1, 1), QDate(2099, 12, 31));
    lblSubject_ = new QLabel(QStringLiteral("Subject:"), SSFJournal);
    txtSubject = new QLineEdit(SSFJournal);
    txtSubject->setObjectName(QStringLiteral("txtSubject"));
    // QLineEdit applies this limit to text set from code too, so LoadFields shows at most 20
    // characters of a stored subject.
    txtSubject->setMaxLength(kSubjectLength);
    txtJournal = new QPlainTextEdit(SSFJournal);
    txtJournal->setObjectName(QStringLiteral("txtJournal"));
    // The comment field holds 255 characters: the box takes no more.
    connect(txtJournal, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the text fires textChanged again; that second pass finds 255 characters and
        // returns, so the handler does not loop. A paste that makes 300 characters keeps the first
        // 255, and the cursor goes to the end.
        const QString text = txtJournal->toPlainText();
        if (text.size() <= kCommentLength)
            return;
        txtJournal->setPlainText(text.left(kCommentLength));
        txtJournal->moveCursor(QTextCursor::End);
    });
    panel->addWidget(lblDate_, 0, 0);
    panel->addWidget(SSDate, 0, 1);
    panel->addWidget(lblSubject_, 1, 0);
    panel->addWidget(txtSubject, 1, 1);
    panel->addWidget(txtJournal, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    const char* const buttonTexts[2] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdSave[size_t(i)] = new QPushButton(QString::fromLatin1(buttonTexts[i]), SSFJournal);
        cmdSave[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("cmdSave"), i));
        // In a dialog push buttons are auto-default, and Enter in the subject box would press one
        // of them.
        cmdSave[size_t(i)]->setAutoDefault(false);
        connect(cmdSave[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
        buttons->addWidget(cmdSave[size_t(i)]);
    }
    panel->addLayout(buttons, 3, 0, 1, 2);
    outer->addWidget(SSFJournal, 1);

    formLoad(QStringLiteral("frmJourn"));
    // The order counts: the query is built from the sort key, GetJournalEntries makes the model
    // that ConfigureJournalGrid attaches, and HideGrid then leaves only the list showing.
    sortKey_ = QStringLiteral("JDate");
    GetJournalEntries();
    ConfigureJournalGrid();
    HideGrid(true);
}

frmJourn::~frmJourn()
{
    // Usually done has closed the list already; this covers a window destroyed without it, and
    // closing twice does no harm because failures are ignored.
    closeList();
    TDBGJournal->setModel(nullptr); // the model goes before the grid
}

void frmJourn::closeList()
{
    // The model gets an empty recordset first, so it no longer reads from list_ when that is
    // closed.
    if (model_)
        model_->setRecordset(db::Recordset());
    IgnoreFailure([&] { list_.Close(); }); // a list that cannot close is let go with the window
}

void frmJourn::done(int result)
{
    // Accepting and rejecting a QDialog both end here, so the list is closed whichever way the
    // person leaves.
    closeList();
    ui::Dialog::done(result);
}

void frmJourn::LoadFormStrings()
{
    setWindowTitle(GetLocalText(1057, "Journal"));
    SSFJournal->setTitle(GetLocalText(1058, "Add/Edit Journal Entry"));
    lblDate_->setText(GetLocalText(1059, "Date:"));
    lblSubject_->setText(GetLocalText(1060, "Subject:"));
    cmdSave[0]->setText(GetLocalText(223, "OK"));
    cmdSave[1]->setText(GetLocalText(222, "Cancel"));
    mnuAdd->setText(GetLocalText(302, "&Add"));
    mnuEdit->setText(GetLocalText(303, "&Edit"));
    mnuDelete->setText(GetLocalText(1061, "&Delete "));
    mnuHelp->setText(GetLocalText(95, "&Help"));
    SSCTool[5]->setToolTip(GetLocalText(146, "Exit this Form"));
    // The grid has no columns until ConfigureJournalGrid has run, and that method picks the
    // captions itself; this branch is for texts loaded after it.
    if (TDBGJournal->columnCount() == 3) {
        const int ids[3] = {1993, 1994, 1995};
        for (int c = 0; c < 3; ++c)
            TDBGJournal->column(c).caption = GetLocalText(ids[c]);
        TDBGJournal->applyColumns();
    }
}

void frmJourn::GetJournalEntries()
{
    Guarded("GetJournalEntries", [this] {
        if (!model_)
            model_ = std::make_unique<ui::RecordsetModel>();
        // The old list is detached and closed before the new one opens, so if the query fails the
        // grid is left empty and not bound to a closed recordset.
        model_->setRecordset(db::Recordset());
        list_.Close();
        // The key is joined to the SQL as it stands, which holds as long as it is one of the fixed
        // texts set in this class: "JDate", "JDate DESC" or "Subject".
        list_ = gDb.OpenRecordset(QStringLiteral("Select * from Journal order by ") + sortKey_, db::dbOpenDynaset);
        model_->setRecordset(list_);
    });
    showFirstRow();
}

void frmJourn::showFirstRow()
{
    // A row that is already current is kept. During the constructor's first load the grid has no
    // model yet, so this does nothing and ConfigureJournalGrid calls it again.
    if (TDBGJournal->sourceModel() && TDBGJournal->rowCount() > 0 && TDBGJournal->row() < 0)
        TDBGJournal->setRow(0);
}

void frmJourn::ConfigureJournalGrid()
{
    TDBGJournal->clearColumns();
    // The order of these rows is relied on elsewhere: formatText treats column 0 as the date, and
    // TDBGJournal_HeadClick sorts by date for 0 and by subject for 1.
    const struct {
        int id;
        const char* caption;
        int width;
        const char* field;
    } columns[] = {{1993, "Date", 1200, "jDate"}, {1994, "Subject", 1200, "Subject"}, {1995, "Comment", 5000, "Comment"}};
    for (const auto& c : columns) {
        ui::GridColumn col;
        col.caption = ui::EnglishDesignCaptions() ? QString::fromLatin1(c.caption) : GetLocalText(c.id);
        col.width = c.width;
        col.dataField = QString::fromLatin1(c.field);
        TDBGJournal->addColumn(col);
    }
    TDBGJournal->column(0).numberFormat = QStringLiteral("FormatText Event");
    ui::GridStyle highlight;
    highlight.name = QStringLiteral("HighlightRow");
    highlight.foreColor = QColor(Qt::white);
    highlight.backColor = QColor(Qt::blue);
    TDBGJournal->addStyle(highlight);
    ui::GridStyle caption;
    caption.name = QStringLiteral("Caption");
    caption.bold = true;
    caption.foreColor = QColor(Qt::blue);
    TDBGJournal->addStyle(caption);
    TDBGJournal->setHighlightRow(true);
    TDBGJournal->applyColumns();
    TDBGJournal->setModel(model_.get());
    TDBGJournal->rebind();
    showFirstRow();
    // Passing the marked column itself skips the clearing step and just colours its heading, which
    // fresh columns need.
    SetHeaderColor(markedColumn_);
}

void frmJourn::HideGrid(bool showList)
{
    // List and panel are never shown together. Add, Edit and Delete are disabled with the list, so
    // the menu cannot start a second edit or delete a row while an entry is open in the panel.
    TDBGJournal->setVisible(showList);
    vsETools->setVisible(showList);
    SSFJournal->setVisible(!showList);
    mnuAdd->setEnabled(showList);
    mnuEdit->setEnabled(showList);
    mnuDelete->setEnabled(showList);
}

void frmJourn::ClearFields()
{
    txtSubject->clear();
    txtJournal->clear();
    // A new entry starts with today's date, so only the subject has to be typed.
    SSDate->setDate(Today());
}

void frmJourn::LoadFields()
{
    txtSubject->setText(list_.Value(QStringLiteral("Subject")).nzString());
    // An empty date is passed on as an invalid QDate. Only the program's own error is caught here;
    // other exceptions travel on to the caller.
    const db::Variant date = list_.Value(QStringLiteral("JDate"));
    try {
        SSDate->setDate(date.isNullOrEmpty() ? QDate() : date.toDate());
    } catch (const ks::Error&) {
        // A stored date outside the box's years is shown as it is.
        SSDate->setText(JournalDateText(date.toQVariant()));
    }
    txtJournal->setPlainText(list_.Value(QStringLiteral("Comment")).nzString());
}

void frmJourn::SetHeaderColor(int col)
{
    // Colouring is decoration only.
    IgnoreFailure([&] {
        // An invalid QColor takes the mark off the old heading. The member changes last, so if
        // colouring fails it still names the column marked before.
        if (markedColumn_ != col)
            TDBGJournal->setHeadingBackColor(markedColumn_, QColor());
        TDBGJournal->setHeadingBackColor(col, QColor(255, 255, 0));
        markedColumn_ = col;
    });
}

bool frmJourn::listEmpty() const
{
    return TDBGJournal->rowCount() == 0;
}

bool frmJourn::toCurrentRow()
{
    return ui::ToGridRow(*TDBGJournal, list_);
}

void frmJourn::openPanel(bool edit)
{
    if (edit) {
        // Tells a finished load from one that was passed over. If reading fails and the person
        // goes on, goOn is true but loaded stays false, and the panel does not open with
        // half-filled fields.
        bool loaded = false;
        const bool goOn = Guarded("LoadFields", [&] {
            if (toCurrentRow()) {
                LoadFields();
                loaded = true;
            }
        });
        if (!goOn)
            return done(QDialog::Rejected);
        if (!loaded)
            return;
    }
    HideGrid(false);
    // cmdSave_Click reads this later to choose between changing the current record and adding a
    // new one.
    editing_ = edit;
    if (!edit)
        ClearFields();
    txtSubject->setFocus();
}

void frmJourn::DeleteOneEntry()
{
    if (listEmpty())
        return;
    // Stays empty when no row could be reached or the step was passed over, and then nothing is
    // asked and nothing deleted.
    QString question;
    if (!Guarded("DeleteOneEntry", [&] {
            if (!toCurrentRow())
                return;
            const QDate date = list_.Value(QStringLiteral("JDate")).toDate();
            question = GetLocalText(1996, "Warning: This action will remove the selected Jounal Entry") + QStringLiteral("\r\r")
                       + GetLocalText(1326, "Do you still want to remove: ") + QStringLiteral("\r")
                       + QLocale().toString(date, QLocale::ShortFormat) + QStringLiteral(" - ")
                       + list_.Value(QStringLiteral("Subject")).nzString() + QStringLiteral(" ?");
        }))
        return done(QDialog::Rejected);
    if (question.isEmpty())
        return;
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1997, "Remove Journal Entry"), this) != ui::vbYes)
        return;

    // The question is asked between two guarded steps, so repeating a failed deletion does not ask
    // again.
    db::Bookmark next;
    if (!Guarded("DeleteOneEntry", [&] {
            list_.Delete();
            next = ui::RowAfterDelete(list_);
        }))
        return done(QDialog::Rejected);
    model_->refresh();
    // After the refresh the recordset goes to the row chosen by RowAfterDelete and the grid
    // follows it. Without a valid bookmark there is no row to go to, so the selection is left
    // alone.
    if (next.isValid()) {
        list_.SetBookmark(next);
        model_->syncFromRecordset();
    }
}

void frmJourn::mnuAdd_Click()
{
    openPanel(false);
}

void frmJourn::mnuEdit_Click()
{
    openPanel(true);
}

void frmJourn::mnuDelete_Click()
{
    DeleteOneEntry();
}

void frmJourn::mnuPrintPreview_Click()
{
    ui::GridPrintOptions options;
    options.pageHeader = GetLocalText(1057, "Journal");
    TDBGJournal->printPreview(options);
}

void frmJourn::mnuHelp_Click()
{
    ks::ShowHelp(this);
}

void frmJourn::SSCTool_Click(int index)
{
    // The numbers are those given to the tools in the constructor. Exit goes through close, which
    // for a dialog ends in done, so the list is closed on this way out too.
    switch (index) {
    case 0: mnuAdd_Click(); break;
    case 1: mnuEdit_Click(); break;
    case 2: mnuDelete_Click(); break;
    case 5: close(); break;
    case 11: mnuPrintPreview_Click(); break;
    default: break;
    }
}

void frmJourn::cmdSave_Click(int index)
{
    if (index == 0) {
        // Both checks come before the record is touched, so a refusal leaves no edit open. The
        // text is trimmed first, and a subject of blanks counts as missing.
        if (txtSubject->text().trimmed().isEmpty()) {
            ui::MsgBox(GetLocalText(1991, "You must enter a subject for this Journal Entry"), ui::vbOKOnly, QString(), this);
            return;
        }
        if (!SSDate->hasValidDate()) {
            ui::MsgBox(GetLocalText(1992, "You must select a date for this Journal Entry"), ui::vbOKOnly, QString(), this);
            return;
        }
        bool saved = false;
        const bool goOn = Guarded("cmdSave_Click", [&] {
            try {
                if (editing_) {
                    // This return leaves only the lambda; saved stays false, so the panel remains
                    // open below.
                    if (!toCurrentRow())
                        return;
                    list_.Edit();
                } else {
                    list_.AddNew();
                }
                list_.SetValue(QStringLiteral("JDate"), SSDate->date());
                list_.SetValue(QStringLiteral("Subject"), txtSubject->text().trimmed());
                list_.SetValue(QStringLiteral("Comment"), txtJournal->toPlainText().trimmed());
                list_.Update();
                saved = true;
            } catch (...) {
                // A half-made edit must be dropped before the error goes on, because Guarded may
                // repeat the step and would otherwise start it on a record still being edited.
                // Rethrowing lets the common handler report the failure.
                if (list_.IsOpen() && list_.EditMode() != db::dbEditNone)
                    list_.CancelUpdate();
                throw;
            }
        });
        if (!goOn)
            return done(QDialog::Rejected);
        if (!saved)
            return; // the panel stays open with what was typed
    }
    // Reached after a save and after Cancel alike. Reading the list again puts a new or changed
    // entry at its place in the current order.
    GetJournalEntries();
    HideGrid(true);
}

void frmJourn::TDBGJournal_HeadClick(int col)
{
    // Only date and subject sort the list; a click on the comment heading, column 2, changes
    // nothing.
    if (col > 1 || col < 0)
        return;
    if (col == 0) {
        // Each click on the date heading turns the order round. Sorting by subject leaves this
        // flag alone, so after date descending, then subject, the next click on the date gives
        // ascending.
        dateDescending_ = !dateDescending_;
        sortKey_ = dateDescending_ ? QStringLiteral("JDate DESC") : QStringLiteral("JDate");
    } else {
        sortKey_ = QStringLiteral("Subject");
    }
    SetHeaderColor(col);
    GetJournalEntries();
}

void frmJourn::TDBGJournal_DblClick()
{
    if (!listEmpty())
        mnuEdit_Click();
}

void frmJourn::TDBGJournal_KeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Delete && !listEmpty()) {
        // The key is passed by reference and is cleared before the question opens, so the sender
        // gets back 0 and not the Delete key.
        key = 0;
        DeleteOneEntry();
    }
}

} // namespace ks
