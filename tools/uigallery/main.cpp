// The widget kit's gallery: every control with sample data, to see and try them.
// --screenshot FILE writes a picture of the window (pop-ups included) and quits.
#include "../common/ToolArgs.h"
#include "platform/ui/Chart.h"
#include "platform/ui/CheckList.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/ElasticPanel.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/KeyPress.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SpinControls.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WaitBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>

using namespace ks::ui;

namespace {

// The width is in twips, 1440 to the inch. Callers pass an empty field for a column that reads no
// model field: Age, the narrow last column and the columns of the legs drop-down.
GridColumn column(const QString& caption, const QString& field, int twips)
{
    GridColumn c;
    c.caption = caption;
    c.dataField = field;
    c.width = twips;
    return c;
}

// Sample athletes: name, team, birth, event, best, meet date, inactive.
QStandardItemModel* sampleModel(QObject* parent)
{
    // One surname per row: the loop below runs to 26 and indexes this array directly, so the two
    // must change together. First names and events are shorter lists and repeat by remainder.
    const char* last[] = {"Abbott",       "Baker",    "Chen",  "Diaz",   "Evans",    "Fischer", "Garcia", "Hughes", "Ibsen",
                          "Jones",        "Kowalski", "Lopez", "Murphy", "Nakamura", "Olsen",   "Patel",  "Quinn",  "Rossi",
                          "Smith & Sons", "Tanaka",   "Ueda",  "Varga",  "Weber",    "Xu",      "Young",  "Zimmer"};
    const char* first[] = {"Ann", "Ben", "Cara", "Dan", "Eve", "Finn", "Gia", "Hal", "Ida", "Jon"};
    const char* events[] = {"100m", "200m", "400m", "800m", "1600m", "LJ", "HJ", "SP"};
    auto* m = new QStandardItemModel(0, 8, parent);
    // Gallery uses these labels as the field names of its columns, and its handlers read Birth as
    // model column 3 and MeetDate as 6. Renaming or moving a column here means changing it there
    // too.
    m->setHorizontalHeaderLabels({"Last", "First", "Team", "Birth", "Event", "Best", "MeetDate", "Inactive"});
    for (int i = 0; i < 26; ++i) {
        QList<QStandardItem*> row;
        row << new QStandardItem(QString::fromLatin1(last[i]));
        row << new QStandardItem(QString::fromLatin1(first[i % 10]));
        row << new QStandardItem(i % 3 == 0 ? "NHS" : (i % 3 == 1 ? "WEST" : "EAST"));
        auto* birth = new QStandardItem;
        // The day stays within 1 to 28, so the date is valid in every month. Row 5 gives year
        // 2009, month 6, day 1 + 35 % 28 = 8. It is stored as a QDate, not text, because the
        // handlers in Gallery call toDate on it.
        birth->setData(QDate(2008 + i % 4, 1 + i % 12, 1 + (i * 7) % 28), Qt::EditRole);
        row << birth;
        row << new QStandardItem(QString::fromLatin1(events[i % 8]));
        QString best = QString::number(10.5 + i * 0.37, 'f', 2);
        // The marks are what the regex styles in Gallery look for. Row 2 becomes "11.24*", row 3
        // "11.61%", and row 17 meets both conditions and becomes "16.79*%".
        if (i % 5 == 2)
            best += QLatin1Char('*');
        if (i % 7 == 3)
            best += QLatin1Char('%');
        row << new QStandardItem(best);
        auto* meet = new QStandardItem;
        // Meets lie 11 days apart, so row 8 falls on 28 May 2026 and row 9 on 8 June, either side
        // of the 1 June limit used for row colours in Gallery.
        meet->setData(QDate(2026, 3, 1).addDays(i * 11), Qt::EditRole);
        row << meet;
        auto* inactive = new QStandardItem;
        // Every fourth row, starting with row 0, is inactive. The flag is -1 or 0 and Gallery
        // shows it as a check box.
        inactive->setData(i % 4 == 0 ? -1 : 0, Qt::EditRole);
        row << inactive;
        m->appendRow(row);
    }
    return m;
}

// A picture to show without shipping a file: lanes of a track under a sky.
QImage samplePicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, h / 2);
    sky.setColorAt(0, QColor(90, 150, 230));
    sky.setColorAt(1, QColor(200, 225, 250));
    p.fillRect(0, 0, w, h / 2, sky);
    // The ground takes h - h / 2 rather than h / 2, so an odd height leaves no bare row at the
    // bottom: 101 splits into 50 and 51.
    p.fillRect(0, h / 2, w, h - h / 2, QColor(190, 70, 50));
    p.setPen(QPen(Qt::white, 2));
    for (int i = 0; i <= 6; ++i) {
        // Seven lines bound six lanes. Multiplying before dividing spreads the rounding: for h =
        // 200 the offsets are 0, 16, 33, 50, 66, 83 and 100, where a fixed step of 16 would end at
        // 96.
        const int y = h / 2 + i * (h - h / 2) / 6;
        p.drawLine(0, y, w, y);
    }
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, w, h / 2), Qt::AlignCenter, QStringLiteral("Kestrun"));
    return img;
}

// A result graph: 400 m times as a 3-D line, or long jumps as 3-D bars with a goal and a legend.
// A click shows the point in the tool tip; Ctrl+drag turns the view; Ctrl+C copies the picture.
Chart* sampleChart(QWidget* parent, bool bars)
{
    auto* c = new Chart(parent, bars ? QStringLiteral("TMChart(1)") : QStringLiteral("TMChart(0)"));
    const QStringList dates = {"3/4/26", "3/11/26", "3/21/26", "4/2/26", "4/15/26", "4/29/26"};
    // A reference to the chart's own axis, so the assignments below change the chart directly.
    // Automatic scaling is turned off to keep the limits set by hand.
    ChartAxis& axis = c->valueAxis(0);
    axis.autoScale = false;
    if (bars) {
        const double jumps[] = {5.10, 5.42, 5.05, 5.61, 5.72, 6.00};
        c->setChartType(ChartType::Bar3D);
        // The bars are one row with six series, so that each jump has its own label in the legend.
        // The sixth value, 6.00, is the goal and not a meet, which is why it takes no date.
        c->setRowCount(1);
        c->setSeriesCount(6);
        for (int s = 1; s <= 6; ++s) {
            // Chart rows and series count from 1, the arrays from 0.
            c->setData(1, s, jumps[s - 1]);
            c->setSeriesLabel(s, s == 6 ? QStringLiteral("GOAL") : dates[s - 1]);
        }
        c->setLegendVisible(true);
        c->setLegendBold(true);
        // The legend takes the span from 0.8 to 1.0 and the plot ends at 0.8; change the two
        // together or they overlap.
        c->setLegendSpan(0.8, 1.0);
        c->setPlotRight(0.8);
        c->setRotation(10);
        c->setElevation(20);
        axis.minimum = 4.49;
        axis.maximum = 6.16;
        axis.majorDivisions = 1;
        axis.labelFormat = QStringLiteral("####.##");
        c->setFootnote(QStringLiteral(" Ann Abbott  Long Jump 04-Mar-26 to 29-Apr-26"));
        c->setTitle(QStringLiteral("Meet Type: Outdoor "));
        c->setTitleColor(Qt::red);
        c->setTitleAlignment(Qt::AlignRight);
    } else {
        const double times[] = {58.23, 57.90, 58.61, 57.12, 56.80, 56.95};
        c->setChartType(ChartType::Line3D);
        // The other way round from the bars: one series with six rows, so the points join into one
        // line and the dates label the rows.
        c->setRowCount(6);
        c->setSeriesCount(1);
        c->setSeriesLabel(1, QStringLiteral("Results"));
        for (int r = 1; r <= 6; ++r) {
            // Times are stored as fractions of a day, so seconds are divided by 86400: 58.23 s
            // becomes about 0.000674. The axis limits below must use the same unit.
            c->setData(r, 1, times[r - 1] / 86400);
            c->setRowLabel(r, dates[r - 1]);
        }
        c->setRotation(100);
        c->setElevation(20);
        axis.minimum = 56.0 / 86400;
        axis.maximum = 59.0 / 86400;
        // The axis spans 56 to 59 seconds, so three major divisions are one second each.
        axis.majorDivisions = 3;
        axis.minorDivisions = 2;
        axis.labelFormat = QStringLiteral(":mm:ss.hh");
        c->setFootnote(QStringLiteral(" Ann Abbott 400 400 Dash 04-Mar-26 to 29-Apr-26"));
    }
    c->setFootnoteAlignment(Qt::AlignRight);
    // The axis fields were written straight into the structure, so the chart is told here; this
    // has to follow the last change to axis.
    c->axesChanged();
    // The arguments are series, then point. The bars start on series 6, the goal; the line starts
    // on point 5, the fastest time at 56.80.
    c->setSelection(bars ? 6 : 1, bars ? 1 : 5);
    // The signal gives series first, but data wants the row first, so the two are swapped in the
    // call. A bar is named by its series label and a line point by its row label, matching how
    // each chart was filled above.
    QObject::connect(c, &Chart::PointSelected, c, [c](int series, int point) {
        const bool bar = c->isBar();
        c->setToolTip(QStringLiteral("%1: %2").arg(bar ? c->seriesLabel(series) : c->rowLabel(point),
                                                   FormatChartValue(*c->data(point, series), c->valueAxis().labelFormat)));
    });
    return c;
}

// The constructor builds the whole window. Widgets and the model hang on Qt parents, which delete
// them, so the pointers kept here are not freed by hand. grid is public because main drives it for
// the screenshot.
class Gallery : public QMainWindow {
public:
    Gallery()
    {
        setWindowTitle(QStringLiteral("Widget kit gallery"));
        setObjectName(QStringLiteral("frmGallery"));
        auto* central = new ElasticPanel(this, QStringLiteral("pnlMain"), Qt::Horizontal);
        setCentralWidget(central);

        // --- the grid, with the charts under it ---
        auto* left = new ElasticPanel(central, QStringLiteral("pnlLeft"), Qt::Vertical);
        model_ = sampleModel(this);
        grid = new DataGrid(left, QStringLiteral("TDBGAthletes"));
        grid->setCaption(QStringLiteral("Athletes (two panes, styles, check boxes, a drop-down on Event)"));
        grid->addColumn(column("Last", "Last", 1500));
        grid->addColumn(column("First", "First", 900));
        grid->addColumn(column("Team", "Team", 700));
        GridColumn inactive = column("Inactive", "Inactive", 800);
        inactive.valueItems = CheckBoxItems();
        grid->addColumn(inactive);
        // Age has no field in the model; its value comes from unboundColumnFetch below.
        GridColumn age = column("Age", QString(), 600);
        age.alignment = Qt::AlignCenter;
        grid->addColumn(age);
        GridColumn birth = column("Birth\rDate", "Birth", 1500);
        // This format goes with the formatText handler below, which writes 8 June 2009 as "Jun 08,
        // 2009".
        birth.numberFormat = QStringLiteral("FormatText Event");
        grid->addColumn(birth);
        GridColumn ev = column("Event", "Event", 1100);
        // The drop-down grid is made here because the column needs its pointer; its columns and
        // rows are filled in further down. The window is its parent, not the athletes' grid.
        ev.dropDown = legs_ = new DataGrid(this, QStringLiteral("TDBDDRLegs"));
        grid->addColumn(ev);
        GridColumn best = column("Best", "Best", 1000);
        best.alignment = Qt::AlignRight | Qt::AlignVCenter;
        grid->addColumn(best);
        GridColumn meet = column("Meet", "MeetDate", 1100);
        meet.numberFormat = QStringLiteral("Medium Date");
        grid->addColumn(meet);
        grid->addColumn(column(QString(), QString(), 45));
        grid->setHeaderHeight(480);
        // A value that is no valid date gives an empty cell.
        grid->formatText = [](int, const QVariant& v) {
            return v.toDate().isValid() ? QLocale(QLocale::English).toString(v.toDate(), "MMM dd, yyyy") : QString();
        };
        // The bookmark is used as the model's row number. Age is the number of whole 365-day spans
        // up to the end of 2026: from 8 June 2009 that is 6415 days, and 6415 / 365 gives 17.
        grid->unboundColumnFetch = [this](const QVariant& bm, int) -> QVariant {
            const QDate b = model_->index(bm.toInt(), 3).data(Qt::EditRole).toDate();
            return b.isValid() ? b.daysTo(QDate(2026, 12, 31)) / 365 : QVariant();
        };
        grid->fetchRowStyle = [this](const QVariant& bm, GridStyle& s) {
            if (model_->index(bm.toInt(), 6).data(Qt::EditRole).toDate() < QDate(2026, 6, 1))
                s.backColor = QColor(0xC0, 0xFF, 0xC0); // past meets light green
        };
        GridStyle miss;
        miss.name = QStringLiteral("MissStyle");
        miss.foreColor = QColor(Qt::red);
        miss.bold = true;
        grid->addStyle(miss);
        GridStyle fudge;
        fudge.name = QStringLiteral("FudgeStyle");
        fudge.foreColor = QColor(Qt::magenta);
        grid->addStyle(fudge);
        grid->setModel(model_);
        // Column numbers here are the grid's, counted from 0 in the order of addColumn, so Best is
        // 7 although it is column 5 of the model. Adding a column before it shifts this number,
        // and the 6 for Event in main. The rules name their styles, which were added above.
        grid->addRegexStyle(7, QStringLiteral("[\\*]"), QStringLiteral("MissStyle"));
        grid->addRegexStyle(7, QStringLiteral("%"), QStringLiteral("FudgeStyle"));
        grid->highlightHeading(0);
        grid->setHighlightRow(true);
        grid->setMultiSelect(true);
        grid->setRecordSelectors(0, true);
        grid->setFixedColumns(2);
        // This writes to the column's own settings, so applyColumns has to come after it to bring
        // the change to the grid.
        grid->column(0).headStyle.underline = true;
        grid->applyColumns();
        // The highlight starts on column 0 and then moves to whichever heading was clicked last.
        connect(grid, &DataGrid::HeadClick, grid, [this](int c) { grid->highlightHeading(c); });

        // The relay legs drop-down over an array.
        legsArray_.redim(0, 3, 0, 2);
        const char* runners[] = {"Abbott", "Chen", "Evans", "Garcia"};
        // The array was sized for rows 0 to 3 and columns 0 to 2, which this loop fills
        // completely. Legs are numbered from 1, and the splits run 12.10, 12.50, 12.90, 13.30.
        for (int r = 0; r < 4; ++r) {
            legsArray_.setValue(r, 0, r + 1);
            legsArray_.setValue(r, 1, QString::fromLatin1(runners[r]));
            legsArray_.setValue(r, 2, QString::number(12.1 + r * 0.4, 'f', 2));
        }
        legs_->addColumn(column("Leg", QString(), 500));
        legs_->addColumn(column("Runner", QString(), 1200));
        legs_->addColumn(column("Split", QString(), 700));
        // The grid gets the array's address, which is why the array is a member and not a local of
        // this constructor.
        legs_->setArray(&legsArray_);
        legs_->setRecordSelectors(0, false);
        // Hidden at first, as it should appear only when opened from the Event column.
        legs_->hide();
        left->addChild(grid, 60);
        auto* charts = new ElasticPanel(left, QStringLiteral("pnlCharts"), Qt::Horizontal);
        charts->addChild(sampleChart(charts, false), 1);
        charts->addChild(sampleChart(charts, true), 1);
        left->addChild(charts, 40);
        central->addChild(left, 62);

        // --- the other controls ---
        auto* side = new QWidget(central);
        auto* form = new QFormLayout(side);
        date = new DateCombo(side, QStringLiteral("SSDBirth"));
        date->setDisplayFormat(QStringLiteral("MMM DD, YYYY"));
        date->setRange(QDate(1900, 1, 1), QDate(2050, 12, 31));
        date->setDate(QDate(2026, 12, 14));
        form->addRow(QStringLiteral("Date combo"), date);
        auto* empty = new DateCombo(side, QStringLiteral("SSDJoined"));
        form->addRow(QStringLiteral("Empty date"), empty);
        auto* team = new MultiColumnCombo(side, QStringLiteral("CSCboTeam(0)"));
        // A semicolon parts the columns of a row: the short code, then the full name. The first
        // row is blank so that no team can be chosen. The rows come before trySetValueText, which
        // picks one by its code.
        team->setRows({" ; ", "NHS;North High School", "WEST;West Side Track Club", "EAST;East End Athletics"});
        team->setColWidths(QStringLiteral("5;22"));
        team->trySetValueText(QStringLiteral("WEST"));
        form->addRow(QStringLiteral("Multi-column combo"), team);
        auto* fee = new CurrencyEdit(side, QStringLiteral("MaskEdFee(0)"));
        fee->setValue(12.5);
        form->addRow(QStringLiteral("Currency"), fee);
        auto* number = new NumberEdit(side, QStringLiteral("txtNumber"));
        number->setText(QStringLiteral("42"));
        form->addRow(QStringLiteral("Number"), number);
        auto* masked = new QLineEdit(side);
        SetEditMask(masked, QStringLiteral("###"));
        masked->setText(QStringLiteral("123"));
        form->addRow(QStringLiteral("Mask ###"), masked);
        auto* code = new QLineEdit(side);
        InstallKeyFilter(code, KeyFilter::Upper, 4);
        code->setText(QStringLiteral("12A"));
        form->addRow(QStringLiteral("Upper-case code"), code);
        auto* session = new QLineEdit(side);
        session->setObjectName(QStringLiteral("txtSession"));
        session->setPlaceholderText(QStringLiteral("letters turn capital, digits are refused"));
        // The handler changes the key through its reference: 'a' (97) becomes 'A' (65), and a
        // digit becomes 0, which drops the key.
        OnKeyPress(session, [](int& keyAscii) {
            if (QChar(keyAscii).isDigit())
                keyAscii = 0;
            else
                keyAscii = QChar(keyAscii).toUpper().unicode();
        });
        form->addRow(QStringLiteral("KeyPress"), session);
        auto* pwd = new QLineEdit(side);
        MakePasswordBox(pwd, 14);
        pwd->setText(QStringLiteral("secret"));
        form->addRow(QStringLiteral("Password"), pwd);

        auto* spinRow = new QWidget(side);
        auto* spinLay = new QHBoxLayout(spinRow);
        spinLay->setContentsMargins(0, 0, 0, 0);
        auto* topN = new QSpinBox(spinRow);
        topN->setRange(1, 5);
        topN->setValue(3);
        auto* stepper = new UpDown(spinRow, QStringLiteral("spnEvent"));
        auto* evLabel = new QLabel(QStringLiteral("Event 1"), spinRow);
        int evNo = 1;
        // evNo is copied into the handler, and mutable lets that copy count on between clicks. It
        // is raised before use, so the first step up shows "Event 2"; the local variable stays 1.
        connect(stepper, &UpDown::SpinUp, evLabel,
                [evLabel, evNo]() mutable { evLabel->setText(QStringLiteral("Event %1").arg(++evNo)); });
        stepper->bindKeys(this);
        spinLay->addWidget(topN);
        spinLay->addWidget(stepper);
        spinLay->addWidget(evLabel);
        form->addRow(QStringLiteral("Spin / stepper"), spinRow);

        auto* ribbons = new QWidget(side);
        auto* ribLay = new QHBoxLayout(ribbons);
        ribLay->setContentsMargins(0, 0, 0, 0);
        for (QString t : {"Finals", "Prelims", "Semi Finals"}) {
            auto* r = new RibbonToggle(t, ribbons);
            r->setChecked(t == QLatin1String("Finals"));
            ribLay->addWidget(r);
        }
        form->addRow(QStringLiteral("Ribbons"), ribbons);

        auto* frame = new QGroupBox(QStringLiteral("Course (option array)"), side);
        auto* fl = new QHBoxLayout(frame);
        auto* course = new OptionArray(frame, QStringLiteral("optCourse"));
        int i = 0;
        for (QString t : {"Indoors", "Outdoors", "Both"}) {
            auto* rb = new QRadioButton(t, frame);
            fl->addWidget(rb);
            course->add(i++, rb);
        }
        // The buttons were added under 0, 1 and 2, so this picks Outdoors; it must follow the
        // loop, when the button is there.
        course->select(1);
        form->addRow(frame);

        auto* tabs = new IndexTabs(side, QStringLiteral("tabOptions"));
        // A bar parts the captions and an ampersand marks the shortcut letter. The captions are
        // set before widget(0) is asked for below, so that the first page is there to hold the
        // list.
        tabs->setCaptions(QStringLiteral("&Dates|&Options|&Improvement"));
        auto* checks = new CheckList(tabs->widget(0), QStringLiteral("lstMeets"), 2);
        checks->setHeaderLabels({"Date", "Meet"});
        // The semicolon splits the text over the two columns, Date and Meet. The number after it
        // tells the entries apart, and a final true starts the entry checked, as in the first and
        // third.
        checks->addItem(QStringLiteral("Mar 01;City Relays"), 1, true);
        checks->addItem(QStringLiteral("Mar 12;County Open"), 2);
        checks->addItem(QStringLiteral("Apr 02;State Qualifier"), 3, true);
        auto* tl = new QHBoxLayout(tabs->widget(0));
        tl->setContentsMargins(2, 2, 2, 2);
        tl->addWidget(checks);
        tabs->setMinimumHeight(120);
        form->addRow(tabs);

        // Pictures: a stretched background, and a picture a click enlarges and puts back.
        auto* pictures = new QWidget(side);
        // The pictures are placed by hand in twips and not by a layout, so the row needs a fixed
        // height of its own. 1500 twips is also the height of the background and of the enlarged
        // picture.
        pictures->setFixedHeight(TwipsToPixelsY(1500));
        auto* background = new PictureBox(pictures, QStringLiteral("ImgKSII"), PictureBox::Scale::Stretch);
        background->setPicture(samplePicture(320, 200));
        background->setPlaceTwips(QRect(0, 0, 2400, 1500));
        auto* swim = new PictureBox(pictures, QStringLiteral("SwimPict"), PictureBox::Scale::Fit);
        swim->setBorder(true);
        swim->setPicture(samplePicture(150, 100));
        // The small place comes first, then the large one, and the picture starts in the small
        // one. Enlarged, it begins at 2500, just right of the background, which ends at 2400, so
        // neither covers the other.
        swim->setTogglePlaces(QRect(2600, 300, 1200, 900), QRect(2500, 0, 2400, 1500));
        swim->setPlaceTwips(QRect(2600, 300, 1200, 900));
        swim->setToolTip(QStringLiteral("Click to enlarge or put back"));
        connect(swim, &PictureBox::Click, swim, &PictureBox::TogglePlace);
        form->addRow(QStringLiteral("Pictures"), pictures);

        auto* panel = new Panel3D(side, QStringLiteral("SSPInfo"));
        panel->setCaption(QStringLiteral("3-D panel with a caption"));
        form->addRow(panel);
        auto* progress = new ProgressPanel(side, QStringLiteral("SSPProgress"), true);
        progress->setCaption(QStringLiteral("Reading entries..."));
        progress->setFloodPercent(64);
        form->addRow(progress);
        auto* folder = new FolderChooser(side, QStringLiteral("Dir1"));
        folder->setFolder(QDir::homePath());
        form->addRow(QStringLiteral("Folder"), folder);
        auto* drives = new DriveChooser(side, QStringLiteral("Drive1"));
        form->addRow(QStringLiteral("Drive"), drives);
        auto* buttons = new QWidget(side);
        auto* bl = new QHBoxLayout(buttons);
        bl->setContentsMargins(0, 0, 0, 0);
        auto* waitBtn = new QPushButton(QStringLiteral("Wait box"), buttons);
        connect(waitBtn, &QPushButton::clicked, this, [this] {
            auto box = WaitBox::open(this, QStringLiteral("Opening Files..."));
            // release takes the box away from its smart pointer, which would otherwise delete it
            // as this handler ends. The timer then deletes it after 1.5 seconds, and the window
            // keeps responding meanwhile.
            QTimer::singleShot(1500, box.release(), &QWidget::deleteLater);
        });
        auto* msgBtn = new QPushButton(QStringLiteral("Message box"), buttons);
        connect(msgBtn, &QPushButton::clicked, this,
                [] { MsgBox(QStringLiteral("Data error.\r\n\r\nError Number: 13"), 50, QStringLiteral("Program Error")); });
        auto* previewBtn = new QPushButton(QStringLiteral("Print preview"), buttons);
        connect(previewBtn, &QPushButton::clicked, this, [this] {
            GridPrintOptions o;
            o.pageHeader = QStringLiteral("Athletes");
            grid->printPreview(o);
        });
        bl->addWidget(waitBtn);
        bl->addWidget(msgBtn);
        bl->addWidget(previewBtn);
        form->addRow(buttons);
        central->addChild(side, 38);

        auto* status = new PanelStatusBar(this, QStringLiteral("StatusBarImport"));
        // The count is fixed text and has to be changed along with the number of rows in
        // sampleModel.
        status->addPanel(0, QStringLiteral("26 athletes"));
        status->addPanel(2400, QStringLiteral("Team: all"));
        status->addPanel(1800, QStringLiteral("Click me"));
        connect(status, &PanelStatusBar::PanelClick, status,
                [status](int p) { status->setPanelText(p, QStringLiteral("Clicked %1").arg(p)); });
        setStatusBar(status);
        resize(1280, 900);
    }

    DataGrid* grid;
    DateCombo* date;

private:
    QStandardItemModel* model_;
    DataGrid* legs_;
    GridArray legsArray_;
};

// The window and its visible pop-ups in one picture.
QImage grabWithPopups(QWidget* window)
{
    // grab draws the window and its children only. Pop-ups are top-level windows of their own, so
    // they are painted over the picture afterwards.
    QImage img = window->grab().toImage();
    QPainter p(&img);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || !(w->windowFlags() & Qt::Popup))
            continue;
        // Both corners are in screen coordinates, so their difference is the place in the picture:
        // a pop-up at (500, 400) over a window at (100, 50) lands at (400, 350). What reaches past
        // the window's edge is cut off.
        p.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - origin, w->grab());
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Set before any widget is made, so the gallery does not take on the desktop's own style.
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList args = app.arguments();
    if (const auto rc = ks::tools::CheckToolArgs(args.mid(1), "uigallery", "usage: uigallery [--screenshot FILE]\n",
                                                 {{"--screenshot", true}}))
        return *rc;
    Gallery g;
    g.show();
    const int s = int(args.indexOf(QStringLiteral("--screenshot")));
    // indexOf gives -1 when the option is absent; the second test makes sure a file name follows
    // it. Without both, the gallery simply stays open.
    if (s >= 0 && s + 1 < args.size()) {
        const QString file = args[s + 1];
        // The timers only run once app.exec below has started, which gives the window time to be
        // laid out. file is captured by value because the local is gone by then; g lives until
        // main returns.
        QTimer::singleShot(300, &g, [&g, file] {
            g.grid->setRow(3);
            g.grid->setCol(6);
            g.grid->selectRow(7, true);
            g.grid->selectRow(8, true);
            // Column 6 is Event, the one with the drop-down. It is opened last, after the row,
            // cell and selection are set, so that none of those steps can close it again.
            g.grid->openDropDown(6);
            // A second wait lets the drop-down appear on screen before the picture is taken; quit
            // then ends app.exec and with it the program.
            QTimer::singleShot(300, &g, [&g, file] {
                grabWithPopups(&g).save(file);
                QApplication::quit();
            });
        });
    }
    return app.exec();
}
