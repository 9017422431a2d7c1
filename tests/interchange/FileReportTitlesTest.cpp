// A file type without report titles of its own is named by the type's text the dialog shows, after
// the report's base text; with no such text both titles stay as they were.
#include "interchange/FileReportRows.h"
#include "interchange/InterchangeFile.h"
#include "platform/ml/StringTables.h"
#include "platform/report/Fonts.h"
#include "platform/report/Template.h"
#include "platform/sys/ProgramFolder.h"

#include <QDir>
#include <QPageLayout>

#include <gtest/gtest.h>

using namespace ks;

TEST(FileReportTitles, ATypeOfNoTitlesOfItsOwnTakesTheDialogsTextOrKeepsThem)
{
    const struct {
        const char* type;
        const char* typeText;
        const char* title;
        const char* relayTitle;
    } cases[] = {
        {"05", "Team Scores", "Export/Import File Report - Team Scores", "Export/Import File Report - Team Scores"},
        {"05", "", "left", "left too"},
        {"11", "", "left", "left too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.typeText + "'");
        gFileTypeCode = QLatin1String(c.type);
        gFileReportTitle = QStringLiteral("left");
        gFileReportRelayTitle = QStringLiteral("left too");
        EXPECT_TRUE(SetFileReportTitles(QLatin1String(c.typeText)));
        EXPECT_EQ(gFileReportTitle, QLatin1String(c.title));
        EXPECT_EQ(gFileReportRelayTitle, QLatin1String(c.relayTitle));
    }
}

// The file report's title is printed in one line across the page: every title it can have, in
// each language, fits the title box of each of its templates, the whole width between the margins.
TEST(FileReportTitles, EveryTitleFitsAcrossThePageInEachLanguage)
{
    const QDir folder(sys::ResourceFolder() + QStringLiteral("/Reports"));
    const QStringList templates = folder.entryList({QStringLiteral("TFSDIF*.rpt")}, QDir::Files, QDir::Name);
    ASSERT_EQ(templates.size(), 5);
    // The texts after the report's base text: each type's own titles, and the dialog's names of
    // the types without titles of their own.
    const int titles[] = {8, 556, 2961, 2962, 1093, 2963, 322, 2964, 3140, 3141, 3142, 3143, 3144};
    for (const QString& name : templates) {
        const report::Template tpl = report::LoadTemplate(folder.filePath(name));
        const report::ItemSpec* title = nullptr;
        for (const report::BandSpec* band : {&tpl.reportHeader, &tpl.pageHeader})
            for (const report::ItemSpec& it : band->items)
                if (it.kind == report::ItemKind::Field
                    && it.value.field.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
                    title = &it;
        ASSERT_NE(title, nullptr) << name.toStdString();
        const QPageLayout page(tpl.page.paper, tpl.page.orientation, tpl.page.margins, QPageLayout::Point);
        const double room = page.paintRect(QPageLayout::Point).width() - title->rect.x();
        for (int language : {1033, 1031, 1034, 3084})
            for (int id : titles) {
                const QString text =
                    (ml::StringTables::instance().text(3033, language) + ml::StringTables::instance().text(id, language))
                        .left(78); // as the header row keeps it
                const double need = report::MetricsFor(title->font).horizontalAdvance(text);
                EXPECT_LE(need, room) << name.toStdString() << " " << language << ": \"" << text.toStdString() << "\"";
            }
    }
}
