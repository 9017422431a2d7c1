/*
 * Supplies the parts shared by the records and standards windows: menus, choosers, the filter bar,
 * caption rows and the texts they need. The filter bar reports changes through callbacks, and the
 * clause functions turn its state into SQL pieces that begin with " and ", so they have to follow
 * a condition already in the statement. The age filter depends on two lists kept in step:
 * AgeGroupEntries makes texts and keys together, FillAgeGroupFilter puts "All" in front of the
 * texts, and SexAndAgeClauses finds the key one place below the chosen entry.
 */
#include "records/RecordsWindowParts.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/MarkParsing.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>

namespace ks::recordsparts {

void AddEditMenus(BrowserControls& form, const std::function<void(int)>& tool, std::function<void()> filters)
{
    QMenuBar* bar = form.menuBar;
    // The three items share one callback and differ by number: 0 adds, 1 edits, 2 deletes. Each
    // lambda holds its own copy of it, so the items work after the caller's function object is
    // gone.
    form.mnuAdd = ui::AddMenuItem(bar, "mnuAdd", "&Add", [tool] { tool(0); });
    form.mnuEdit = ui::AddMenuItem(bar, "mnuEdit", "&Edit", [tool] { tool(1); });
    form.mnuDelete = ui::AddMenuItem(bar, "mnuDelete", "&Delete", [tool] { tool(2); });
    QMenu* view = ui::AddMenu(bar, "mnuView", "&View");
    form.mnuFilters = ui::AddMenuItem(view, "mnuFilters", "&Filters", std::move(filters));
    form.mnuFilters->setCheckable(true);
}

void TakeFilterBar(BrowserControls& form, const FilterBar& bar)
{
    form.vsEFilter = bar.panel;
    form.optSex = bar.optSex;
    form.lblAgeGroups = bar.lblAgeGroups;
    form.cboAgeGroup = bar.cboAgeGroup;
    form.lblDivision = bar.lblDivision;
    form.cboDivision = bar.cboDivision;
    form.ComboArray4 = bar.ComboArray4;
    form.txtDist = bar.txtDist;
}

ui::MultiColumnCombo* AddSetChooser(QToolBar* tools, const char* label, const char* name)
{
    auto* caption = new QLabel(QString::fromLatin1(label), tools);
    caption->setObjectName(QStringLiteral("lblCombo(0)"));
    tools->addWidget(caption);
    auto* chooser = new ui::MultiColumnCombo(tools, QString::fromLatin1(name));
    // As wide as the longest file name (15 characters and "-Out") before any file exists.
    chooser->setMinimumContentsLength(20);
    tools->addWidget(chooser);
    return chooser;
}

void ToggleFilterBar(QAction* filters, const QObject* sender, QWidget* bar, QWidget* grid)
{
    // Qt flips a checkable action before it reports the click, so the mark is already right when
    // the action is the sender. For another sender it is flipped here, and from then on the mark
    // alone decides.
    if (sender != filters)
        filters->setChecked(!filters->isChecked());
    if (filters->isChecked()) {
        // 840 twips are 56 pixels at 96 dpi.
        bar->setFixedHeight(ui::TwipsToPixelsY(840));
        bar->setVisible(true);
        bar->raise();
        // Raised after the bar, so the grid lies on top where the two overlap.
        grid->raise();
    } else {
        bar->setFixedHeight(0);
        bar->setVisible(false);
    }
}

QString SexAndAgeClauses(int sex, int ageEntry, const QStringList& keys)
{
    QString sql;
    // 0 is male and 2 is both, which adds no clause; any other value filters for female.
    if (sex != 2)
        sql += sex == 0 ? QStringLiteral(" and sex='M'") : QStringLiteral(" and sex='F'");
    // Entry 0 is "All", so entry 1 belongs to keys[0]; -1, nothing chosen, filters nothing either.
    // A key of 0809 gives Lo_Age=8 and Hi_Age=9.
    if (ageEntry > 0 && ageEntry - 1 < keys.size()) {
        const QString key = keys.at(ageEntry - 1);
        sql += QStringLiteral(" and Lo_Age=") + QString::number(key.left(2).toInt()) + QStringLiteral(" and Hi_Age=")
               + QString::number(key.right(2).toInt());
    }
    return sql;
}

QString EventAndDistanceClauses(int eventEntry, const QString& distance)
{
    QString sql;
    // Up to 18 the entry is the event code itself. Entry 19 stands for Super Weight, whose code is
    // 31; used as a code, 19 would select a relay. Entry 0 filters nothing.
    if (eventEntry > 0)
        sql += QStringLiteral(" and Event=") + QString::number(eventEntry == 19 ? kEventSuperWeight : eventEntry);
    const double length = ValText(distance);
    if (length > 0)
        sql += QStringLiteral(" and Distance=") + NumberSql(length);
    return sql;
}

void FillAgeGroupFilter(QComboBox* combo, QStringList& keys, bool& loading, const db::Recordset& list, bool chosen,
                        bool skipUnset)
{
    // The former value is put back, not simply false, because the caller may itself be loading
    // when it calls this.
    const bool wasLoading = loading;
    loading = true;
    combo->clear();
    keys.clear();
    combo->addItem(GetLocalText(262, "All"));
    // Without a chosen file or any rows the box stays like this: "All" is in the list but nothing
    // is selected.
    combo->setCurrentIndex(-1);
    loading = wasLoading;
    // Bof and Eof together mean a recordset without rows. IsOpen is tested first, so a closed one
    // is not asked for its position.
    if (!chosen || !list.IsOpen() || (list.Bof() && list.Eof()))
        return;
    // Each age pair once, in the order the grid shows them first.
    combo->addItems(AgeGroupEntries(list, keys, skipUnset));
    loading = true;
    combo->setCurrentIndex(0);
    loading = wasLoading;
}

// The caller's variables go straight to ParseMark and no copies are kept, so after a false answer
// their contents should not be used. The message here covers only a mark that was parsed but
// carries a status.
bool ReadTypedMark(QWidget* owner, QString& typed, int event, qint32 distance, QString& unit, qint32& score, QString& timing)
{
    QString exhibition;
    quint8 status = 0;
    if (!ParseMark(typed, score, exhibition, event, distance, status, timing, unit))
        return false;
    // A status word is no record or standard.
    if (status != 0) {
        ui::MsgBox(GetLocalText(1797, "Invalid Mark"), ui::vbOKOnly, QString(), owner);
        return false;
    }
    return true;
}

QStringList GroupingEntries()
{
    // One local text holds all three names. The pattern tries \r\n first; otherwise a Windows line
    // end would count twice and put an empty entry between the names.
    QStringList items =
        GetLocalText(1305, "Age Group\nAge Division\nOpen").split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Short texts are padded and long ones are cut below, so positions 0 to 2 exist in every
    // language and RefillGroupings can restore a choice by position.
    while (items.size() < 3)
        items << QString();
    return items.mid(0, 3);
}

QComboBox* MakeGroupingCombo(QWidget* form)
{
    auto* combo = new QComboBox(form);
    combo->setObjectName(QStringLiteral("cboMeetAge"));
    combo->addItems(GroupingEntries());
    // Qt selects the first item added to an empty box, so the choice is cleared explicitly.
    combo->setCurrentIndex(-1);
    return combo;
}

void RefillGroupings(QComboBox* combo)
{
    // Read before clear, which resets the index to -1. The position is kept and not the text,
    // since the text may be in another language afterwards.
    const int at = combo->currentIndex();
    combo->clear();
    combo->addItems(GroupingEntries());
    combo->setCurrentIndex(at);
}

CopyChooser MakeCopyChooser(QWidget* form, const char* title, const char* label, const char* name)
{
    CopyChooser made;
    made.frame = ui::MakeFrame(form, QStringLiteral("ssfCopy"), title);
    auto* row = new QHBoxLayout(made.frame);
    auto* caption = new QLabel(QString::fromLatin1(label), made.frame);
    caption->setObjectName(QStringLiteral("lblCombo(0)"));
    row->addWidget(caption);
    made.chooser = new ui::MultiColumnCombo(made.frame, QString::fromLatin1(name));
    row->addWidget(made.chooser);
    return made;
}

std::vector<ui::CaptionItem> BrowserCaptions(std::initializer_list<ui::CaptionItem> own)
{
    using P = ui::CaptionProperty;
    std::vector<ui::CaptionItem> table = {
        {QStringLiteral("LabelArray"), 1, P::Caption, 275}, {QStringLiteral("lblSort"), 1, P::Caption, 139},
        {QStringLiteral("mnuAdd"), -1, P::Caption, 302},    {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
        {QStringLiteral("mnuEdit"), -1, P::Caption, 303},   {QStringLiteral("mnuFilters"), -1, P::Caption, 331},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},    {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("mnuView"), -1, P::Caption, 158},   {QStringLiteral("optSex"), 0, P::Caption, 135},
        {QStringLiteral("optSex"), 1, P::Caption, 134},     {QStringLiteral("SSCTool"), 3, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 4, P::ToolTip, 146},    {QStringLiteral("SSCTool"), 7, P::ToolTip, 148},
    };
    // The window's own rows follow the shared ones, and a control listed in both keeps both rows.
    table.insert(table.end(), own.begin(), own.end());
    return table;
}

QString EventName(int code)
{
    // A code without a name, negative or past the end of the list, gives empty text, so callers
    // may pass a stored code unchecked.
    return code >= 0 && code < int(gEventNames.size()) ? gEventNames[size_t(code)] : QString();
}

void FillEventFilter(QComboBox* combo)
{
    combo->clear();
    // Starts at code 0 so that a place in the box equals the event code, as
    // EventAndDistanceClauses expects.
    FillComboFromArray(combo, gEventNames, 0, kEventOther);
}

FilterBar MakeFilterBar(QWidget* form, const FilterTexts& texts, const std::function<void()>& requery,
                        const std::function<void()>& distanceDone)
{
    FilterBar bar;
    bar.panel = new QWidget(form);
    bar.panel->setObjectName(QStringLiteral("vsEFilter"));
    auto* fl = new QHBoxLayout(bar.panel);
    // Adds each label to the row as it is made, so the order of the statements below is the order
    // on the bar.
    auto label = [&](const char* text, const QString& name) {
        auto* l = new QLabel(QString::fromLatin1(text), bar.panel);
        l->setObjectName(name);
        fl->addWidget(l);
        return l;
    };
    label("Filter by:", QStringLiteral("lblSort(1)"));
    // Changes only where the buttons are laid out, in a panel of their own or directly on the bar;
    // the option array has the same name and choices either way.
    if (texts.sexPanel) {
        auto* sexPanel = new QWidget(bar.panel);
        sexPanel->setObjectName(QStringLiteral("SSPanel1"));
        auto* sl = new QHBoxLayout(sexPanel);
        bar.optSex = ui::MakeOptions(form, QStringLiteral("optSex"), {"Male", "Female", texts.both}, sl);
        fl->addWidget(sexPanel);
    } else {
        bar.optSex = ui::MakeOptions(form, QStringLiteral("optSex"), {"Male", "Female", texts.both}, fl);
    }
    QObject::connect(bar.optSex, &ui::OptionArray::Click, form, [requery](int) { requery(); });
    bar.lblAgeGroups = label(texts.ageGroups, QStringLiteral("lblAgeGroups"));
    bar.cboAgeGroup = new QComboBox(bar.panel);
    bar.cboAgeGroup->setObjectName(QStringLiteral("cboAgeGroup"));
    fl->addWidget(bar.cboAgeGroup);
    // activated reports only a choice made by the user, so filling this box from code starts no
    // query.
    QObject::connect(bar.cboAgeGroup, &QComboBox::activated, form, [requery] { requery(); });
    bar.lblDivision = label(texts.division, QStringLiteral("lblDivision"));
    bar.cboDivision = new ui::MultiColumnCombo(bar.panel, QStringLiteral("cboDivision"));
    bar.cboDivision->setDisplayCol(1);
    fl->addWidget(bar.cboDivision);
    // currentIndexChanged also fires when code changes the selection, so filling or resetting the
    // division box can call requery.
    QObject::connect(bar.cboDivision, &QComboBox::currentIndexChanged, form, [requery] { requery(); });
    label(texts.event, QStringLiteral("LabelArray(4)"));
    bar.ComboArray4 = new QComboBox(bar.panel);
    bar.ComboArray4->setObjectName(QStringLiteral("ComboArray(4)"));
    fl->addWidget(bar.ComboArray4);
    QObject::connect(bar.ComboArray4, &QComboBox::activated, form, [requery] { requery(); });
    label("Distance:", QStringLiteral("LabelArray(1)"));
    bar.txtDist = ui::MakeLine(bar.panel, QStringLiteral("txtDist"), 6);
    fl->addWidget(bar.txtDist);
    // Fires on Enter or when the box loses the focus, so a half-typed distance does not start a
    // query.
    QObject::connect(bar.txtDist, &QLineEdit::editingFinished, form, [distanceDone] { distanceDone(); });
    fl->addStretch(1);
    return bar;
}

QStringList AgeGroupEntries(const db::Recordset& list, QStringList& keys, bool skipUnset)
{
    QStringList entries;
    keys.clear();
    // Walks a clone, so the current row of list stays where it is.
    db::Recordset walk = list.Clone();
    for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
        const int low = int(walk.Value(QStringLiteral("Lo_Age")).nzLong());
        const int high = int(walk.Value(QStringLiteral("Hi_Age")).nzLong());
        // Two digits for each age make a key of fixed width, 8 and 9 giving 0809, which
        // SexAndAgeClauses can cut in the middle.
        const QString lo = QStringLiteral("%1").arg(low, 2, 10, QLatin1Char('0'));
        const QString hi = QStringLiteral("%1").arg(high, 2, 10, QLatin1Char('0'));
        // Skips before either list is extended, which keeps keys and entries the same length.
        if ((skipUnset && low == 0 && high == 0) || keys.contains(lo + hi))
            continue;
        keys << lo + hi;
        // The pair 0 and 99 has to be tested first, since it also meets both one-sided cases.
        // After that 0 and 14 give "14 & Under", 40 and 99 give "40 & Over", and 13 and 14 give
        // "13 - 14".
        if (low == 0 && high == 99)
            entries << GetLocalText(605, "Open");
        else if (low == 0)
            entries << hi + GetLocalText(1737, " & Under");
        else if (high == 99)
            entries << lo + GetLocalText(1738, " & Over");
        else
            entries << lo + QStringLiteral(" - ") + hi;
    }
    walk.Close();
    return entries;
}

QString RemoveRowQuestion(const ui::DataGrid& grid, int row, const RowColumns& cols, const QString& head, const QString& sexLabel,
                          const QString& lowLabel, const QString& end)
{
    const QString crlf = QStringLiteral("\r\n");
    // Takes the values from the grid's cells, so the question shows the row as the user sees it.
    // end follows the event name directly and has to bring its own punctuation or line break.
    return head + crlf + sexLabel + grid.cellText(row, cols.gen) + crlf + lowLabel + grid.cellText(row, cols.low) + crlf
           + GetLocalText(1313, "High Age: ") + grid.cellText(row, cols.high) + crlf + grid.cellText(row, cols.distance)
           + QStringLiteral(" ") + grid.cellText(row, cols.event) + end;
}

} // namespace ks::recordsparts
